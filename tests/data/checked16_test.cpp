// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/checked16.h"

#include <gtest/gtest.h>
#include <limits>

using namespace dacilo;

namespace {
// Checks the 16-bit arithmetic helpers at both ends of their ranges. failureOf runs a call and
// turns a thrown ArithmeticError into its message, so a call that succeeds gives an empty string
// and an exception of another type still reaches the test framework.
template <class F> QString failureOf(F&& f) {
    try {
        f();
    } catch (const ArithmeticError& e) {
        return e.message();
    }
    return {};
}
} // namespace

TEST(Checked16, SumsStopAtTheEdgeOfTheirRange) {
    EXPECT_EQ(addU16(65534, 1), 65535);
    EXPECT_EQ(failureOf([] { addU16(65535, 1); }), QStringLiteral("Integer overflow"));
    EXPECT_EQ(addI16(-32768, 32767), -1);
    EXPECT_EQ(failureOf([] { addI16(32767, 1); }), QStringLiteral("Integer overflow"));
    EXPECT_EQ(failureOf([] { addI16(-32768, -1); }), QStringLiteral("Integer overflow"));
}

TEST(Checked16, NarrowingChecksTheRange) {
    EXPECT_EQ(toI16(32767), 32767);
    EXPECT_EQ(failureOf([] { toI16(32768); }), QStringLiteral("Range check error"));
    EXPECT_EQ(toU16(65535), 65535);
    EXPECT_EQ(failureOf([] { toU16(-1); }), QStringLiteral("Range check error"));
    EXPECT_EQ(truncToI16(59.99), 59);
    // Truncation goes toward zero, so -0.5 gives 0 where rounding down would give -1.
    EXPECT_EQ(truncToI16(-0.5), 0);
    EXPECT_EQ(failureOf([] { truncToI16(std::numeric_limits<double>::infinity()); }),
              QStringLiteral("Range check error"));
}
