// ddhost dump and ddhost registration: what the module registers at start-up
// and the attributes it computes for each item, as JSON Lines.
//
// Both run the host's side of the protocol on a FakeHost: create the
// calculator through the module's exported GetAttributeCalculation,
// initialize it with the host, let it register its definitions. dump then
// asks for each item's attributes with a fresh object made from the
// definition the host received, exactly as a host builds its requests, and
// for a variable, menu or method then asks its validity on the same object.
// The module's error reports go to standard error as they arrive.
#include <CLI/CLI.hpp>

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "abi/entry_points.h"
#include "host/ddhost_commands.h"
#include "host/ddhost_output.h"
#include "host/ddhost_session.h"
#include "host/fake_host.h"
#include "host/object_json.h"

namespace {

std::optional<std::int64_t> parseInteger(const std::string& text) {
    if (text.empty() || std::isspace(static_cast<unsigned char>(text.front()))) return std::nullopt;
    errno = 0;
    char* end = nullptr;
    long long value = std::strtoll(text.c_str(), &end, 10);
    if (*end != '\0' || errno == ERANGE) return std::nullopt;
    return value;
}

}  // namespace

std::int32_t parseIdentifier(const std::string& text, const std::string& where) {
    auto value = parseInteger(text);
    if (!value || *value < INT32_MIN || *value > INT32_MAX)
        throw CLI::ValidationError(where, "'" + text + "' is not an item identifier");
    return static_cast<std::int32_t>(*value);
}

// An integer (int; a double beyond the int range, since the variant's long
// has int's 32 bits), a number with a decimal point or an
// exponent (double), or a text in double quotes, given in UTF-8 and stored
// as Latin-1.
CDDCommonVariant parseValue(const std::string& text, const std::string& where) {
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
        auto latin1 = utf8ToLatin1(std::string_view(text).substr(1, text.size() - 2));
        if (!latin1) throw CLI::ValidationError(where, "the text holds a character outside ISO 8859-1");
        return CDDCommonVariant(latin1->c_str());
    }
    if (auto integer = parseInteger(text)) {
        if (*integer >= INT32_MIN && *integer <= INT32_MAX) return CDDCommonVariant(static_cast<int>(*integer));
        return CDDCommonVariant(static_cast<double>(*integer));
    }
    if (text.find_first_of(".eE") != std::string::npos) {
        errno = 0;
        char* end = nullptr;
        double value = std::strtod(text.c_str(), &end);
        // strtod also takes "inf", "nan" and hex forms; only decimal numbers are meant here.
        bool decimal = text.find_first_not_of("0123456789+-.eE") == std::string::npos;
        if (*end == '\0' && errno != ERANGE && decimal) return CDDCommonVariant(value);
    }
    throw CLI::ValidationError(where, "'" + text +
                                          "' is not an integer, a number with a decimal point or a text in double quotes");
}

namespace {

using ValidityOperation = bool (AttributeCalculationInterface::*)(int, CDDObject*);

ValidityOperation validityOperation(enumDDObjectKind kind) {
    switch (kind) {
        case objectKindVariable: return &AttributeCalculationInterface::calcVariableValidity;
        case objectKindMenu: return &AttributeCalculationInterface::calcMenuValidity;
        case objectKindMethod: return &AttributeCalculationInterface::calcMethodValidity;
        default: return nullptr;
    }
}

int dump(const LoadedModule& module, const DumpOptions& options) {
    FakeHost host;
    Session session(module, host);

    // The registered prototypes by identifier; a later registration of the
    // same identifier replaces an earlier one, as it does in the module.
    std::map<std::int32_t, const CDDObject*> prototypes;
    for (const auto& event : host.registrations) {
        if (event.event != FakeHost::Registration::Event::AddObject) continue;
        if (const CDDDefinition* definition = event.object->getcDefinition())
            prototypes[definition->getID()] = event.object.get();
    }

    for (const auto& [id, value] : options.values) {
        auto found = prototypes.find(id);
        if (found == prototypes.end() || found->second->getObjectKind() != objectKindVariable)
            throw BadArgument{"--set " + std::to_string(id) + ": the module registered no variable with this identifier"};
        host.setValue(id, value);
    }
    std::vector<const CDDObject*> selected;
    if (options.items.empty()) {
        for (const auto& entry : prototypes) selected.push_back(entry.second);
    } else {
        for (std::int32_t id : options.items) {
            auto found = prototypes.find(id);
            if (found == prototypes.end())
                throw BadArgument{"the module registered no item with identifier " + std::to_string(id)};
            selected.push_back(found->second);
        }
    }

    JsonLines output;
    for (const CDDObject* prototype : selected) {
        const CDDDefinition& definition = *prototype->getcDefinition();
        std::string item = "item " + std::to_string(definition.getID());
        std::unique_ptr<CDDObject> object = makeObject(prototype->getObjectKind(), definition);
        if (!object) throw std::runtime_error(item + ": the module registered an object of unknown kind");
        host.valueReads.clear();
        host.valueReadContexts.clear();
        CDDObject* answer = session.calculator().calcAttributes1(0, object.get());
        session.passOnErrors(item);
        if (answer != object.get())
            throw std::runtime_error(item + ": calcAttributes1 did not return the object it was given");
        Json line = objectJson(*object);
        std::vector<std::int32_t> attributeReads = std::move(host.valueReads);
        // Variables, menus and methods: the validity operation of the item's
        // kind, asked on the same object after its attributes.
        if (auto validity = validityOperation(object->getObjectKind())) {
            host.valueReads.clear();
            line["valid"] = (session.calculator().*validity)(0, object.get());
            session.passOnErrors(item);
        }
        if (options.reads) {
            line["reads"] = attributeReads;
            if (line.contains("valid")) line["validityReads"] = host.valueReads;
        }
        output.line(line);
    }
    return output.finish();
}

int registration(const LoadedModule& module) {
    FakeHost host;
    Session session(module, host);
    JsonLines output;
    for (const auto& event : host.registrations) output.line(registrationJson(event));
    return output.finish();
}

}  // namespace

void addDumpOptions(CLI::App& dump, DumpOptions& options) {
    dump.add_option_function<std::vector<std::string>>(
            "--set",
            [&options](const std::vector<std::string>& settings) {
                for (const std::string& setting : settings) {
                    std::string where = "--set " + setting;
                    auto equals = setting.find('=');
                    if (equals == std::string::npos) throw CLI::ValidationError(where, "expected ID=VALUE");
                    std::int32_t id = parseIdentifier(setting.substr(0, equals), where);
                    options.values.insert_or_assign(id, parseValue(setting.substr(equals + 1), where));
                }
            },
            "store VALUE as variable ID's current value: an integer (an int, a long beyond the int range), "
            "a number with a decimal point or an exponent (a double), or a text in double quotes")
        ->type_name("ID=VALUE")
        ->allow_extra_args(false);
    dump.add_flag("--reads", options.reads, "add to each line the identifiers the module read, in order")
        ->disable_flag_override();
    dump.add_option_function<std::vector<std::string>>(
            "ID",
            [&options](const std::vector<std::string>& ids) {
                for (const std::string& id : ids) options.items.push_back(parseIdentifier(id, "ID"));
            },
            "the items to print, in this order (default: every item, in ascending order)")
        ->type_name("");
}

std::vector<Subcommand> addDumpCommands(CLI::App& ddhost) {
    CLI::App* registrationCommand =
        ddhost.add_subcommand("registration", "print what the module registers at start-up, in order");
    CLI::App* dumpCommand = ddhost.add_subcommand("dump", "print the attributes the module computes for each item");
    auto options = std::make_shared<DumpOptions>();
    addDumpOptions(*dumpCommand, *options);
    return {
        {registrationCommand, [](const LoadedModule& module) { return registration(module); }},
        {dumpCommand, [options](const LoadedModule& module) { return dump(module, *options); }},
    };
}
