// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace dacilo {

// One CSV field: quoted, with its quotes doubled, when it holds a comma, a quote or a
// line end. A field that starts as a spreadsheet formula would (=, +, -, @, tab, carriage
// return) gets a quote in front and is quoted, so that it stays text.
QString csvField(const QString& text);

} // namespace dacilo
