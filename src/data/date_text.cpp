#include "data/date_text.h"

namespace dacilo {

QString dateText(const QDate& date, const QLocale& locale) {
    QString text;
    if (locale.language() == QLocale::C) {
        text = date.toString(QStringLiteral("M/d/yy"));
    } else {
        text = locale.toString(date, QLocale::ShortFormat);
    }
    return text.left(10);
}

QString todayText() {
    return dateText(QDate::currentDate(), QLocale::system());
}

} // namespace dacilo
