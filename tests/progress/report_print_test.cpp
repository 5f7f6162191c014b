// SPDX-License-Identifier: GPL-3.0-or-later
#include "progress/report_print.h"
#include "toolkit/text_printer.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <vector>

using namespace dacilo;

// Prints reports of ten, two and no lines to a PDF and reads back the printer's record, which must
// hold each line's text unchanged and its point size by position: the first at 8, the next three
// at 24, the rest at 14.
TEST(ReportPrint, FirstLineAtEightPointsThenThreeAtTwentyFourThenFourteen) {
    QTemporaryDir dir;
    const struct {
        int lines;
        std::vector<int> sizes;
    } cases[] = {
        {10, {8, 24, 24, 24, 14, 14, 14, 14, 14, 14}},
        {2, {8, 24}},
        {0, {}},
    };
    for (const auto& c : cases) {
        QStringList lines;
        for (int i = 0; i < c.lines; ++i) {
            lines << (i % 3 == 1 ? QString() : QStringLiteral("line %1").arg(i));
        }
        auto printer = TextPrinter::toPdf(dir.filePath(QStringLiteral("r.pdf")));
        printReport(*printer, lines, QStringLiteral("Courier New"));
        printer->end();
        std::vector<int> sizes;
        QStringList printed;
        for (const PrintedLine& l : printer->record().lines) {
            sizes.push_back(l.pointSize);
            printed << l.text;
        }
        EXPECT_EQ(sizes, c.sizes) << c.lines << " lines";
        EXPECT_EQ(printed, lines);
    }
}
