// The communication-error filter: three methods that set the host's 29
// local settings of how communication errors are handled, in one step each.
// They only write values: no command, no prompt, no abort check.
#include <iterator>

#include "items/methods/procedures.h"

namespace methods {

namespace {

// The 26 ranges of communication error codes, in ascending identifier order.
constexpr std::int32_t errorRanges[] = {
    item::CommError_0000_009F, item::CommError_00A0_00A0, item::CommError_00A1_00A1, item::CommError_00A2_00A2,
    item::CommError_00A3_00A7, item::CommError_00A8_00A8, item::CommError_00A9_00A9, item::CommError_00AA_00AF,
    item::CommError_00B0_00B0, item::CommError_00B1_00B1, item::CommError_00B2_00B2, item::CommError_00B3_00B3,
    item::CommError_00B4_00B4, item::CommError_00B5_00B5, item::CommError_00B6_00B6, item::CommError_00B7_00B7,
    item::CommError_00B8_00B8, item::CommError_00B9_00B9, item::CommError_00BA_00BF, item::CommError_00C0_00C0,
    item::CommError_00C1_00C1, item::CommError_00C2_00C2, item::CommError_00C3_00C3, item::CommError_00C4_00C7,
    item::CommError_00C8_00CF, item::CommError_00D0_00FF,
};
static_assert(std::size(errorRanges) == 26);

// A range's handling: its errors ignored, or checked.
constexpr std::int32_t ignore = 0;
constexpr std::int32_t check = 1;

// The ranges ignored by default: invalid index, invalid slot, state conflict
// and invalid parameter.
constexpr bool ignoredByDefault(std::int32_t range) {
    return range == item::CommError_00B0_00B0 || range == item::CommError_00B2_00B2 ||
           range == item::CommError_00B5_00B5 || range == item::CommError_00B8_00B8;
}

}  // namespace

void commErrorIgnoreAllErrors(MethodRun& run) {
    for (std::int32_t range : errorRanges) run.putIntValue(range, ignore);
}

void commErrorCheckAllErrors(MethodRun& run) {
    for (std::int32_t range : errorRanges) run.putIntValue(range, check);
}

void commErrorDefaultHandling(MethodRun& run) {
    run.assignIntValue(item::CommError_ShowIgnoredErrors, 1);
    run.assignIntValue(item::CommError_Delay_Read, 0);
    run.assignIntValue(item::CommError_Delay_Write, 0);
    for (std::int32_t range : errorRanges) run.putIntValue(range, ignoredByDefault(range) ? ignore : check);
}

}  // namespace methods
