// The parameter tables for offline work: the offline root menu, the
// specialist and maintenance tables with their standard views (tabs by the
// rows of the operating matrix) and profile views (identification and
// certificates), and the channel setup of the GSD data. All are static.
//
// A specialist tab and its maintenance tab list the same parameters and
// differ in which of them are read-only, so each list is written once and
// each tab states its marks.
#pragma once

#include "items/kit/latin1.h"
#include "items/menus/menu_row.h"

namespace menus {

// `a` followed by `b`.
template <std::size_t A, std::size_t B>
consteval std::array<MenuNode, A + B> joined(const MenuNode (&a)[A], const MenuNode (&b)[B]) {
    // Value-initialized first. Then `a` fills positions 0 to A-1 and `b` fills A to A+B-1. For
    // relay_list, that is 3 selection nodes, then 30 settings nodes, 33 in all. Being consteval,
    // this runs only while compiling.
    std::array<MenuNode, A + B> out{};
    for (std::size_t i = 0; i < A; ++i) out[i] = a[i];
    // The offset A puts `b` after `a`, so no node of `a` is overwritten. The nodes are copied as
    // they stand, and nothing here checks that the joined blocks nest; wellFormed checks that per
    // row.
    for (std::size_t i = 0; i < B; ++i) out[A + i] = b[i];
    return out;
}

// Texts that several menus share.
inline constexpr const char* tableMainLabel = "Marvol M - KRM 2x3 - I";
// Shared by both standard-view tabs. It has sections for de, fr and it only, with no |es| section.
inline constexpr const char* standardViewLabel =
    u8"Standard View (manufacturer specific table)  |de|Standard Ansicht (herstellerspezifische Tabelle)  "
    u8"|fr|Affichage Standard (fabricant spécifique)  |it|Standard Visualizza (costruttore specifico)"_l1;
// Shared by both profile views. Its only tagged section is |de|.
inline constexpr const char* profileViewLabel = "Physical block  |de|Physical Block";
// Shared by Tab_s_ident and Tab_m_ident. The next two labels are shared in the same way by the
// opunit tabs and the device tabs of both sets.
inline constexpr const char* identLabel =
    u8"Identification  |de|Identifikation  |fr|Identification  |it|Identificazione  |es|Identificación"_l1;
inline constexpr const char* identOpunitLabel =
    u8"Operation Unit  |de|Betriebseinheit  |fr|Unité de commande  |it|Unità operativa  |es|Unidad operativa"_l1;
inline constexpr const char* identDeviceLabel = u8"Device  |de|Gerät  |fr|Appareil  |it|Dispositivo  |es|Aparato"_l1;
// From here on, each matrix label serves the specialist and the maintenance tab of its row. V3's
// two tabs carry labels of their own in their rows, and V6 has only a specialist tab.
inline constexpr const char* matrixV0Label = "V0 Setup 1  |de|V0 Setup 1  |fr|V0 Configuration 1  |it|V0 Configuratione 1";
inline constexpr const char* matrixV1Label = "V1 Setup 2  |de|V1 Setup 2  |fr|V1 Configuration 2  |it|V1 Configuratione 2";
inline constexpr const char* matrixV4Label =
    "V4 Contact output 2  |de|V4 Kontakt Ausgang 2  |fr|V4 Sortie contact 2  |it|V4 Uscita contatti 2";
// Like the other matrix labels, these texts have de, fr and it sections and no es section.
inline constexpr const char* matrixV5Label =
    "V5 Concentration table  |de|V5 Konzentrationstabelle  |fr|V5 Tableau de concentration  |it|V5 Tabella di conc.";
inline constexpr const char* matrixV7Label = u8"V7   Check  |de|V7   Check  |fr|V7   Contrôle  |it|V7   Verifica"_l1;
inline constexpr const char* matrixV8Label = "V8   Alarm  |de|V8   Alarm  |fr|V8   Alarme  |it|V8   Allarmi";
// The current-input tabs and the tabs using the next label are separate rows. Both labels start
// with V9.
inline constexpr const char* matrixV9CurrentInputLabel =
    "V9 Current input  |de|V9 Stromeingang  |fr|V9 Entree courant  |it|V9 Corr. ingresso";
inline constexpr const char* matrixV9Label =
    "V9   Service/Simulation  |de|V9   Service/Simulation  |fr|V9   Service/Simulation  |it|V9   Service/Simulazione";
// Used by the two VA tabs. Their lists hold the same four entries and differ only in which are
// read-only.
inline constexpr const char* matrixVALabel =
    "VA   User information  |de|VA   Benutzerinformation  |fr|VA   Info. utilisateur  |it|VA   Informazione utente";

// views, tables and identification tabs
inline constexpr MenuNode specialistViews_entries[] = {Entry(item::Tab_s_QZ_Std_Matrix), Entry(item::Tab_s_PA_Profil)};
// The maintenance table's two tabs. specialistViews_entries, just above, serves both the offline
// root menu and the specialist table, so those two menus list the same tabs.
inline constexpr MenuNode Table_Main_Maintenance_entries[] = {Entry(item::Tab_m_QZ_Std_Matrix), Entry(item::Tab_m_PA_Profil)};
// The specialist standard view: ten tabs in row order from v0 to vA, with v9_current_input just
// before v9 and no v4 tab.
inline constexpr MenuNode Tab_s_QZ_Std_Matrix_entries[] = {
    Entry(item::Tab_s_QZ_Device_Matrix_v0), Entry(item::Tab_s_QZ_Device_Matrix_v1), Entry(item::Tab_s_QZ_Device_Matrix_v3),
    Entry(item::Tab_s_QZ_Device_Matrix_v5), Entry(item::Tab_s_QZ_Device_Matrix_v6), Entry(item::Tab_s_QZ_Device_Matrix_v7),
    Entry(item::Tab_s_QZ_Device_Matrix_v8), Entry(item::Tab_s_QZ_Device_Matrix_v9_current_input), Entry(item::Tab_s_QZ_Device_Matrix_v9),
    Entry(item::Tab_s_QZ_Device_Matrix_vA)};
// The maintenance standard view: nine tabs. It includes v4 but not v6 or v9_current_input.
inline constexpr MenuNode Tab_m_QZ_Std_Matrix_entries[] = {
    Entry(item::Tab_m_QZ_Device_Matrix_v0), Entry(item::Tab_m_QZ_Device_Matrix_v1), Entry(item::Tab_m_QZ_Device_Matrix_v3),
    Entry(item::Tab_m_QZ_Device_Matrix_v4), Entry(item::Tab_m_QZ_Device_Matrix_v5), Entry(item::Tab_m_QZ_Device_Matrix_v7),
    Entry(item::Tab_m_QZ_Device_Matrix_v8), Entry(item::Tab_m_QZ_Device_Matrix_v9), Entry(item::Tab_m_QZ_Device_Matrix_vA)};
// One list shared by both profile views, Tab_s_PA_Profil and Tab_m_PA_Profil.
inline constexpr MenuNode profileView_entries[] = {Entry(item::Tab_s_ident), Entry(item::Tab_s_certificates)};
// Each ident tab lists the opunit tab and the device tab of its own set.
inline constexpr MenuNode Tab_s_ident_entries[] = {Entry(item::Tab_s_ident_opunit), Entry(item::Tab_s_ident_device)};
inline constexpr MenuNode Tab_m_ident_entries[] = {Entry(item::Tab_m_ident_opunit), Entry(item::Tab_m_ident_device)};

// identification, certificates and channel tabs
inline constexpr MenuNode identOpunit_list[] = {Entry(item::phys_tag_desc), Entry(item::phys_descriptor), Entry(item::phys_message)};
// withMarks first confirms that phys_tag_desc is an Entry of the list; a missing name stops
// compilation. Then marked() with Kind::Only returns whether each entry is listed, so only
// phys_tag_desc is read-only here. The specialist tab takes identOpunit_list as written, where no
// entry is read-only.
inline constexpr auto Tab_m_ident_opunit_entries = withMarks(identOpunit_list, readOnlyOnly({item::phys_tag_desc}));
// Seven entries, written once for both device tabs.
inline constexpr MenuNode identDevice_list[] = {
    Entry(item::phys_manufacturer_id), Entry(item::phys_device_id), Entry(item::phys_serial_num), Entry(item::phys_software_rev),
    Entry(item::phys_hardware_rev), Entry(item::phys_install_date), Entry(item::phys_st_rev)};
// Of the seven entries, only phys_install_date is read-only in the maintenance tab; the other six
// stay unmarked.
inline constexpr auto Tab_m_ident_device_entries = withMarks(identDevice_list, readOnlyOnly({item::phys_install_date}));
// A list of its own, so its one entry takes the mark directly through ReadOnly rather than through
// withMarks.
inline constexpr MenuNode Tab_s_certificates_entries[] = {ReadOnly(item::phys_device_certification)};
// Two plain entries. The channel setup row puts access after its label.
inline constexpr MenuNode VEKGSD_channel_module_setup_entries[] = {
    Entry(item::VEKGSD_ChannelSetup01), Entry(item::VEKGSD_ChannelSetup02)};

// matrix tabs, one list per matrix row
inline constexpr MenuNode matrixV0_list[] = {
    Entry(item::manu_meas_value_main), Entry(item::manu_meas_value_temperature), Entry(item::manu_mode),
    Entry(item::manu_unit_display_concentration), Entry(item::manu_format_display), Entry(item::manu_unit_display_conductivity),
    Entry(item::manu_damping_measure_value), Entry(item::manu_analog_value)};
// allReadOnly has an empty item list, so the name check in withMarks tests nothing and every Entry
// is marked. All eight entries are read-only in the maintenance tab. In the specialist tab, which
// uses matrixV0_list as written, none is.
inline constexpr auto Tab_m_QZ_Device_Matrix_v0_entries = withMarks(matrixV0_list, allReadOnly);

// Nine entries, marked differently by each of the two tabs below.
inline constexpr MenuNode matrixV1_list[] = {
    Entry(item::manu_measurement_temperature), Entry(item::manu_temperature_compensation), Entry(item::manu_alpha_value),
    Entry(item::manu_meas_value_temp_ref), Entry(item::manu_meas_value_temp_process), Entry(item::manu_cell_constant),
    Entry(item::manu_factor_installation), Entry(item::manu_temperature_process_entry), Entry(item::manu_temperature_offset)};
// For the specialist, only the last two entries are read-only; the other seven stay unmarked.
inline constexpr auto Tab_s_QZ_Device_Matrix_v1_entries =
    withMarks(matrixV1_list, readOnlyOnly({item::manu_temperature_process_entry, item::manu_temperature_offset}));
// Kind::AllBut returns the opposite of "listed": false for manu_factor_installation and true for
// the other eight. So the maintenance tab marks eight of the nine entries.
inline constexpr auto Tab_m_QZ_Device_Matrix_v1_entries = withMarks(matrixV1_list, readOnlyAllBut({item::manu_factor_installation}));

// The relay list of rows V3 and V4: the relay's selection, then its settings.
inline constexpr MenuNode relaySelection_list[] = {
    Entry(item::manu_relay_select_relay), Entry(item::manu_relay_function), Entry(item::manu_relay_enabled)};
// Thirty entries. In relay_list they follow the three selection entries; on their own, they form
// both V4 tabs.
inline constexpr MenuNode relaySettings_list[] = {
    Entry(item::manu_relay_pv_switch_on), Entry(item::manu_relay_temp_switch_on), Entry(item::manu_relay_pv_switch_off),
    Entry(item::manu_relay_temp_switch_off), Entry(item::manu_relay_switch_on_delay), Entry(item::manu_relay_switch_off_delay),
    Entry(item::manu_relay_pv_alarm_threshold), Entry(item::manu_relay_temp_alarm_threshold), Entry(item::manu_relay_limit_switch_state),
    Entry(item::manu_relay_PID_nominal_value), Entry(item::manu_relay_PID_Kp), Entry(item::manu_relay_PID_Tn), Entry(item::manu_relay_PID_Tv),
    Entry(item::manu_relay_PID_charac), Entry(item::manu_relay_PID_mode), Entry(item::manu_relay_PID_pulse_period),
    Entry(item::manu_relay_PID_switch_on_min), Entry(item::manu_relay_PID_pulse_freq), Entry(item::manu_relay_PID_basic_load),
    Entry(item::manu_relay_timer_clean_time), Entry(item::manu_relay_timer_pause_time), Entry(item::manu_relay_timer_pause_time_min),
    Entry(item::manu_relay_clean_start_pulse), Entry(item::manu_relay_clean_start_time), Entry(item::manu_relay_clean_time),
    Entry(item::manu_relay_clean_after_time), Entry(item::manu_relay_clean_cycles), Entry(item::manu_relay_clean_time_pause),
    Entry(item::manu_relay_clean_time_pause_min), Entry(item::manu_relay_clean_economy)};
// A std::array of 33 nodes built while compiling. A row's span can point into it just as into a
// plain array.
inline constexpr auto relay_list = joined(relaySelection_list, relaySettings_list);
// The specialist V3 tab holds the selection and all settings: 33 entries, all read-only.
inline constexpr auto Tab_s_QZ_Device_Matrix_v3_entries = withMarks(relay_list, allReadOnly);
// The maintenance V3 tab holds only the three selection entries, all read-only. The settings reach
// the maintenance tabs through matrixV4_entries.
inline constexpr auto Tab_m_QZ_Device_Matrix_v3_entries = withMarks(relaySelection_list, allReadOnly);
// One marked list serves both V4 rows, so the specialist and maintenance V4 tabs show the same 30
// read-only entries.
inline constexpr auto matrixV4_entries = withMarks(relaySettings_list, allReadOnly);

// Nine entries, marked once below for both V5 tabs.
inline constexpr MenuNode matrixV5_list[] = {
    Entry(item::manu_conc_tab_material), Entry(item::manu_conc_tab_edit), Entry(item::manu_conc_tab_option),
    Entry(item::manu_conc_tab_point_number), Entry(item::manu_conc_tab_point_select), Entry(item::manu_conc_tab_conduct_org),
    Entry(item::manu_conc_tab_concentration), Entry(item::manu_conc_tab_temperature), Entry(item::manu_conc_tab_status)};
// As with V4, one list serves both V5 tabs, with every entry read-only.
inline constexpr auto matrixV5_entries = withMarks(matrixV5_list, allReadOnly);

// Six entries, used only by the specialist V6 tab.
inline constexpr MenuNode matrixV6_list[] = {
    Entry(item::manu_alpha_tab_option), Entry(item::manu_alpha_tab_point_number), Entry(item::manu_alpha_tab_point_select),
    Entry(item::manu_alpha_tab_temperature), Entry(item::manu_alpha_tab_temp_coeff), Entry(item::manu_alpha_tab_status)};
// All six entries are read-only. No maintenance row uses this list.
inline constexpr auto Tab_s_QZ_Device_Matrix_v6_entries = withMarks(matrixV6_list, allReadOnly);

// Eight entries. The specialist V7 row takes them as written, all unmarked.
inline constexpr MenuNode matrixV7_list[] = {
    Entry(item::manu_check_threshold_enabled), Entry(item::manu_check_error_delay), Entry(item::manu_check_threshold_low),
    Entry(item::manu_check_threshold_high), Entry(item::manu_check_monitoring_enabled), Entry(item::manu_check_low_alarm_time_max),
    Entry(item::manu_check_high_alarm_time_max), Entry(item::manu_check_limit_value)};
// The maintenance V7 tab marks all eight entries.
inline constexpr auto Tab_m_QZ_Device_Matrix_v7_entries = withMarks(matrixV7_list, allReadOnly);

// Nine entries: phys_actual_error_code first, then eight manu_alarm entries.
inline constexpr MenuNode matrixV8_list[] = {
    Entry(item::phys_actual_error_code), Entry(item::manu_alarm_contact_type), Entry(item::manu_alarm_delay_unit), Entry(item::manu_alarm_delay),
    Entry(item::manu_alarm_error_code_select), Entry(item::manu_alarm_error_state), Entry(item::manu_alarm_contact_enabled),
    Entry(item::manu_alarm_cleaning_trigger), Entry(item::manu_alarm_enable_code)};
// Four names, as many as the FixedList<4> of ReadOnlyMarks is declared with. The first four
// entries and manu_alarm_enable_code stay unmarked, so five of the nine remain unmarked for the
// specialist.
inline constexpr auto Tab_s_QZ_Device_Matrix_v8_entries = withMarks(matrixV8_list,
    readOnlyOnly({item::manu_alarm_error_code_select, item::manu_alarm_error_state, item::manu_alarm_contact_enabled, item::manu_alarm_cleaning_trigger}));
// The maintenance V8 tab marks all nine entries.
inline constexpr auto Tab_m_QZ_Device_Matrix_v8_entries = withMarks(matrixV8_list, allReadOnly);

// Seven entries. The specialist current-input row takes them as written, all unmarked.
inline constexpr MenuNode matrixV9CurrentInput_list[] = {
    Entry(item::manu_current_control_stop), Entry(item::manu_current_switch_off_delay), Entry(item::manu_current_switch_on_delay),
    Entry(item::manu_current_switch_off_value), Entry(item::manu_current_switch_off_direction), Entry(item::manu_current_PID_influence),
    Entry(item::manu_current_k_influence)};
// The maintenance current-input tab marks all seven entries.
inline constexpr auto Tab_m_QZ_Device_Matrix_v9_current_input_entries = withMarks(matrixV9CurrentInput_list, allReadOnly);

// Five entries, marked differently by each of the two V9 tabs below.
inline constexpr MenuNode matrixV9_list[] = {
    Entry(item::manu_hold_configuration), Entry(item::manu_hold_time), Entry(item::manu_s_version_enabled),
    Entry(item::manu_cleaning_function_enabled), Entry(item::manu_reset_device)};
// For the specialist, the last three entries are read-only; manu_hold_configuration and
// manu_hold_time stay unmarked.
inline constexpr auto Tab_s_QZ_Device_Matrix_v9_entries =
    withMarks(matrixV9_list, readOnlyOnly({item::manu_s_version_enabled, item::manu_cleaning_function_enabled, item::manu_reset_device}));
// The maintenance V9 tab marks all five entries.
inline constexpr auto Tab_m_QZ_Device_Matrix_v9_entries = withMarks(matrixV9_list, allReadOnly);

// Four entries, marked differently by each of the two VA tabs below.
inline constexpr MenuNode matrixVA_list[] = {
    Entry(item::phys_tag_desc), Entry(item::phys_device_bus_address), Entry(item::manu_SW_version), Entry(item::manu_serial_num)};
// For the specialist, only phys_tag_desc stays unmarked; the other three are read-only.
inline constexpr auto Tab_s_QZ_Device_Matrix_vA_entries =
    withMarks(matrixVA_list, readOnlyOnly({item::phys_device_bus_address, item::manu_SW_version, item::manu_serial_num}));
// The maintenance VA tab marks all four entries.
inline constexpr auto Tab_m_QZ_Device_Matrix_vA_entries = withMarks(matrixVA_list, allReadOnly);

// No row here sets help or an action list, so fillMenu makes no help call and sets none of the
// lists. No entry list holds an If or Select. The specialist rows for v0, v7, v9_current_input,
// ident_opunit and ident_device take a plain list as written, so none of their entries is
// read-only. Each entries span points at a namespace-scope inline constexpr list, which lasts as
// long as the program.
inline constexpr MenuRow offlineTabMenus[] = {
    // views, tables and identification tabs
    {.id = item::DTM_offline_root_menu, .access = accessOffline, .accessAt = AccessAt::BeforeLabels, .label = "Offline", .entries = specialistViews_entries},
    {.id = item::Table_Main_Specialist, .access = accessOffline, .accessAt = AccessAt::AfterLabels, .label = tableMainLabel, .entries = specialistViews_entries},
    {.id = item::Table_Main_Maintenance, .access = accessOffline, .accessAt = AccessAt::AfterLabels, .label = tableMainLabel, .entries = Table_Main_Maintenance_entries},
    {.id = item::Tab_s_QZ_Std_Matrix, .access = accessOffline, .accessAt = AccessAt::AfterLabels, .label = standardViewLabel, .entries = Tab_s_QZ_Std_Matrix_entries},
    {.id = item::Tab_m_QZ_Std_Matrix, .access = accessOffline, .accessAt = AccessAt::AfterLabels, .label = standardViewLabel, .entries = Tab_m_QZ_Std_Matrix_entries},
    {.id = item::Tab_s_PA_Profil, .access = accessOffline, .accessAt = AccessAt::AfterLabels, .label = profileViewLabel, .entries = profileView_entries},
    {.id = item::Tab_m_PA_Profil, .access = accessOffline, .accessAt = AccessAt::AfterLabels, .label = profileViewLabel, .entries = profileView_entries},
    {.id = item::Tab_s_ident, .access = accessOffline, .accessAt = AccessAt::BeforeLabels, .label = identLabel, .entries = Tab_s_ident_entries},
    {.id = item::Tab_m_ident, .access = accessOffline, .accessAt = AccessAt::BeforeLabels, .label = identLabel, .entries = Tab_m_ident_entries},
    // identification, certificates and channel tabs
    {.id = item::Tab_s_ident_opunit, .access = accessOffline, .accessAt = AccessAt::BeforeLabels, .label = identOpunitLabel, .entries = identOpunit_list},
    {.id = item::Tab_m_ident_opunit, .access = accessOffline, .accessAt = AccessAt::BeforeLabels, .label = identOpunitLabel, .entries = Tab_m_ident_opunit_entries},
    {.id = item::Tab_s_ident_device, .access = accessOffline, .accessAt = AccessAt::BeforeLabels, .label = identDeviceLabel, .entries = identDevice_list},
    {.id = item::Tab_m_ident_device, .access = accessOffline, .accessAt = AccessAt::BeforeLabels, .label = identDeviceLabel, .entries = Tab_m_ident_device_entries},
    {.id = item::Tab_s_certificates, .access = accessOffline, .accessAt = AccessAt::BeforeLabels, .label = "Certificates and Approvals  |de|Zertifikate und Zulassungen  |fr|Certificats et homologations  |it|Certificati e omologazioni  |es|Certificados y homologaciones", .entries = Tab_s_certificates_entries},
    {.id = item::VEKGSD_channel_module_setup, .access = accessOffline, .accessAt = AccessAt::AfterLabels, .label = "Channel Module Setup", .entries = VEKGSD_channel_module_setup_entries},
    // matrix tabs
    {.id = item::Tab_s_QZ_Device_Matrix_v0, .access = accessOffline, .accessAt = AccessAt::AfterLabels, .label = matrixV0Label, .entries = matrixV0_list},
    {.id = item::Tab_m_QZ_Device_Matrix_v0, .access = accessOffline, .accessAt = AccessAt::AfterLabels, .label = matrixV0Label, .entries = Tab_m_QZ_Device_Matrix_v0_entries},
    {.id = item::Tab_s_QZ_Device_Matrix_v1, .access = accessOffline, .accessAt = AccessAt::AfterLabels, .label = matrixV1Label, .entries = Tab_s_QZ_Device_Matrix_v1_entries},
    {.id = item::Tab_m_QZ_Device_Matrix_v1, .access = accessOffline, .accessAt = AccessAt::AfterLabels, .label = matrixV1Label, .entries = Tab_m_QZ_Device_Matrix_v1_entries},
    {.id = item::Tab_s_QZ_Device_Matrix_v3, .access = accessOffline, .accessAt = AccessAt::AfterLabels, .label = "V3 Contact output  |de|V3 Kontakt Ausgang  |fr|V3 Sortie contact  |it|V3 Uscita contatti", .entries = Tab_s_QZ_Device_Matrix_v3_entries},
    {.id = item::Tab_m_QZ_Device_Matrix_v3, .access = accessOffline, .accessAt = AccessAt::AfterLabels, .label = "V3 Contact output 1  |de|V3 Kontakt Ausgang 1  |fr|V3 Sortie contact 1  |it|V3 Uscita contatti 1", .entries = Tab_m_QZ_Device_Matrix_v3_entries},
    {.id = item::Tab_s_QZ_Device_Matrix_v4, .access = accessOffline, .accessAt = AccessAt::AfterLabels, .label = matrixV4Label, .entries = matrixV4_entries},
    {.id = item::Tab_m_QZ_Device_Matrix_v4, .access = accessOffline, .accessAt = AccessAt::AfterLabels, .label = matrixV4Label, .entries = matrixV4_entries},
    {.id = item::Tab_s_QZ_Device_Matrix_v5, .access = accessOffline, .accessAt = AccessAt::AfterLabels, .label = matrixV5Label, .entries = matrixV5_entries},
    {.id = item::Tab_m_QZ_Device_Matrix_v5, .access = accessOffline, .accessAt = AccessAt::AfterLabels, .label = matrixV5Label, .entries = matrixV5_entries},
    {.id = item::Tab_s_QZ_Device_Matrix_v6, .access = accessOffline, .accessAt = AccessAt::AfterLabels, .label = "V6 Alpha table  |de|V6 Alpha-Tabelle  |fr|V6 Tableau val alpha  |it|V6 Tabella di alfa", .entries = Tab_s_QZ_Device_Matrix_v6_entries},
    {.id = item::Tab_s_QZ_Device_Matrix_v7, .access = accessOffline, .accessAt = AccessAt::AfterLabels, .label = matrixV7Label, .entries = matrixV7_list},
    {.id = item::Tab_m_QZ_Device_Matrix_v7, .access = accessOffline, .accessAt = AccessAt::AfterLabels, .label = matrixV7Label, .entries = Tab_m_QZ_Device_Matrix_v7_entries},
    {.id = item::Tab_s_QZ_Device_Matrix_v8, .access = accessOffline, .accessAt = AccessAt::AfterLabels, .label = matrixV8Label, .entries = Tab_s_QZ_Device_Matrix_v8_entries},
    {.id = item::Tab_m_QZ_Device_Matrix_v8, .access = accessOffline, .accessAt = AccessAt::AfterLabels, .label = matrixV8Label, .entries = Tab_m_QZ_Device_Matrix_v8_entries},
    {.id = item::Tab_s_QZ_Device_Matrix_v9_current_input, .access = accessOffline, .accessAt = AccessAt::AfterLabels, .label = matrixV9CurrentInputLabel, .entries = matrixV9CurrentInput_list},
    {.id = item::Tab_m_QZ_Device_Matrix_v9_current_input, .access = accessOffline, .accessAt = AccessAt::AfterLabels, .label = matrixV9CurrentInputLabel, .entries = Tab_m_QZ_Device_Matrix_v9_current_input_entries},
    {.id = item::Tab_s_QZ_Device_Matrix_v9, .access = accessOffline, .accessAt = AccessAt::AfterLabels, .label = matrixV9Label, .entries = Tab_s_QZ_Device_Matrix_v9_entries},
    {.id = item::Tab_m_QZ_Device_Matrix_v9, .access = accessOffline, .accessAt = AccessAt::AfterLabels, .label = matrixV9Label, .entries = Tab_m_QZ_Device_Matrix_v9_entries},
    {.id = item::Tab_s_QZ_Device_Matrix_vA, .access = accessOffline, .accessAt = AccessAt::AfterLabels, .label = matrixVALabel, .entries = Tab_s_QZ_Device_Matrix_vA_entries},
    {.id = item::Tab_m_QZ_Device_Matrix_vA, .access = accessOffline, .accessAt = AccessAt::AfterLabels, .label = matrixVALabel, .entries = Tab_m_QZ_Device_Matrix_vA_entries},
};

}  // namespace menus
