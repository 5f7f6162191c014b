// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/cp1252.h"

#include <gtest/gtest.h>

using namespace dacilo;

// Checks the conversion between QString and Windows-1252 bytes in both directions, and what
// becomes of characters the code page lacks.
TEST(Cp1252, PortugueseLettersAreSingleBytes) {
    const QString text = QStringLiteral("ÇçÃãÕõÁáÉéÍíÓóÚúÂâÊêÔôÀà€");
    const std::string bytes = toCp1252(text);
    ASSERT_EQ(bytes.size(), std::size_t(text.size()));
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0xC7);
    EXPECT_EQ(static_cast<unsigned char>(bytes.back()), 0x80);
    EXPECT_EQ(fromCp1252(bytes), text);
}

TEST(Cp1252, EveryByteSurvivesARoundTrip) {
    // The bytes Windows-1252 leaves undefined, such as 0x81 and 0x9D, must also decode to distinct
    // characters that encode back, or the comparison fails.
    std::string all;
    for (int b = 0; b < 256; ++b) {
        all.push_back(char(b));
    }
    EXPECT_EQ(toCp1252(fromCp1252(all)), all);
}

TEST(Cp1252, CharactersOutsideTheCodePage) {
    EXPECT_TRUE(isCp1252(QStringLiteral("Ação é 100%!")));
    EXPECT_FALSE(isCp1252(QStringLiteral("Ω")));
    EXPECT_FALSE(isCp1252(QString::fromUtf8("\xF0\x9F\x98\x80"))); // an emoji
    EXPECT_EQ(toCp1252(QStringLiteral("aΩb")), "a?b");
}
