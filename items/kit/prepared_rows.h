// Prepared rows: what a row alone fixes, made once when the module loads.
//
// A row is constant data: C texts, identifiers, lists of numbers. Turning it
// into the support library's objects (its strings, an enumerator list, a
// command's transaction, a menu's entries) costs more than copying the
// finished objects, so each kind prepares the objects its rows fix once, at
// load, and every request puts copies of them. What follows current values
// is not prepared: it is computed on every request, with its reads, as
// before. Nothing the host returns is kept.
//
// A kind keeps its prepared rows in one PreparedRows table, made from its
// own tables by one prepare routine per row type; its routine finds a row's
// prepared form there. A row from outside the tables (tests write their own)
// has none and is prepared for the one call.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>

#include "items/kit/catalogue.h"

// Item `id`'s definition as the module registers it: identifier, DD name, kind.
inline CDDDefinition catalogueDefinition(std::int32_t id) {
    const CatalogueEntry& entry = catalogueEntry(id);
    return CDDDefinition(id, entry.name, entry.kind);
}

// A text of a row as the support library's string; null gives the empty text.
inline CStrPP preparedText(const char* text) { return text != nullptr ? CStrPP(text) : CStrPP(); }

template <class Row, class Prepared>
class PreparedRows {
public:
    // Prepares each row of type Row that `forEachRow` offers (a kind's
    // forEachRow, which hands over its tables) with `prepare(row)`.
    template <class ForEachRow>
    PreparedRows(ForEachRow forEachRow, Prepared (*prepare)(const Row&)) : prepare_(prepare) {
        forEachRow([&](const auto& table) {
            if constexpr (std::is_same_v<std::remove_cvref_t<decltype(table.rows[0])>, Row>) {
                for (const Row& row : table.rows)
                    entries_[slot(row.id)] = Entry{&row, std::make_unique<const Prepared>(prepare(row))};
            }
        });
    }
    PreparedRows(const PreparedRows&) = delete;
    PreparedRows& operator=(const PreparedRows&) = delete;

    // The prepared form of `row` when it is a row of the tables, else null.
    const Prepared* find(const Row& row) const {
        const Entry& entry = entries_[slot(row.id)];
        return entry.row == &row ? entry.prepared.get() : nullptr;
    }
    // Calls `use` with the prepared form of `row`: the table's, or for a row
    // from outside the tables one made for this call.
    template <class Use>
    void with(const Row& row, Use&& use) const {
        if (const Prepared* prepared = find(row)) use(*prepared);
        else use(prepare_(row));
    }

private:
    struct Entry {
        const Row* row = nullptr;
        std::unique_ptr<const Prepared> prepared;
    };
    static std::size_t slot(std::int32_t id) {
        return id > 0 && id < itemTableSize ? static_cast<std::size_t>(id) : 0;
    }

    Prepared (*prepare_)(const Row&);
    std::array<Entry, itemTableSize> entries_{};
};
