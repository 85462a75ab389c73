// Read/write handling of a variable, shared by the scalar and the enumerated
// routines, and the write lock: write handling granted only while item 275
// manu_alarm_enable_code holds the lock code.
#pragma once

#include "items/kit/item_context.h"
#include "items/kit/variable_resets.h"

// The code that opens the write lock, compared as an int value.
inline constexpr int lockCode = 47;

// True when item 275, read now, equals the int 47.
inline bool writeLockOpen(ItemContext& ctx) {
    return ctx.read(item::manu_alarm_enable_code) == CDDCommonVariant(lockCode);
}

// A row's help that marks the help as the label's text (compared by address).
inline constexpr char helpIsLabel[] = "";

// A row's handling word. Rule: the row's condition in place of the lock test.
enum class Handling { None, Read, Write, ReadWrite, WriteLock, Rule };

// A condition written as code; the lock test, where it joins one, is its last
// operand.
using HandlingRule = bool (*)(ItemContext& ctx);

// Puts the handling the word gives: none makes no call at all; the others
// reset first. A lock or rule that holds gives write then read, else read.
inline void applyHandling(ItemContext& ctx, CDDVariable& variable, Handling handling, HandlingRule rule = nullptr) {
    if (handling == Handling::None) return;
    resetVariableHandling(variable);
    switch (handling) {
        case Handling::Read: variable.putHandling(handlingRead, true); return;
        case Handling::Write: variable.putHandling(handlingWrite, true); return;
        case Handling::ReadWrite:
            variable.putHandling(handlingRead, true);
            variable.putHandling(handlingWrite, true);
            return;
        case Handling::WriteLock:
        case Handling::Rule: {
            bool writable = handling == Handling::WriteLock ? writeLockOpen(ctx) : rule != nullptr && rule(ctx);
            if (writable) variable.putHandling(handlingWrite, true);
            variable.putHandling(handlingRead, true);
            return;
        }
        case Handling::None: return;
    }
}
