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

#include <cstdint>
#include <map>
#include <memory>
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

    storeSettings(host, options.values, "--set", &FakeHost::setValue);
    std::vector<const CDDObject*> selected;
    if (options.items.empty()) {
        for (const auto& entry : prototypes) selected.push_back(entry.second);
    } else {
        for (const ItemName& item : options.items) {
            auto found = prototypes.find(registeredItem(host, item, "").getID());
            if (found == prototypes.end()) throw std::runtime_error("the module registered no object for an item");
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
                for (const std::string& setting : settings) options.values.push_back(parseSetting(setting, "--set"));
            },
            "store VALUE as variable ITEM's current value (ITEM: an identifier or a DD name): an integer "
            "(an int; beyond the int range the nearest double), a number with a decimal point or an exponent, NaN, Infinity "
            "or -Infinity (a double), or a text in double quotes; the last for an item wins")
        ->type_name("ITEM=VALUE")
        ->allow_extra_args(false);
    dump.add_flag("--reads", options.reads, "add to each line the identifiers the module read, in order")
        ->disable_flag_override();
    dump.add_option_function<std::vector<std::string>>(
            "ITEM",
            [&options](const std::vector<std::string>& items) {
                for (const std::string& item : items) options.items.push_back(parseItem(item, "ITEM"));
            },
            "the items to print, by identifier or DD name, in this order (default: every item, in ascending "
            "identifier order)")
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
