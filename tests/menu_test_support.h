// What the menu tests share: a menu and item that record fillMenu's calls,
// the rows by name, and a calculator registered with a fake host.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/calculator_access.h"
#include "tests/registered_calculator.h"
#include "frame/calculator.h"
#include "host/fake_host.h"
#include "host/json.h"
#include "host/object_json.h"
#include "items/menus/menu_rows.h"

namespace menu_test {

using namespace menus;


// A menu item that keeps the qualification calls made on it.
struct RecordingItem {
    explicit RecordingItem(const CDDDefinition& definition) : id(definition.getID()) {}
    // Each call is appended in order, so a repeated call, or one turning a qualification on and
    // then off, shows as two entries.
    void putQualification(enumDDMenuItemQualificationType type, bool on) { qualifications.push_back({type, on}); }
    std::int32_t id;
    std::vector<std::pair<int, bool>> qualifications;
};

// A menu that writes every call made on it, and on its item list, to `calls`.
struct RecordingMenu {
    // Add needs `log` set, which setMenuItems does when the list is handed over; until then `log`
    // is null.
    struct List {
        void Add(const RecordingItem& item, long first, long second) {
            std::string call = "add " + std::to_string(item.id);
            // The qualifications follow the ID in the order they were put; for example, item 5
            // with type 1 on gives "add 5 q1=true".
            for (auto [type, on] : item.qualifications)
                call += " q" + std::to_string(type) + "=" + (on ? "true" : "false");
            // The position is written only when either number differs from -1: Add(item, 2, -1)
            // appends " at 2,-1".
            if (first != -1 || second != -1) call += " at " + std::to_string(first) + "," + std::to_string(second);
            log->push_back(call);
        }
        std::vector<std::string>* log = nullptr;
    };
    std::vector<std::string> calls;
    // The menu owns the list it was given; a later setMenuItems deletes the earlier one.
    std::unique_ptr<List> list;

    void putAccess(enumDDAccessType access) { calls.push_back(access == accessOnline ? "access online" : "access offline"); }
    void putLabel(const CStrPP& text) { calls.push_back("label '" + text.bytes() + "'"); }
    void putHelp(const CStrPP& text) { calls.push_back("help '" + text.bytes() + "'"); }
    // Pointing the list's log at `calls` puts each later Add in the same sequence as the menu's
    // own calls.
    void setMenuItems(List* items) {
        items->log = &calls;
        list.reset(items);
        calls.push_back("setMenuItems");
    }
    List* getMenuItems() {
        // Every fetch is logged, which is why adds() expects a "getMenuItems" before each "add".
        calls.push_back("getMenuItems");
        return list.get();
    }
    void setPreReadActions(CDDDefinitionList* l) { actions("setPreReadActions", l); }
    void setPreWriteActions(CDDDefinitionList* l) { actions("setPreWriteActions", l); }
    void setPostWriteActions(CDDDefinitionList* l) { actions("setPostWriteActions", l); }
    void putAttributesAvailable(bool on) { calls.push_back(on ? "available" : "unavailable"); }

private:
    void actions(const char* what, CDDDefinitionList* adopted) {
        // The list is adopted and deleted on return; the log line is the call's name followed by
        // each ID in list order.
        std::unique_ptr<CDDDefinitionList> owned(adopted);
        std::string call = what;
        for (const CDDDefinition& d : owned->items()) call += " " + std::to_string(d.getID());
        calls.push_back(call);
    }
};

// The row of menu `id`, from the tables the index collects.
inline const MenuRow* rowOf(std::int32_t id) {
    // When an ID appears in more than one row, the last row visited is answered; nullptr when no
    // table has it.
    const MenuRow* found = nullptr;
    forEachRow([&](const auto& table) {
        for (const MenuRow& row : table.rows)
            if (id == row.id) found = &row;
    });
    return found;
}

inline std::vector<const MenuRow*> allRows() {
    std::vector<const MenuRow*> rows;
    forEachRow([&](const auto& table) {
        for (const MenuRow& row : table.rows) rows.push_back(&row);
    });
    return rows;
}

struct Listed {
    std::int32_t id;
    bool readOnly;
    bool operator==(const Listed&) const = default;
};

struct Menus : RegisteredCalculator {
    std::unique_ptr<CDDMenu> menu(std::int32_t id, int context = 0) {
        // The menu starts from the registered definition and is filled by the calculator's
        // calcAttributes in context `context`.
        auto m = std::make_unique<CDDMenu>(registeredDefinitions(calc)[id]);
        calc.calcAttributes(context, m.get());
        return m;
    }
    std::vector<std::string> recorded(const MenuRow& row, int context = 0) {
        RecordingMenu m;
        ItemContext ctx(context, host, registeredDefinitions(calc), calc);
        // fillMenu runs on the recording types instead of CDDMenu, so the answer is its calls in
        // order.
        fillMenu<RecordingMenu, RecordingItem>(ctx, m, row);
        return m.calls;
    }
    std::vector<std::string> recorded(std::int32_t id) {
        const MenuRow* row = rowOf(id);
        // A missing row throws with the ID, so a test fails naming it instead of dereferencing
        // null.
        if (row == nullptr) throw std::invalid_argument("no row for item " + std::to_string(id));
        return recorded(*row);
    }
};

inline std::vector<Listed> entriesOf(const CDDMenu& menu) {
    std::vector<Listed> entries;
    // A menu without an item list gives no entries.
    if (const CDDMenuItemList* list = menu.getMenuItems())
        for (const CDDMenuItem& item : list->items()) entries.push_back({item.getDefinition().getID(), item.isReadOnly()});
    return entries;
}

inline std::string json(const CDDObject& object) { return jsonLine(objectJson(object)); }

// `a` is taken by value, so the left list is copied and `b` is appended to the copy.
inline std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
// The calls that add plain entries `ids`, each fetching the list anew.
inline std::vector<std::string> adds(std::initializer_list<std::int32_t> ids) {
    std::vector<std::string> calls;
    // adds({3, 4}) gives "getMenuItems", "add 3", "getMenuItems", "add 4".
    for (std::int32_t id : ids) calls.insert(calls.end(), {"getMenuItems", "add " + std::to_string(id)});
    return calls;
}
// addReadOnly(7) gives "getMenuItems", "add 7 q1=true".
inline std::vector<std::string> addReadOnly(std::int32_t id) { return {"getMenuItems", "add " + std::to_string(id) + " q1=true"}; }

}  // namespace menu_test
