// A calculator registered with a fake host whose method runtimes reach back
// into it (commands carry what the module's command attributes say, and
// callMethod runs the named method), for tests of method runs.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/calculator.h"
#include "host/fake_host.h"

using Calls = std::vector<std::string>;

struct MethodRuns : testing::Test {
    FakeHost host;
    AttributeCalculation calc;
    void SetUp() override {
        calc.initialize(&host);
        calc.registerDefinitions();
        host.calculator = &calc;
        host.clearLog();
    }
    // Runs method `id` as a host does, with an object made from its definition.
    int execute(std::int32_t id, int context = 0, int hostArgument = 0, bool suppressAbort = false) {
        const char* name = catalogueEntry(id).name;
        CDDMethod method(CDDDefinition(id, name != nullptr ? name : "x", objectKindMethod));
        host.suppressAbort = suppressAbort;
        return calc.executeMethod(context, &method, hostArgument, suppressAbort);
    }
    // The calls on the runtimes so far, in their brief form.
    Calls calls() const {
        Calls briefs;
        for (const RuntimeCall& call : host.runtimeCalls) briefs.push_back(call.brief());
        return briefs;
    }
    // The calls of the operation `operation`, in order.
    std::vector<const RuntimeCall*> callsOf(const std::string& operation) const {
        std::vector<const RuntimeCall*> found;
        for (const RuntimeCall& call : host.runtimeCalls)
            if (call.operation == operation) found.push_back(&call);
        return found;
    }
};
