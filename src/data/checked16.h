// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "data/errors.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace dacilo {

// 16-bit arithmetic of the practice values. Sums that leave the type's range raise
// "Integer overflow"; a value stored into a narrower type raises "Range check error".

inline std::uint16_t addU16(std::uint16_t a, std::uint16_t b) {
    const std::uint32_t sum = std::uint32_t(a) + b;
    if (sum > 0xFFFF) {
        throw ArithmeticError::integerOverflow();
    }
    return static_cast<std::uint16_t>(sum);
}

inline std::int16_t addI16(std::int16_t a, std::int16_t b) {
    const std::int32_t sum = std::int32_t(a) + b;
    if (sum < -32768 || sum > 32767) {
        throw ArithmeticError::integerOverflow();
    }
    return static_cast<std::int16_t>(sum);
}

inline std::int16_t toI16(long long v) {
    if (v < std::numeric_limits<std::int16_t>::min() ||
        v > std::numeric_limits<std::int16_t>::max()) {
        throw ArithmeticError::rangeCheck();
    }
    return static_cast<std::int16_t>(v);
}

inline std::uint16_t toU16(long long v) {
    if (v < 0 || v > 0xFFFF) {
        throw ArithmeticError::rangeCheck();
    }
    return static_cast<std::uint16_t>(v);
}

// Truncation toward zero of a floating value into 16 signed bits.
inline std::int16_t truncToI16(double v) {
    if (!std::isfinite(v)) {
        throw ArithmeticError::rangeCheck();
    }
    return toI16(static_cast<long long>(std::trunc(v)));
}

} // namespace dacilo
