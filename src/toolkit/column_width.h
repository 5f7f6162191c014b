// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QString>

namespace dacilo {

// A grid column's width: its design width, widened where needed so that the widest text
// it holds (a date in the user's format, say) shows whole.
int columnWidthFor(const QFont& font, const QString& widest, int designWidth);

// The widest date text the data files hold in the user's format.
QString widestDateText();

} // namespace dacilo
