#include "data/date_text.h"

#include <gtest/gtest.h>

using namespace dacilo;

TEST(DateText, LocaleShortFormatCutToTenCharacters) {
    const QDate day(2026, 3, 7);
    EXPECT_EQ(dateText(day, QLocale::c()), QStringLiteral("3/7/26"));
    EXPECT_EQ(dateText(day, QLocale(QLocale::Portuguese, QLocale::Brazil)),
              QStringLiteral("07/03/2026"));
    EXPECT_LE(dateText(QDate(2026, 12, 23), QLocale(QLocale::German, QLocale::Germany)).size(), 10);
}
