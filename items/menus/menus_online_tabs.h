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
    std::int32_t id;           // the twin
    std::int32_t counterpart;  // the offline menu it is made from
    ReadOnlyMarks readOnly{};  // AsWritten: the counterpart's marks
    const char* label = nullptr;             // null: the counterpart's label
    std::span<const MenuNode> entries{};     // not empty: these entries instead of the counterpart's
};

inline constexpr MenuNode Tab_m_QZ_Device_Matrix_v9_ONLINE_entries[] = {
    ReadOnly(item::manu_current_control_stop), ReadOnly(item::manu_current_switch_off_delay), ReadOnly(item::manu_current_switch_on_delay),
    ReadOnly(item::manu_current_switch_off_value), ReadOnly(item::manu_current_switch_off_direction),
    ReadOnly(item::manu_current_PID_influence), ReadOnly(item::manu_current_k_influence), ReadOnly(item::manu_s_version_enabled),
    ReadOnly(item::manu_cleaning_function_enabled)};
inline constexpr MenuNode Tab_m_PA_Profil_ONLINE_entries[] = {Entry(item::Tab_m_ident_ONLINE)};

inline constexpr Twin onlineTwins[] = {
    {item::Tab_s_QZ_Device_Matrix_v0_ONLINE, item::Tab_s_QZ_Device_Matrix_v0},
    {item::Tab_m_QZ_Device_Matrix_v0_ONLINE, item::Tab_m_QZ_Device_Matrix_v0},
    {item::Tab_s_QZ_Device_Matrix_v1_ONLINE, item::Tab_s_QZ_Device_Matrix_v1, noneReadOnly},
    {item::Tab_m_QZ_Device_Matrix_v1_ONLINE, item::Tab_m_QZ_Device_Matrix_v1},
    {item::Tab_s_QZ_Device_Matrix_v3_ONLINE, item::Tab_s_QZ_Device_Matrix_v3, readOnlyOnly({item::manu_relay_limit_switch_state})},
    {item::Tab_m_QZ_Device_Matrix_v3_ONLINE, item::Tab_m_QZ_Device_Matrix_v3},
    {item::Tab_s_QZ_Device_Matrix_v4_ONLINE, item::Tab_s_QZ_Device_Matrix_v4, readOnlyOnly({item::manu_relay_limit_switch_state})},
    {item::Tab_m_QZ_Device_Matrix_v4_ONLINE, item::Tab_m_QZ_Device_Matrix_v4},
    {item::Tab_s_QZ_Device_Matrix_v5_ONLINE, item::Tab_s_QZ_Device_Matrix_v5, readOnlyOnly({item::manu_conc_tab_status})},
    {item::Tab_m_QZ_Device_Matrix_v5_ONLINE, item::Tab_m_QZ_Device_Matrix_v5},
    {item::Tab_s_QZ_Device_Matrix_v6_ONLINE, item::Tab_s_QZ_Device_Matrix_v6, noneReadOnly},
    {item::Tab_s_QZ_Device_Matrix_v7_ONLINE, item::Tab_s_QZ_Device_Matrix_v7},
    {item::Tab_m_QZ_Device_Matrix_v7_ONLINE, item::Tab_m_QZ_Device_Matrix_v7},
    {item::Tab_s_QZ_Device_Matrix_v8_ONLINE, item::Tab_s_QZ_Device_Matrix_v8, noneReadOnly},
    {item::Tab_m_QZ_Device_Matrix_v8_ONLINE, item::Tab_m_QZ_Device_Matrix_v8, readOnlyAllBut({item::manu_alarm_enable_code})},
    {item::Tab_s_QZ_Device_Matrix_v9_current_input_ONLINE, item::Tab_s_QZ_Device_Matrix_v9_current_input},
    {item::Tab_s_QZ_Device_Matrix_v9_ONLINE, item::Tab_s_QZ_Device_Matrix_v9, readOnlyOnly({item::manu_s_version_enabled, item::manu_cleaning_function_enabled})},
    {item::Tab_m_QZ_Device_Matrix_v9_ONLINE, item::Tab_m_QZ_Device_Matrix_v9, {}, nullptr, Tab_m_QZ_Device_Matrix_v9_ONLINE_entries},
    {item::Tab_s_QZ_Device_Matrix_vA_ONLINE, item::Tab_s_QZ_Device_Matrix_vA},
    {item::Tab_m_QZ_Device_Matrix_vA_ONLINE, item::Tab_m_QZ_Device_Matrix_vA},
    {item::Tab_s_ident_opunit_ONLINE, item::Tab_s_ident_opunit},
    {item::Tab_m_ident_opunit_ONLINE, item::Tab_m_ident_opunit},
    {item::Tab_s_ident_device_ONLINE, item::Tab_s_ident_device},
    {item::Tab_m_ident_device_ONLINE, item::Tab_m_ident_device},
    {item::Tab_s_certificates_ONLINE, item::Tab_s_certificates},
    {item::Table_Main_Specialist_ONLINE, item::Table_Main_Specialist},
    {item::Table_Main_Maintenance_ONLINE, item::Table_Main_Maintenance},
    {item::Tab_s_QZ_Std_Matrix_ONLINE, item::Tab_s_QZ_Std_Matrix},
    {item::Tab_m_QZ_Std_Matrix_ONLINE, item::Tab_m_QZ_Std_Matrix},
    {item::Tab_s_PA_Profil_ONLINE, item::Tab_s_PA_Profil},
    {item::Tab_m_PA_Profil_ONLINE, item::Tab_m_PA_Profil, {}, nullptr, Tab_m_PA_Profil_ONLINE_entries},
    {item::Tab_s_ident_ONLINE, item::Tab_s_ident},
    {item::Tab_m_ident_ONLINE, item::Tab_m_ident},
    {item::DTM_online_root_menu, item::DTM_offline_root_menu, {}, "Online"},
};

// ------------------------------------------------- making the twins' rows

namespace twin_detail {

consteval const MenuRow& counterpartOf(const Twin& twin) {
    for (const MenuRow& row : offlineTabMenus)
        if (row.id == twin.counterpart) return row;
    throw "a twin's counterpart is no offline table, view or tab";
}

// The twin of menu `menu`; a menu without twin is a compile error.
consteval std::int32_t twinOf(std::int32_t menu) {
    for (const Twin& twin : onlineTwins)
        if (twin.counterpart == menu) return twin.id;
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
        rows[i] = MenuRow{.id = twin.id,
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

}  // namespace menus
