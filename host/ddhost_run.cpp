// ddhost run: runs methods of the module as a host runs them and prints
// every call the module makes on each method runtime, as JSON Lines.
//
// One FakeHost serves every method named, in turn, so what a run leaves in
// the host's values (or on its simulated device) is there for the next. The
// host's runtimes work on the values by variable name; a read command copies
// the variables of its reply from the device to the host, a write command
// those of its request from the host to the device, as the module's own
// command attributes give them; callMethod runs the named method through the
// module in a runtime of its own. The user is scripted: --choose gives the
// choices, --abort-from when aborts become pending.
#include <CLI/CLI.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/ddhost_commands.h"
#include "host/ddhost_output.h"
#include "host/ddhost_session.h"
#include "host/fake_host.h"
#include "host/object_json.h"

namespace {

struct RunOptions {
    std::vector<Setting> values;        // --set, in order
    std::vector<Setting> device;        // --device, in order
    std::vector<std::int32_t> choices;  // --choose
    std::int32_t abortFrom = 0;         // --abort-from; 0: never
    bool suppressAbort = false;         // --suppress-abort
    std::int32_t context = 0;           // --context
    std::int32_t hostArgument = 0;      // --host-argument
    std::int32_t result = 0;            // --result
    std::vector<ItemName> methods;      // METHOD...
};

// A number or a text argument as the call had it.
Json argumentJson(const CDDCommonVariant& value) {
    switch (value.kind()) {
        case CDDCommonVariant::Kind::Text: return text(value.getText());
        case CDDCommonVariant::Kind::Double: return number(value.getDouble());
        case CDDCommonVariant::Kind::Bool: return value.getBool();
        default: return value.getLong();
    }
}

// One call on a runtime.
Json callJson(const RuntimeCall& call) {
    Json line = {{"run", call.run}, {"call", call.operation}};
    Json& args = line["args"] = Json::array();
    for (const auto& [name, value] : call.locals) args.push_back(Json::array({text(name), valueJson(value)}));
    for (const RuntimeCall::Arg& arg : call.args) args.push_back(argumentJson(arg.value));
    if (call.result) line["result"] = argumentJson(*call.result);
    if (call.operation == "sendReadCommand" || call.operation == "sendWriteCommand") {
        Json& values = line["values"] = Json::array();
        for (const auto& [id, value] : call.copied) values.push_back({{"id", id}, {"value", valueJson(value)}});
    }
    return line;
}

int run(const LoadedModule& module, const RunOptions& options) {
    FakeHost host;
    Session session(module, host);

    // Every argument is checked against the module before anything runs.
    storeSettings(host, options.values, "--set", &FakeHost::setValue);
    storeSettings(host, options.device, "--device", &FakeHost::setDeviceValue);
    std::vector<const CDDDefinition*> methods;
    for (const ItemName& method : options.methods)
        methods.push_back(&registeredItemOfKind(host, method, "METHOD", objectKindMethod));

    host.calculator = &session.calculator();
    host.choices.assign(options.choices.begin(), options.choices.end());
    host.abortFrom = options.abortFrom;
    host.suppressAbort = options.suppressAbort;
    host.runtimeResult = options.result;

    JsonLines output;
    std::size_t printed = 0;
    for (const CDDDefinition* definition : methods) {
        std::string item = "item " + std::to_string(definition->getID());
        const CDDDefinition* registered = host.registeredDefinition(definition->getID());
        std::unique_ptr<CDDObject> object = makeObject(registered->getKind(), *registered);
        if (!object) throw std::runtime_error(item + ": the module registered an object of unknown kind");
        int result = session.calculator().executeMethod(options.context, object.get(), options.hostArgument,
                                                        options.suppressAbort);
        session.passOnErrors(item);
        for (; printed < host.runtimeCalls.size(); ++printed) output.line(callJson(host.runtimeCalls[printed]));
        output.line({{"method", definition->getID()}, {"name", text(definition->getName().bytes())}, {"result", result}});
    }
    return output.finish();
}

}  // namespace

std::vector<Subcommand> addRunCommands(CLI::App& ddhost) {
    CLI::App* command = ddhost.add_subcommand(
        "run", "run methods of the module in turn on one host and print every call on their runtimes");
    auto options = std::make_shared<RunOptions>();
    auto settings = [](std::vector<Setting>& into, const char* option) {
        return [&into, option](const std::vector<std::string>& given) {
            for (const std::string& setting : given) into.push_back(parseSetting(setting, option));
        };
    };
    command->add_option_function<std::vector<std::string>>("--set", settings(options->values, "--set"),
                                                           "store VALUE as variable ITEM's value in the host, in "
                                                           "dump's --set forms")
        ->type_name("ITEM=VALUE")
        ->allow_extra_args(false);
    command->add_option_function<std::vector<std::string>>("--device", settings(options->device, "--device"),
                                                           "store VALUE as variable ITEM's value in the simulated "
                                                           "device, in dump's --set forms")
        ->type_name("ITEM=VALUE")
        ->allow_extra_args(false);
    command->add_option_function<std::vector<std::string>>(
            "--choose",
            [options](const std::vector<std::string>& choices) {
                for (const std::string& choice : choices)
                    options->choices.push_back(parseInteger32(choice, "--choose", INT32_MIN));
            },
            "the answer of the next selectFromList (then 0)")
        ->type_name("N")
        ->allow_extra_args(false);
    auto integer = [command](const char* name, std::int32_t& into, std::int32_t least, const char* description) {
        command->add_option_function<std::string>(
                name, [&into, name, least](const std::string& text) { into = parseInteger32(text, name, least); },
                description)
            ->type_name("N");
    };
    integer("--abort-from", options->abortFrom, 1,
            "isAbortPending answers true from its N-th question on, counted from 1 (default: never)");
    command->add_flag("--suppress-abort", options->suppressAbort, "run the methods with aborts suppressed")
        ->disable_flag_override();
    integer("--context", options->context, INT32_MIN, "the context of every request (default 0)");
    integer("--host-argument", options->hostArgument, INT32_MIN, "the host argument of every run (default 0)");
    integer("--result", options->result, INT32_MIN, "what getResult answers before a run sets a result (default 0)");
    command->add_option_function<std::vector<std::string>>(
               "METHOD",
               [options](const std::vector<std::string>& methods) {
                   for (const std::string& method : methods) options->methods.push_back(parseItem(method, "METHOD"));
               },
               "the methods to run, by identifier or DD name, in this order")
        ->required()
        ->type_name("");
    return {{command, [options](const LoadedModule& module) { return run(module, *options); }}};
}
