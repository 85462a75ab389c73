// The reference host's JSON forms of item objects and registration events.
//
// An item object prints as one JSON object: its identifier, name and kind,
// then every attribute that was put on it, under the support library's
// names in lower camel case; an attribute never put is left out, so the line
// shows exactly what the module answered. README.md lists every key.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "host/fake_host.h"
#include "host/json.h"

// The name of an item kind in the output ("variable", "command", ...).
const char* objectKindName(enumDDObjectKind kind);

// A fresh object of class `kind`, made from `definition`, with nothing put
// on it; null for a kind the object model has no class for.
std::unique_ptr<CDDObject> makeObject(enumDDObjectKind kind, const CDDDefinition& definition);

// A value with its kind: {"kind": "int", "value": 5}; {"kind": "empty"}.
Json valueJson(const CDDCommonVariant& value);

// `object` as a JSON object; with `reads`, also the identifiers read during
// its calculation.
Json objectJson(const CDDObject& object, const std::vector<std::int32_t>* reads = nullptr);

// One event of the host's registration record as a JSON object.
Json registrationJson(const FakeHost::Registration& event);
