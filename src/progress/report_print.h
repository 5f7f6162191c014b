// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

namespace dacilo {

class TextPrinter;

// Prints every line in order in the given font, bold and black, at its size.
void printReport(TextPrinter& printer, const QStringList& lines, const QString& fontFamily);

} // namespace dacilo
