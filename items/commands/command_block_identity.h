// The physical block's identity reads and header parameters, relative indexes
// 0 to 11. Several commands lay different variables over one index: the
// identity reads take the manufacturer, device and software revision into the
// identity variables; the header read at index 0 takes the profile revision
// alone and fills the other positions with filler variables of the same
// widths; the numeric software revision reads the 16 revision bytes as six
// single bytes and a 10-byte rest.
#pragma once

#include "items/commands/command_row.h"

namespace commands {

// Index 0 is read by two twelve-variable commands. Both put the profile revision eighth, so the
// filler widths of the first must match the block header variables of the second position by
// position. Index 8 is read three ways: whole into two different variables, or split into seven.
// Indexes 6 and 7 split one index into three and four variables. The lists are prepared in the
// order shown. Each write row at indexes 2 to 5 reuses the variable of the read row before it.
inline constexpr CommandRow blockIdentityRows[] = {
    {.id = item::read_VEK_phys_device_man_id,  .operation = operationRead,  .addressing = physicalBlock, .index = 10, .items = {item::VEK_phys_device_man_id}},
    {.id = item::read_VEK_phys_device_id,      .operation = operationRead,  .addressing = physicalBlock, .index = 11, .items = {item::VEK_phys_device_id}},
    {.id = item::read_VEK_software_rev,        .operation = operationRead,  .addressing = physicalBlock, .index =  8, .items = {item::VEK_phys_software_rev}},
    {.id = item::read_VEK_profile_rev,         .operation = operationRead,  .addressing = physicalBlock, .index =  0, .items = {
        item::VEK_dummy_8bit, item::VEK_dummy_8bit, item::VEK_dummy_8bit, item::VEK_dummy_8bit,
        item::VEK_dummy_32bit, item::VEK_dummy_16bit, item::VEK_dummy_16bit, item::VEK_phys_profile_rev,
        item::VEK_dummy_8bit, item::VEK_dummy_16bit, item::VEK_dummy_16bit, item::VEK_dummy_8bit}},
    {.id = item::read_phys_software_rev_numeric, .operation = operationRead,  .addressing = physicalBlock, .index =  8, .items = {
        item::phys_software_rev_000, item::phys_software_rev_001, item::phys_software_rev_002,
        item::phys_software_rev_003, item::phys_software_rev_004, item::phys_software_rev_005,
        item::phys_software_rev_rest}},
    {.id = item::read_phys_blk,                  .operation = operationRead,  .addressing = physicalBlock, .index =  0, .items = {
        item::phys_blk_reserve, item::phys_blk_object, item::phys_blk_parent_class, item::phys_blk_class,
        item::phys_blk_dd_reference, item::phys_blk_dd_rev, item::phys_blk_profile, item::phys_blk_profile_rev,
        item::phys_blk_execution_time, item::phys_blk_highest_rel_offset, item::phys_blk_index_view_1,
        item::phys_blk_num_view_lists}},
    {.id = item::read_phys_st_rev,               .operation = operationRead,  .addressing = physicalBlock, .index =  1, .items = {item::phys_st_rev}},
    {.id = item::read_phys_tag_desc,             .operation = operationRead,  .addressing = physicalBlock, .index =  2, .items = {item::phys_tag_desc}},
    {.id = item::write_phys_tag_desc,            .operation = operationWrite, .addressing = physicalBlock, .index =  2, .items = {item::phys_tag_desc}},
    {.id = item::read_phys_strategy,             .operation = operationRead,  .addressing = physicalBlock, .index =  3, .items = {item::phys_strategy}},
    {.id = item::write_phys_strategy,            .operation = operationWrite, .addressing = physicalBlock, .index =  3, .items = {item::phys_strategy}},
    {.id = item::read_phys_alert_key,            .operation = operationRead,  .addressing = physicalBlock, .index =  4, .items = {item::phys_alert_key}},
    {.id = item::write_phys_alert_key,           .operation = operationWrite, .addressing = physicalBlock, .index =  4, .items = {item::phys_alert_key}},
    {.id = item::read_phys_target_mode,          .operation = operationRead,  .addressing = physicalBlock, .index =  5, .items = {item::phys_target_mode}},
    {.id = item::write_phys_target_mode,         .operation = operationWrite, .addressing = physicalBlock, .index =  5, .items = {item::phys_target_mode}},
    {.id = item::read_phys_mode,                 .operation = operationRead,  .addressing = physicalBlock, .index =  6, .items = {
        item::phys_actual_mode, item::phys_permitted_mode, item::phys_normal_mode}},
    {.id = item::read_phys_alarm,                .operation = operationRead,  .addressing = physicalBlock, .index =  7, .items = {
        item::phys_current_state_alarm_sum, item::phys_unacknowledged_state_alarm_sum,
        item::phys_unreported_state_alarm_sum, item::phys_disabled_state_alarm_sum}},
    {.id = item::read_phys_software_rev,         .operation = operationRead,  .addressing = physicalBlock, .index =  8, .items = {item::phys_software_rev}},
    {.id = item::read_phys_hardware_rev,         .operation = operationRead,  .addressing = physicalBlock, .index =  9, .items = {item::phys_hardware_rev}},
};

}  // namespace commands
