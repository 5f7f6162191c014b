// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/date_text.h"

#include <gtest/gtest.h>

using namespace dacilo;

// Checks short dates in named locales, both cut to ten characters by dateText and whole from
// shortDateText.
TEST(DateText, LocaleShortFormatCutToTenCharacters) {
    const QDate day(2026, 3, 7);
    EXPECT_EQ(dateText(day, QLocale::c()), QStringLiteral("3/7/26"));
    // The Brazilian form is exactly ten characters long, so the cut leaves it whole.
    EXPECT_EQ(dateText(day, QLocale(QLocale::Portuguese, QLocale::Brazil)),
              QStringLiteral("07/03/2026"));
    EXPECT_LE(dateText(QDate(2026, 12, 23), QLocale(QLocale::German, QLocale::Germany)).size(), 10);
}

TEST(DateText, ShownDatesAreWholeAndOnlyRecordedOnesAreCut) {
    // Hungarian writes its short dates as "2026. 12. 23." (13 characters).
    const QLocale hungarian(QLocale::Hungarian, QLocale::Hungary);
    const QDate day(2026, 12, 23);
    const QString whole = shortDateText(day, hungarian);
    // The premise of the next checks: with ten characters or fewer, the cut and the whole text
    // would be the same.
    ASSERT_GT(whole.size(), 10);
    EXPECT_TRUE(whole.startsWith(QStringLiteral("2026"))) << whole.toStdString();
    EXPECT_EQ(dateText(day, hungarian), whole.left(10));
    EXPECT_EQ(shortDateText(day, QLocale::c()), QStringLiteral("12/23/26"));
    EXPECT_EQ(todayShortDateText(), shortDateText(QDate::currentDate(), QLocale::system()));
}
