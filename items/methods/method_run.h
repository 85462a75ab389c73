// One run of one method: the host's runtime for it, and the operations that
// the procedures make on it.
//
// A procedure reaches values, device and user only through its MethodRun.
// Items are passed to the runtime by the names of the definitions the module
// registered, each name made for its call. Right before every prompt or
// delay the run hands the runtime a fresh collection of the procedure's
// locals with their values of that moment. After every prompt, delay and
// command it asks the runtime whether the run is to stop; unless the host
// suppressed aborts for this run, it then ends the run early. A procedure's
// own abort ends the run at once.
//
// The early end is a MethodExit thrown by the run and caught by the frame
// of that same run only (runMethod), which tells the runtime the result -2.
// Everything else a host or the runtime throws passes through; the runtime
// is deleted on every way out.
#pragma once

#include <cstdint>
#include <span>

#include "items/kit/item_context.h"

namespace methods {

// A procedure's local as the runtime is shown it: an integer or the text
// buffer, read when the collection is made.
struct Local {
    constexpr Local(const char* localName, const std::int32_t& value) : name(localName), integer(&value) {}
    constexpr Local(const char* localName, const char* buffer) : name(localName), text(buffer) {}
    Local(const char*, std::int32_t&&) = delete;  // a local, not a temporary

    const char* name;
    const std::int32_t* integer = nullptr;
    const char* text = nullptr;
};
using Locals = std::span<const Local>;
// What a procedure without locals hands over: an empty collection.
inline constexpr Locals noLocals{};

// The size of a procedure's text buffer `sz`, terminator included.
inline constexpr std::int32_t textBufferSize = 512;

class MethodRun;

// The early end of a run, carrying the run it ends.
struct MethodExit {
    const MethodRun* run;
};

class MethodRun {
public:
    MethodRun(ItemContext& ctx, MethodRuntime& runtime, bool suppressAbort)
        : ctx_(ctx), runtime_(runtime), suppressAbort_(suppressAbort) {}
    MethodRun(const MethodRun&) = delete;
    MethodRun& operator=(const MethodRun&) = delete;

    // Prompts and delays: the locals first, the abort check after.
    void acknowledge(Locals locals, const char* prompt);
    void delay(Locals locals, std::int32_t seconds, const char* prompt);
    void editVariable(Locals locals, const char* prompt, std::int32_t variable);
    // The zero-based position of the option chosen.
    std::int32_t selectFromList(Locals locals, const char* prompt, const char* options);

    // Commands, each followed by the abort check.
    void sendReadCommand(std::int32_t command);
    void sendWriteCommand(std::int32_t command);

    // Values, never followed by an abort check.
    std::int32_t getIntValue(std::int32_t variable);
    void putIntValue(std::int32_t variable, std::int32_t value);
    void assignIntValue(std::int32_t variable, std::int32_t value);
    void putFloatValue(std::int32_t variable, float value);

    // Runs another method of the module through the host.
    void callMethod(std::int32_t method);
    void saveValues();
    // The procedure's own aborts: the run ends right after the call.
    [[noreturn]] void abort();
    [[noreturn]] void abortWithMessage(const char* message);

private:
    CStrPP name(std::int32_t item) const { return ctx_.definition(item).getName(); }
    void handOver(Locals locals);
    void leaveIfAborted();
    [[noreturn]] void exit() const { throw MethodExit{this}; }

    ItemContext& ctx_;
    MethodRuntime& runtime_;
    bool suppressAbort_;
    // Every value the runtime answers passes through here.
    CDDCommonVariant scratch_;
};

using Procedure = void (*)(MethodRun& run);

// Runs `procedure` as one run of `method`: a new runtime from the host,
// begin, the procedure, -2 set if it ended early, and the runtime's result.
int runMethod(ItemContext& ctx, const CDDDefinition& method, std::int32_t hostArgument, bool suppressAbort,
              Procedure procedure);

// The procedure of the methods that do nothing.
inline void emptyProcedure(MethodRun&) {}

}  // namespace methods
