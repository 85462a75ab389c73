// The start-up every ddhost subcommand on a calculator shares: the module's
// calculator created, initialized with the fake host and its definitions
// registered, and the module's error reports copied to standard error.
#pragma once

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>

#include "abi/entry_points.h"
#include "host/fake_host.h"
#include "host/json.h"
#include "host/module_loader.h"

// A calculator created by the module, started up on `host`.
class Session {
public:
    Session(const LoadedModule& module, FakeHost& host) : host_(host) {
        auto create = module.entry<GetAttributeCalculationFn>("GetAttributeCalculation");
        calculator_.reset(create());
        if (!calculator_) throw std::runtime_error("GetAttributeCalculation returned no calculator");
        calculator_->initialize(&host_);
        calculator_->registerDefinitions();
        passOnErrors("registerDefinitions");
    }

    AttributeCalculationInterface& calculator() { return *calculator_; }

    // Copies the module's error reports that arrived since the last call to
    // standard error.
    void passOnErrors(const std::string& during) {
        for (; reported_ < host_.errors.size(); ++reported_)
            std::fprintf(stderr, "ddhost: %s: the module reported: %s\n", during.c_str(),
                         latin1ToUtf8(host_.errors[reported_]).c_str());
    }

private:
    FakeHost& host_;
    std::unique_ptr<AttributeCalculationInterface> calculator_;
    std::size_t reported_ = 0;
};
