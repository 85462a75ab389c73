// What most module tests start from: a calculator initialised with a fake
// host and registered, as a host has it after start-up, with the
// registration's record cleared; and the texts tests show values and puts as.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "frame/calculator.h"
#include "host/fake_host.h"
#include "tests/calculator_access.h"

struct RegisteredCalculator : testing::Test {
    FakeHost host;
    AttributeCalculation calc;
    void SetUp() override {
        calc.initialize(&host);
        calc.registerDefinitions();
        host.clearLog();
    }
    // A fresh object of class T for item `id`, made from its registered definition.
    template <class T>
    std::unique_ptr<T> fresh(std::int32_t id) {
        return std::make_unique<T>(registeredDefinitions(calc)[id]);
    }
};

// A value with its kind, as a host sees it: "int 47", "double 9.999".
inline std::string shown(const CDDCommonVariant& value) {
    std::ostringstream out;
    out << std::setprecision(12);
    switch (value.kind()) {
        case CDDCommonVariant::Kind::Empty: return "empty";
        case CDDCommonVariant::Kind::Int: out << "int " << value.getInt(); break;
        case CDDCommonVariant::Kind::Long: out << "long " << value.getLong(); break;
        case CDDCommonVariant::Kind::Double:
            if (std::isnan(value.getDouble())) return "double nan";
            out << "double " << value.getDouble();
            break;
        case CDDCommonVariant::Kind::Bool: out << "bool " << value.getBool(); break;
        case CDDCommonVariant::Kind::Text: out << "text " << value.getText(); break;
    }
    return out.str();
}
inline std::string shown(const std::optional<CDDCommonVariant>& value) { return value ? shown(*value) : "none"; }
// A range list as "0: int 0"; "" when nothing was put.
inline std::string shown(const CDDType::Ranges& ranges) {
    std::string out;
    for (const auto& [range, value] : ranges) out += (out.empty() ? "" : ", ") + std::to_string(range) + ": " + shown(value);
    return out;
}
// Every text put on one attribute, in order, as bytes.
inline std::vector<std::string> putsOf(const Recorded<CStrPP>& recorded) {
    std::vector<std::string> out;
    for (const CStrPP& text : recorded.puts()) out.push_back(text.bytes());
    return out;
}
