// The physical block's identification, diagnosis, certification, security
// locking, factory reset, texts, diagnostic code, bus address and software
// number, relative indexes 10 to 54. The factory reset is written and never
// read; index 53 is read by two commands into two variables. Rows stand in
// command order, which is not index order (199 at index 54 comes before 200
// at index 53).
#pragma once

#include "items/commands/command_row.h"

namespace commands {

// Every row addresses the physical block and names exactly one variable. At indexes 17, 18, 30, 31
// and 32, the write row shares its index and variable with the read row just before it, so one
// variable travels in the reply of the read and in the request of the write. Indexes 10 and 11 are
// also read by the identity rows, into separate identity variables rather than these.
inline constexpr CommandRow blockDiagnosisRows[] = {
    {.id = item::read_phys_manufacturer_id,          .operation = operationRead,  .addressing = physicalBlock, .index = 10, .items = {item::phys_manufacturer_id}},
    {.id = item::read_phys_device_id,                .operation = operationRead,  .addressing = physicalBlock, .index = 11, .items = {item::phys_device_id}},
    {.id = item::read_phys_serial_num,               .operation = operationRead,  .addressing = physicalBlock, .index = 12, .items = {item::phys_serial_num}},
    {.id = item::read_phys_diagnosis,                .operation = operationRead,  .addressing = physicalBlock, .index = 13, .items = {item::phys_diagnosis}},
    {.id = item::read_phys_diagnosis_extension,      .operation = operationRead,  .addressing = physicalBlock, .index = 14, .items = {item::phys_diagnosis_extension}},
    {.id = item::read_phys_diagnosis_mask,           .operation = operationRead,  .addressing = physicalBlock, .index = 15, .items = {item::phys_diagnosis_mask}},
    {.id = item::read_phys_diagnosis_extension_mask, .operation = operationRead,  .addressing = physicalBlock, .index = 16, .items = {item::phys_diagnosis_extension_mask}},
    {.id = item::read_phys_device_certification,     .operation = operationRead,  .addressing = physicalBlock, .index = 17, .items = {item::phys_device_certification}},
    {.id = item::write_phys_device_certification,    .operation = operationWrite, .addressing = physicalBlock, .index = 17, .items = {item::phys_device_certification}},
    {.id = item::read_phys_security_locking,         .operation = operationRead,  .addressing = physicalBlock, .index = 18, .items = {item::phys_security_locking}},
    {.id = item::write_phys_security_locking,        .operation = operationWrite, .addressing = physicalBlock, .index = 18, .items = {item::phys_security_locking}},
    {.id = item::write_phys_factory_reset,           .operation = operationWrite, .addressing = physicalBlock, .index = 19, .items = {item::phys_factory_reset}},
    {.id = item::read_phys_descriptor,               .operation = operationRead,  .addressing = physicalBlock, .index = 30, .items = {item::phys_descriptor}},
    {.id = item::write_phys_descriptor,              .operation = operationWrite, .addressing = physicalBlock, .index = 30, .items = {item::phys_descriptor}},
    {.id = item::read_phys_message,                  .operation = operationRead,  .addressing = physicalBlock, .index = 31, .items = {item::phys_message}},
    {.id = item::write_phys_message,                 .operation = operationWrite, .addressing = physicalBlock, .index = 31, .items = {item::phys_message}},
    {.id = item::read_phys_install_date,             .operation = operationRead,  .addressing = physicalBlock, .index = 32, .items = {item::phys_install_date}},
    {.id = item::write_phys_install_date,            .operation = operationWrite, .addressing = physicalBlock, .index = 32, .items = {item::phys_install_date}},
    {.id = item::read_phys_actual_error_code,        .operation = operationRead,  .addressing = physicalBlock, .index = 48, .items = {item::phys_actual_error_code}},
    {.id = item::read_phys_device_bus_address,       .operation = operationRead,  .addressing = physicalBlock, .index = 53, .items = {item::phys_device_bus_address}},
    {.id = item::read_phys_device_software_number,   .operation = operationRead,  .addressing = physicalBlock, .index = 54, .items = {item::phys_device_software_number}},
    {.id = item::read_phys_bus_address,              .operation = operationRead,  .addressing = physicalBlock, .index = 53, .items = {item::phys_bus_address}},
};

}  // namespace commands
