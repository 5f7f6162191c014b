// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/column_width.h"

#include "data/date_text.h"

#include <QFontMetrics>
#include <algorithm>

namespace dacilo {

int columnWidthFor(const QFont& font, const QString& widest, int designWidth) {
    // Room for the cell's margins and grid line on both sides of the text.
    constexpr int CellPadding = 12;
    return std::max(designWidth, QFontMetrics(font).horizontalAdvance(widest) + CellPadding);
}

QString widestDateText() {
    return dateText(QDate(2088, 12, 28), QLocale::system());
}

} // namespace dacilo
