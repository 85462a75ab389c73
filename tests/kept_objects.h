// What a host keeps of the module's answers outlives the module. A host
// registers the module's items, fills an object of every item (a clone of
// its registered prototype, as a host makes them), keeps the objects with
// its registration record, destroys the calculator and closes the module;
// then it reads everything it kept, copies it with clone() and deletes it
// all. Every object of the object model belongs to the support library, so
// none of this may reach into the closed module's code. Shared by the Linux
// test and the Windows check, which close the module with dlclose and with
// FreeLibrary.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "abi/entry_points.h"
#include "host/fake_host.h"
#include "host/module_loader.h"
#include "host/object_json.h"

// Runs the above over the module at `modulePath`; `stillLoaded` tells whether
// the module is still in the process. Answers what went wrong, or "" when the
// kept objects read, copy and delete as before the module was closed.
inline std::string keepObjectsBeyondTheModule(const std::string& modulePath,
                                              const std::function<bool()>& stillLoaded) {
    auto host = std::make_unique<FakeHost>();
    std::vector<std::unique_ptr<CDDObject>> kept;
    std::vector<std::string> objectsBefore;
    std::vector<std::string> registrationsBefore;
    {
        LoadedModule module(modulePath);
        auto create = module.entry<GetAttributeCalculationFn>("GetAttributeCalculation");
        std::unique_ptr<AttributeCalculationInterface> calc(create());
        if (!calc) return "GetAttributeCalculation answered null";
        calc->initialize(host.get());
        calc->registerDefinitions();
        for (const FakeHost::Registration& r : host->registrations) {
            registrationsBefore.push_back(jsonLine(registrationJson(r)));
            if (r.event != FakeHost::Registration::Event::AddObject) continue;
            std::unique_ptr<CDDObject> object(r.object->clone());
            if (calc->calcAttributes1(0, object.get()) != object.get()) return "calcAttributes1 answered another object";
            objectsBefore.push_back(jsonLine(objectJson(*object)));
            kept.push_back(std::move(object));
        }
        calc.reset();
    }
    if (kept.size() != 664) return "the module registered " + std::to_string(kept.size()) + " items, not 664";
    if (stillLoaded()) return "the module is still loaded after it was closed, so nothing here could show a fault";

    for (std::size_t i = 0; i < host->registrations.size(); ++i) {
        const FakeHost::Registration& r = host->registrations[i];
        if (jsonLine(registrationJson(r)) != registrationsBefore[i])
            return "registration event " + std::to_string(i) + " reads otherwise once the module is closed";
        if (r.object) std::unique_ptr<CDDObject>(r.object->clone()).reset();
    }
    for (std::size_t i = 0; i < kept.size(); ++i) {
        if (jsonLine(objectJson(*kept[i])) != objectsBefore[i])
            return "object " + std::to_string(i) + " reads otherwise once the module is closed";
        std::unique_ptr<CDDObject> copy(kept[i]->clone());
        if (jsonLine(objectJson(*copy)) != objectsBefore[i])
            return "the clone of object " + std::to_string(i) + " differs from it";
    }
    kept.clear();
    host.reset();
    return "";
}
