// SPDX-License-Identifier: GPL-3.0-or-later
#include "progress/report_print.h"

#include "progress/report.h"
#include "toolkit/text_printer.h"

namespace dacilo {

void printReport(TextPrinter& printer, const QStringList& lines, const QString& fontFamily) {
    for (int i = 0; i < lines.size(); ++i) {
        if (i == 0) {
            printer.setFont(fontFamily, reportPointSize(0), true, Qt::black);
        } else if (reportPointSize(i) != reportPointSize(i - 1)) {
            // With the sizes of reportPointSize this runs at indexes 1 (8 to 24) and 4 (24 to 14).
            printer.setPointSize(reportPointSize(i));
        }
        printer.printLine(lines[i]);
    }
}

} // namespace dacilo
