// The procedures of the device's methods, one function each, grouped as the
// device description groups them. Each runs inside runMethod's frame.
#pragma once

#include "items/methods/method_run.h"

namespace methods {

// Communication-error filter (comm_error_procedures.cpp).
void commErrorIgnoreAllErrors(MethodRun& run);
void commErrorCheckAllErrors(MethodRun& run);
void commErrorDefaultHandling(MethodRun& run);

}  // namespace methods
