// The parameter tables for online work: each menu here is the online twin of
// an offline table, view or tab and is made from that menu's row when the
// module is compiled. A twin has the online access, names the twin of every
// menu its counterpart lists (variables stay), and keeps the access
// position, label, order and read-only marks, except where the table below
// says otherwise. All are static.
#pragma once

#include <string_view>

#include "items/menus/menus_offline_tabs.h"

namespace menus {

// A twin and what differs in it beyond being made from its counterpart.
struct Twin {
    const char* name;         // the twin's DD name
    const char* counterpart;  // the DD name of the offline menu it is made from
    ReadOnlyMarks readOnly{};  // AsWritten: the counterpart's marks
    const char* label = nullptr;             // null: the counterpart's label
    std::span<const MenuNode> entries{};     // not empty: these entries instead of the counterpart's
};

inline constexpr MenuNode Tab_m_QZ_Device_Matrix_v9_ONLINE_entries[] = {
    ReadOnly(manu_current_control_stop), ReadOnly(manu_current_switch_off_delay), ReadOnly(manu_current_switch_on_delay),
    ReadOnly(manu_current_switch_off_value), ReadOnly(manu_current_switch_off_direction),
    ReadOnly(manu_current_PID_influence), ReadOnly(manu_current_k_influence), ReadOnly(manu_s_version_enabled),
    ReadOnly(manu_cleaning_function_enabled)};
inline constexpr MenuNode Tab_m_PA_Profil_ONLINE_entries[] = {Entry(Tab_m_ident_ONLINE)};

inline constexpr Twin onlineTwins[] = {
    {"Tab_s_QZ_Device_Matrix_v0_ONLINE", "Tab_s_QZ_Device_Matrix_v0"},
    {"Tab_m_QZ_Device_Matrix_v0_ONLINE", "Tab_m_QZ_Device_Matrix_v0"},
    {"Tab_s_QZ_Device_Matrix_v1_ONLINE", "Tab_s_QZ_Device_Matrix_v1", noneReadOnly},
    {"Tab_m_QZ_Device_Matrix_v1_ONLINE", "Tab_m_QZ_Device_Matrix_v1"},
    {"Tab_s_QZ_Device_Matrix_v3_ONLINE", "Tab_s_QZ_Device_Matrix_v3", readOnlyOnly({manu_relay_limit_switch_state})},
    {"Tab_m_QZ_Device_Matrix_v3_ONLINE", "Tab_m_QZ_Device_Matrix_v3"},
    {"Tab_s_QZ_Device_Matrix_v4_ONLINE", "Tab_s_QZ_Device_Matrix_v4", readOnlyOnly({manu_relay_limit_switch_state})},
    {"Tab_m_QZ_Device_Matrix_v4_ONLINE", "Tab_m_QZ_Device_Matrix_v4"},
    {"Tab_s_QZ_Device_Matrix_v5_ONLINE", "Tab_s_QZ_Device_Matrix_v5", readOnlyOnly({manu_conc_tab_status})},
    {"Tab_m_QZ_Device_Matrix_v5_ONLINE", "Tab_m_QZ_Device_Matrix_v5"},
    {"Tab_s_QZ_Device_Matrix_v6_ONLINE", "Tab_s_QZ_Device_Matrix_v6", noneReadOnly},
    {"Tab_s_QZ_Device_Matrix_v7_ONLINE", "Tab_s_QZ_Device_Matrix_v7"},
    {"Tab_m_QZ_Device_Matrix_v7_ONLINE", "Tab_m_QZ_Device_Matrix_v7"},
    {"Tab_s_QZ_Device_Matrix_v8_ONLINE", "Tab_s_QZ_Device_Matrix_v8", noneReadOnly},
    {"Tab_m_QZ_Device_Matrix_v8_ONLINE", "Tab_m_QZ_Device_Matrix_v8", readOnlyAllBut({manu_alarm_enable_code})},
    {"Tab_s_QZ_Device_Matrix_v9_current_input_ONLINE", "Tab_s_QZ_Device_Matrix_v9_current_input"},
    {"Tab_s_QZ_Device_Matrix_v9_ONLINE", "Tab_s_QZ_Device_Matrix_v9", readOnlyOnly({manu_s_version_enabled, manu_cleaning_function_enabled})},
    {"Tab_m_QZ_Device_Matrix_v9_ONLINE", "Tab_m_QZ_Device_Matrix_v9", {}, nullptr, Tab_m_QZ_Device_Matrix_v9_ONLINE_entries},
    {"Tab_s_QZ_Device_Matrix_vA_ONLINE", "Tab_s_QZ_Device_Matrix_vA"},
    {"Tab_m_QZ_Device_Matrix_vA_ONLINE", "Tab_m_QZ_Device_Matrix_vA"},
    {"Tab_s_ident_opunit_ONLINE", "Tab_s_ident_opunit"},
    {"Tab_m_ident_opunit_ONLINE", "Tab_m_ident_opunit"},
    {"Tab_s_ident_device_ONLINE", "Tab_s_ident_device"},
    {"Tab_m_ident_device_ONLINE", "Tab_m_ident_device"},
    {"Tab_s_certificates_ONLINE", "Tab_s_certificates"},
    {"Table_Main_Specialist_ONLINE", "Table_Main_Specialist"},
    {"Table_Main_Maintenance_ONLINE", "Table_Main_Maintenance"},
    {"Tab_s_QZ_Std_Matrix_ONLINE", "Tab_s_QZ_Std_Matrix"},
    {"Tab_m_QZ_Std_Matrix_ONLINE", "Tab_m_QZ_Std_Matrix"},
    {"Tab_s_PA_Profil_ONLINE", "Tab_s_PA_Profil"},
    {"Tab_m_PA_Profil_ONLINE", "Tab_m_PA_Profil", {}, nullptr, Tab_m_PA_Profil_ONLINE_entries},
    {"Tab_s_ident_ONLINE", "Tab_s_ident"},
    {"Tab_m_ident_ONLINE", "Tab_m_ident"},
    {"DTM_online_root_menu", "DTM_offline_root_menu", {}, "Online"},
};

// ------------------------------------------------- making the twins' rows

namespace twin_detail {

consteval const MenuRow& counterpartOf(const Twin& twin) {
    for (const MenuRow& row : offlineTabMenus)
        if (std::string_view(row.name) == twin.counterpart) return row;
    throw "a twin's counterpart is no offline table, view or tab";
}

// The twin of menu `menu`; a menu without twin is a compile error.
consteval std::int32_t twinOf(std::int32_t menu) {
    for (const Twin& twin : onlineTwins)
        if (std::string_view(twin.counterpart) == catalogueEntry(menu).name) return itemId(twin.name);
    throw "an offline tab lists a menu that has no twin";
}

consteval std::span<const MenuNode> sourceOf(const Twin& twin) {
    return twin.entries.empty() ? counterpartOf(twin).entries : twin.entries;
}

consteval std::size_t nodeCount() {
    std::size_t count = 0;
    for (const Twin& twin : onlineTwins) count += sourceOf(twin).size();
    return count;
}

// The entries of every twin, one after the other in the table's order.
consteval std::array<MenuNode, nodeCount()> makeNodes() {
    std::array<MenuNode, nodeCount()> nodes{};
    std::size_t at = 0;
    for (const Twin& twin : onlineTwins) {
        for (const MenuNode& source : sourceOf(twin)) {
            MenuNode node = source;
            if (twin.entries.empty()) {
                if (node.kind != NodeKind::Entry) throw "a twin is made only from plain entries";
                if (isItemOfKind(node.value, objectKindMenu)) node.value = twinOf(node.value);
                node.readOnly = marked(twin.readOnly, source);
            }
            nodes[at++] = node;
        }
    }
    return nodes;
}
inline constexpr auto nodes = makeNodes();

consteval std::array<MenuRow, std::size(onlineTwins)> makeRows() {
    std::array<MenuRow, std::size(onlineTwins)> rows{};
    std::size_t at = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Twin& twin = onlineTwins[i];
        const MenuRow& counterpart = counterpartOf(twin);
        const std::size_t size = sourceOf(twin).size();
        rows[i] = MenuRow{.name = twin.name,
                          .access = accessOnline,
                          .accessAt = counterpart.accessAt,
                          .label = twin.label != nullptr ? twin.label : counterpart.label,
                          .help = counterpart.help,
                          .entries = std::span<const MenuNode>(nodes.data() + at, size)};
        at += size;
    }
    return rows;
}

}  // namespace twin_detail

inline constexpr std::array<MenuRow, std::size(onlineTwins)> onlineTabMenus = twin_detail::makeRows();
static_assert(wellFormed(onlineTabMenus));

}  // namespace menus
