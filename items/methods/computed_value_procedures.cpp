// Computed values: the largest value the display format allows, as the PV
// upper limit, and the software revision's digits as a number.
#include <iterator>

#include "items/methods/procedures.h"

namespace methods {

namespace {

// The PV upper limit for each display format of the concentration mode
// (manu_format_display 0 to 3: three, two, one and no decimals).
constexpr float concentrationLimits[] = {9.999f, 99.99f, 999.9f, 9999.0f};
// The PV upper limit of the inductive mode, whatever the display format.
constexpr float inductiveLimit = 9999.0f;

// manu_mode
constexpr std::int32_t inductive = 0;
constexpr std::int32_t concentration = 1;

// The revision characters after the first, in their order.
constexpr std::int32_t revisionCharacters[] = {item::phys_software_rev_001, item::phys_software_rev_002,
                                               item::phys_software_rev_003, item::phys_software_rev_004,
                                               item::phys_software_rev_005};

}  // namespace

void methSetPvUpperLimit(MethodRun& run) {
    std::int32_t mode = run.getIntValue(item::manu_mode);
    if (mode == inductive) run.putFloatValue(item::pv_upper_limit, inductiveLimit);
    if (mode == concentration) {
        std::int32_t format = run.getIntValue(item::manu_format_display);
        if (format >= 0 && format < static_cast<std::int32_t>(std::size(concentrationLimits)))
            run.putFloatValue(item::pv_upper_limit, concentrationLimits[format]);
    }
}

// Each character is read afresh for each use: twice to test it, once more
// to take its digit.
void getNumericSoftwareRevision(MethodRun& run) {
    std::int32_t number = 0;
    run.sendReadCommand(item::read_phys_software_rev_numeric);
    for (std::int32_t character : revisionCharacters)
        if (run.getIntValue(character) >= '0' && run.getIntValue(character) < '9' + 1)
            number = wrap32(std::int64_t{number} * 10 + run.getIntValue(character) - '0');
    run.putIntValue(item::phys_software_rev_numeric, number);
}

}  // namespace methods
