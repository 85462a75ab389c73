#include "support/dd_model.h"

void CDDType::setRange(Ranges& ranges, int range, const CDDCommonVariant& value) {
    for (auto& entry : ranges) {
        if (entry.first == range) {
            entry.second = value;
            return;
        }
    }
    ranges.emplace_back(range, value);
}

void CDDVariable::putHandling(enumDDHandling flag, bool on) {
    (flag == handlingRead ? read_ : write_) = on;
    // Handling is commonly cleared (both flags) and then granted (one or
    // both): room for four puts at the first.
    if (handlingPuts_.capacity() == 0) handlingPuts_.reserve(4);
    handlingPuts_.emplace_back(flag, on);
}
