// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/date_text.h"

#include "data/records.h"

namespace dacilo {

// Formats each date through shortDateText, so for the same date and locale the stored text is a
// prefix of the shown one; the C locale gets a fixed pattern, 5 March 2024 giving 3/5/24.
QString shortDateText(const QDate& date, const QLocale& locale) {
    if (locale.language() == QLocale::C) {
        return date.toString(QStringLiteral("M/d/yy"));
    }
    return locale.toString(date, QLocale::ShortFormat);
}

QString dateText(const QDate& date, const QLocale& locale) {
    return shortDateText(date, locale).left(DateCapacity);
}

QString todayText() {
    return dateText(QDate::currentDate(), QLocale::system());
}

QString todayShortDateText() {
    return shortDateText(QDate::currentDate(), QLocale::system());
}

} // namespace dacilo
