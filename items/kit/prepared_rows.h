// Prepared rows: what a row alone fixes, made once, by the first registration.
//
// A row is constant data: C texts, identifiers, lists of numbers. Turning it
// into the support library's objects (its strings, an enumerator list, a
// command's transaction, a menu's entries) costs more than copying the
// finished objects, so each kind prepares the objects its rows fix once, and
// every request puts copies of them. What follows current values is not
// prepared: it is computed on every request, with its reads, as before.
// Nothing the host returns is kept.
//
// The rows are prepared by the first registration (prepareRows,
// items/item_index.h), not when the module loads: loading has no caller to
// answer an allocation that fails. Every kind's prepared rows are made in
// one PreparedRowsBatch and kept only once all are made; a failure part-way
// frees what the batch made and fails the registration, and the next
// registration tries again. Once kept, they stay until the module unloads.
//
// A kind keeps the prepared rows of each row type in a PreparedRows holder,
// constant-initialised (empty: it makes nothing at load), filled from the
// kind's own tables by one prepare routine per row type; its routine finds a
// row's prepared form there. A row that has none there (a row from outside
// the tables, as tests write, or any row before the first registration) is
// prepared for the one call.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

#include "items/kit/catalogue.h"

// Item `id`'s definition as the module registers it: identifier, DD name, kind.
inline CDDDefinition catalogueDefinition(std::int32_t id) {
    const CatalogueEntry& entry = catalogueEntry(id);
    return CDDDefinition(id, entry.name, entry.kind);
}

// A text of a row as the support library's string; null gives the empty text.
inline CStrPP preparedText(const char* text) { return text != nullptr ? CStrPP(text) : CStrPP(); }

// One row type's prepared rows, as a batch hands them to their holder.
class PreparedTable {
public:
    virtual ~PreparedTable() = default;
};

// What every holder has: the table once kept, freed when the module unloads.
class PreparedRowsHolder {
public:
    PreparedRowsHolder(const PreparedRowsHolder&) = delete;
    PreparedRowsHolder& operator=(const PreparedRowsHolder&) = delete;

protected:
    constexpr PreparedRowsHolder() = default;
    ~PreparedRowsHolder() { delete table_.load(std::memory_order_acquire); }
    const PreparedTable* table() const { return table_.load(std::memory_order_acquire); }

private:
    friend class PreparedRowsBatch;
    std::atomic<const PreparedTable*> table_{nullptr};
};

template <class Row, class Prepared>
class PreparedRows : public PreparedRowsHolder {
public:
    using Prepare = Prepared (*)(const Row&);
    constexpr explicit PreparedRows(Prepare prepare) : prepare_(prepare) {}

    // The prepared form of `row` when it is a row of the kept table, else null.
    const Prepared* find(const Row& row) const {
        const auto* table = static_cast<const Table*>(this->table());
        if (table == nullptr) return nullptr;
        const Entry& entry = table->entries[slot(row.id)];
        return entry.row == &row ? entry.prepared.get() : nullptr;
    }
    // Calls `use` with the prepared form of `row`: the kept table's, or one
    // made for this call.
    template <class Use>
    void with(const Row& row, Use&& use) const {
        if (const Prepared* prepared = find(row)) use(*prepared);
        else use(prepare_(row));
    }

private:
    friend class PreparedRowsBatch;
    struct Entry {
        const Row* row = nullptr;
        std::unique_ptr<const Prepared> prepared;
    };
    struct Table final : PreparedTable {
        std::array<Entry, itemTableSize> entries{};
    };
    static std::size_t slot(std::int32_t id) {
        return id > 0 && id < itemTableSize ? static_cast<std::size_t>(id) : 0;
    }

    // The prepared form of each row of type Row that `forEachRow` offers (a
    // kind's forEachRow, which hands over its tables).
    template <class ForEachRow>
    std::unique_ptr<PreparedTable> make(ForEachRow forEachRow) const {
        auto table = std::make_unique<Table>();
        forEachRow([&](const auto& rows) {
            if constexpr (std::is_same_v<std::remove_cvref_t<decltype(rows.rows[0])>, Row>) {
                for (const Row& row : rows.rows)
                    table->entries[slot(row.id)] = Entry{&row, std::make_unique<const Prepared>(prepare_(row))};
            }
        });
        return table;
    }

    Prepare prepare_;
};

// Every kind's prepared rows in the making. Each kind adds its tables; keep()
// hands each table to its holder once all are made. A batch dropped before
// keep() (an allocation failed part-way) frees what it made, and no holder
// has seen any of it.
class PreparedRowsBatch {
public:
    // Makes the prepared rows of `holder`'s row type among those `forEachRow` offers.
    template <class Row, class Prepared, class ForEachRow>
    void add(PreparedRows<Row, Prepared>& holder, ForEachRow forEachRow) {
        made_.push_back(Made{&holder, holder.make(forEachRow)});
    }
    // Hands every table made to its holder, which keeps it until unload.
    // Each holder is given a table once (prepareRows runs a batch once).
    void keep() noexcept {
        for (Made& made : made_) made.holder->table_.store(made.table.release(), std::memory_order_release);
        made_.clear();
    }

private:
    struct Made {
        PreparedRowsHolder* holder;
        std::unique_ptr<PreparedTable> table;
    };
    std::vector<Made> made_;
};

// Each kind's part of the prepared rows: adds the tables of its kind to
// `batch`. Each is defined beside its kind's routine; prepareRows
// (items/item_index.cpp) makes them all in one batch.
void prepareScalarVariableRows(PreparedRowsBatch& batch);
void prepareEnumeratedVariableRows(PreparedRowsBatch& batch);
void prepareCommandRows(PreparedRowsBatch& batch);
void prepareMenuRows(PreparedRowsBatch& batch);
void prepareMethodRows(PreparedRowsBatch& batch);
void prepareRelationRows(PreparedRowsBatch& batch);
