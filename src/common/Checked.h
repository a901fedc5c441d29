#pragma once
// Checked number conversions: a value that does not fit its target type is brought to the
// nearest value that does, never wrapped, so a total or a read value cannot turn negative.
#include <climits>

// v brought into the range of int.
constexpr int Saturate(long long v) {
    return v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : static_cast<int>(v);
}
