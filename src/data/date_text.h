#pragma once

#include <QDate>
#include <QLocale>
#include <QString>

namespace dacilo {

// A date in the locale's short date format ("M/d/yy" under the C/POSIX locale),
// kept to its first 10 characters.
QString dateText(const QDate& date, const QLocale& locale);
// Today in the user's locale.
QString todayText();

} // namespace dacilo
