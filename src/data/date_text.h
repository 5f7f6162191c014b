// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QLocale>
#include <QString>

namespace dacilo {

// A date in the locale's short date format ("M/d/yy" under the C/POSIX locale), whole.
QString shortDateText(const QDate& date, const QLocale& locale);
// The same, kept to its first 10 characters, as the records hold it.
QString dateText(const QDate& date, const QLocale& locale);
// Today in the user's locale.
QString todayText();
// Today in the user's locale, whole, for what is only shown.
QString todayShortDateText();

} // namespace dacilo
