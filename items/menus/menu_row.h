// The menu row and fillMenu, the one routine that fills every menu.
//
// A menu is its access, label, optional help, ordered entries and, for the
// two transfer menus, its action lists. The entries are a flat array of
// nodes read like the device description writes them: plain entries, and
// blocks opened by If(condition) or Select(variable) and closed by End, with
// Else and Case(constant) inside them. Blocks nest. Conditions are the kit's
// Cond data; every leaf reached reads its variable afresh, a Select reads its
// variable once, and nothing is remembered between calls.
//
//     If(cond), Entry(a), Else, Entry(b), End,
//     Select(item::manu_relay_function), Case(1), Entry(c), Case(2), Entry(d), End,
//
// fillMenu is written against any menu-like object and menu item so that
// tests can watch the order of its calls; the module uses it with the
// host's CDDMenu and CDDMenuItem.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <type_traits>

#include "items/kit/conditions.h"
#include "items/kit/fixed_list.h"
#include "items/kit/item_rows.h"

namespace menus {

// The condition of an If block: the kit's condition data.
using EntryCondition = Condition;

enum class NodeKind : std::uint8_t { Entry, If, Else, Select, Case, End };

struct MenuNode {
    NodeKind kind = NodeKind::Entry;
    std::int32_t value = 0;  // Entry: the item; Select: the variable; Case: the constant
    bool readOnly = false;   // Entry: put with the read-only qualification
    EntryCondition condition{};  // If
};

constexpr MenuNode Entry(std::int32_t item) { return {NodeKind::Entry, item, false, {}}; }
constexpr MenuNode ReadOnly(std::int32_t item) { return {NodeKind::Entry, item, true, {}}; }
constexpr MenuNode If(EntryCondition condition) { return {NodeKind::If, 0, false, condition}; }
constexpr MenuNode Select(std::int32_t variable) { return {NodeKind::Select, variable, false, {}}; }
constexpr MenuNode Case(std::int32_t constant) { return {NodeKind::Case, constant, false, {}}; }
inline constexpr MenuNode Else{NodeKind::Else, 0, false, {}};
inline constexpr MenuNode End{NodeKind::End, 0, false, {}};

// The most cases a Select may have.
inline constexpr std::size_t maxCases = 8;

// Whether the access is put before the label and help or after them.
enum class AccessAt : std::uint8_t { BeforeLabels, AfterLabels };

struct MenuRow {
    std::int32_t id;
    enumDDAccessType access;
    AccessAt accessAt;
    const char* label;
    const char* help = nullptr;  // null: no help calls at all
    std::span<const MenuNode> entries{};
    std::span<const std::int32_t> preReadActions{};  // empty: no list is set
    std::span<const std::int32_t> preWriteActions{};
    std::span<const std::int32_t> postWriteActions{};
};

// ------------------------------------------------------------ read-only marks

// Which entries of a shared list carry the read-only mark in one menu.
struct ReadOnlyMarks {
    enum class Kind : std::uint8_t { AsWritten, None, All, Only, AllBut };
    Kind kind = Kind::AsWritten;
    FixedList<4> items{};
};
inline constexpr ReadOnlyMarks noneReadOnly{ReadOnlyMarks::Kind::None};
inline constexpr ReadOnlyMarks allReadOnly{ReadOnlyMarks::Kind::All};
consteval ReadOnlyMarks marksOf(ReadOnlyMarks::Kind kind, std::initializer_list<std::int32_t> items) {
    return ReadOnlyMarks{kind, items};
}
consteval ReadOnlyMarks readOnlyOnly(std::initializer_list<std::int32_t> items) {
    return marksOf(ReadOnlyMarks::Kind::Only, items);
}
consteval ReadOnlyMarks readOnlyAllBut(std::initializer_list<std::int32_t> items) {
    return marksOf(ReadOnlyMarks::Kind::AllBut, items);
}

constexpr bool marked(const ReadOnlyMarks& marks, const MenuNode& entry) {
    const bool listed = marks.items.contains(entry.value);
    switch (marks.kind) {
        case ReadOnlyMarks::Kind::AsWritten: return entry.readOnly;
        case ReadOnlyMarks::Kind::None: return false;
        case ReadOnlyMarks::Kind::All: return true;
        case ReadOnlyMarks::Kind::Only: return listed;
        case ReadOnlyMarks::Kind::AllBut: return !listed;
    }
    return false;
}

// `list` with the read-only marks set as `marks` says; naming an item that
// the list lacks is a compile error.
template <std::size_t N>
consteval std::array<MenuNode, N> withMarks(const std::array<MenuNode, N>& list, ReadOnlyMarks marks) {
    for (std::int32_t marked : marks.items) {
        bool found = false;
        for (const MenuNode& node : list) found = found || (node.kind == NodeKind::Entry && node.value == marked);
        if (!found) throw "a read-only mark names an item that the list does not hold";
    }
    std::array<MenuNode, N> out = list;
    for (MenuNode& node : out)
        if (node.kind == NodeKind::Entry) node.readOnly = marked(marks, node);
    return out;
}
template <std::size_t N>
consteval std::array<MenuNode, N> withMarks(const MenuNode (&list)[N], ReadOnlyMarks marks) {
    std::array<MenuNode, N> copy{};
    for (std::size_t i = 0; i < N; ++i) copy[i] = list[i];
    return withMarks(copy, marks);
}

// -------------------------------------------------------------- well-formed

// Where the node sequence starting at `at` ends: at the End, Else or Case
// that closes it, or at the end of the list. Sets `ok` false on a block that
// is not closed as it must be.
constexpr std::size_t sequenceEnd(std::span<const MenuNode> nodes, std::size_t at, bool& ok) {
    while (at < nodes.size()) {
        const MenuNode& node = nodes[at];
        if (node.kind == NodeKind::Entry) {
            ++at;
        } else if (node.kind == NodeKind::If) {
            at = sequenceEnd(nodes, at + 1, ok);
            if (at < nodes.size() && nodes[at].kind == NodeKind::Else) at = sequenceEnd(nodes, at + 1, ok);
            if (at >= nodes.size() || nodes[at].kind != NodeKind::End) ok = false;
            ++at;
        } else if (node.kind == NodeKind::Select) {
            ++at;
            if (at >= nodes.size() || nodes[at].kind != NodeKind::Case) ok = false;
            std::size_t cases = 0;
            while (at < nodes.size() && nodes[at].kind == NodeKind::Case) {
                if (++cases > maxCases) ok = false;
                at = sequenceEnd(nodes, at + 1, ok);
            }
            if (at >= nodes.size() || nodes[at].kind != NodeKind::End) ok = false;
            ++at;
        } else {
            return at;
        }
    }
    return at;
}

// True when every block is closed, nothing stray is left, entries name
// variables, menus or methods, conditions are well formed over variables,
// a Select tests a variable, and every action is a method.
constexpr bool wellFormed(const MenuRow& row) {
    bool ok = true;
    if (sequenceEnd(row.entries, 0, ok) != row.entries.size()) return false;
    for (const MenuNode& node : row.entries) {
        if (node.kind == NodeKind::Entry && !isItemOfKind(node.value, objectKindVariable) &&
            !isItemOfKind(node.value, objectKindMenu) && !isItemOfKind(node.value, objectKindMethod))
            ok = false;
        if (node.kind == NodeKind::Select && !isItemOfKind(node.value, objectKindVariable)) ok = false;
        if (node.kind == NodeKind::If) {
            if (!::wellFormed(node.condition)) ok = false;
            for (const Cond& leaf : node.condition)
                if (isLeaf(leaf) && !isItemOfKind(leaf.variable, objectKindVariable)) ok = false;
        }
    }
    for (auto actions : {row.preReadActions, row.preWriteActions, row.postWriteActions})
        for (std::int32_t method : actions)
            if (!isItemOfKind(method, objectKindMethod)) ok = false;
    return ok;
}

constexpr bool rowFits(const MenuRow& row) { return wellFormed(row); }

// ------------------------------------------------------------------ fillMenu

namespace fill_detail {

// Walks the sequence at `at` up to the node that closes it and returns that
// node's position. Only an active walk reads values and adds entries; an
// inactive one just steps over the nodes of a branch not taken.
template <class Menu, class MenuItem>
std::size_t walk(ItemContext& ctx, Menu& menu, std::span<const MenuNode> nodes, std::size_t at, bool active) {
    while (at < nodes.size()) {
        const MenuNode& node = nodes[at];
        switch (node.kind) {
            case NodeKind::Entry: {
                if (active) {
                    MenuItem item(ctx.definition(node.value));
                    if (node.readOnly) item.putQualification(qualifyReadOnly, true);
                    requireResult(menu.getMenuItems(), "CDDMenu::getMenuItems")->Add(item, -1, -1);
                }
                ++at;
                break;
            }
            case NodeKind::If: {
                const bool holds = active && evaluate(ctx, node.condition);
                at = walk<Menu, MenuItem>(ctx, menu, nodes, at + 1, holds);
                if (at < nodes.size() && nodes[at].kind == NodeKind::Else)
                    at = walk<Menu, MenuItem>(ctx, menu, nodes, at + 1, active && !holds);
                ++at;  // the End
                break;
            }
            case NodeKind::Select: {
                // The constants of the cases, for the kit's choice: one read,
                // the first equal case taken, the others stepped over.
                FixedList<maxCases> constants;
                bool ok = true;
                for (std::size_t c = at + 1; c < nodes.size() && nodes[c].kind == NodeKind::Case && !constants.full();
                     c = sequenceEnd(nodes, c + 1, ok))
                    constants.push(nodes[c].value);
                const int chosen = active ? choose(ctx, node.value, constants) : -1;
                ++at;
                for (int index = 0; at < nodes.size() && nodes[at].kind == NodeKind::Case; ++index)
                    at = walk<Menu, MenuItem>(ctx, menu, nodes, at + 1, index == chosen);
                ++at;  // the End
                break;
            }
            case NodeKind::Else:
            case NodeKind::Case:
            case NodeKind::End: return at;
        }
    }
    return at;
}

}  // namespace fill_detail

// What a menu's row alone fixes, as the support library's objects: its
// texts, its action lists and, for a menu whose entries depend on no value,
// its whole entry list. Made once per row by the first registration (prepare).
struct PreparedMenu {
    CStrPP label;
    std::optional<CStrPP> help;
    std::optional<CDDDefinitionList> preReadActions, preWriteActions, postWriteActions;
    std::optional<CDDMenuItemList> entries;  // none: the entries are walked on each request
};

PreparedMenu prepare(const MenuRow& row);

// Fills `menu` from `row`: access before or after the labels as the row
// says, label and help each put twice with the empty text first, the
// pre-read and pre-write lists, a fresh item list handed over before any
// entry is added, the entries the walk reaches, the post-write list, and the
// available mark. Every list is new at each call; the menu adopts it. A host
// menu gets a copy of the prepared entry list where the row has one, already
// filled; other menus and rows walk their entries.
template <class Menu, class MenuItem = CDDMenuItem>
void fillMenu(ItemContext& ctx, Menu& menu, const MenuRow& row, const PreparedMenu& prepared) {
    using List = std::remove_pointer_t<decltype(menu.getMenuItems())>;
    if (row.accessAt == AccessAt::BeforeLabels) menu.putAccess(row.access);
    menu.putLabel(CStrPP());
    menu.putLabel(prepared.label);
    if (prepared.help) {
        menu.putHelp(CStrPP());
        menu.putHelp(*prepared.help);
    }
    if (row.accessAt == AccessAt::AfterLabels) menu.putAccess(row.access);
    if (prepared.preReadActions) menu.setPreReadActions(new CDDDefinitionList(*prepared.preReadActions));
    if (prepared.preWriteActions) menu.setPreWriteActions(new CDDDefinitionList(*prepared.preWriteActions));
    bool filled = false;
    if constexpr (std::is_same_v<List, CDDMenuItemList>) {
        if (prepared.entries) {
            menu.setMenuItems(new CDDMenuItemList(*prepared.entries));
            filled = true;
        }
    }
    if (!filled) {
        menu.setMenuItems(new List);
        fill_detail::walk<Menu, MenuItem>(ctx, menu, row.entries, 0, true);
    }
    if (prepared.postWriteActions) menu.setPostWriteActions(new CDDDefinitionList(*prepared.postWriteActions));
    menu.putAttributesAvailable(true);
}

// The same for a row prepared for this one call.
template <class Menu, class MenuItem = CDDMenuItem>
void fillMenu(ItemContext& ctx, Menu& menu, const MenuRow& row) {
    fillMenu<Menu, MenuItem>(ctx, menu, row, prepare(row));
}

// The host's menu from its row's prepared form.
void apply(ItemContext& ctx, CDDMenu& menu, const MenuRow& row);

}  // namespace menus
