// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/csv_field.h"

namespace dacilo {

QString csvField(const QString& text) {
    // A cell that a spreadsheet would run as a formula is kept as text: a quote in front
    // of it, and the field quoted, as the OWASP guidance on CSV injection says.
    static const QString formulaStart = QStringLiteral("=+-@\t\r");
    if (!text.isEmpty() && formulaStart.contains(text.front())) {
        QString quoted = QLatin1Char('\'') + text;
        quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        return QLatin1Char('"') + quoted + QLatin1Char('"');
    }
    for (QChar c : text) {
        if (c == QLatin1Char(',') || c == QLatin1Char('"') || c == QLatin1Char('\r') ||
            c == QLatin1Char('\n')) {
            QString quoted = text;
            quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
            return QLatin1Char('"') + quoted + QLatin1Char('"');
        }
    }
    return text;
}

} // namespace dacilo
