// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/errors.h"
#include "toolkit/text_printer.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace dacilo;

// Prints text line by line into PDF files and checks the job's record of each line (text, size,
// page and height on the page) rather than the contents of the PDF. Expected sizes come from a
// second QPrinter set up for PDF in the same way, so they follow the fonts of the machine. The job
// route and the last job are static and outlive a printer, so the fixture clears the route after
// each test.
class TextPrinterJob : public ::testing::Test {
protected:
    // GoogleTest calls this after a fatal assertion too, so a route cannot leak into the next
    // test.
    void TearDown() override { TextPrinter::clearJobRoute(); }
    QString pdf(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    // Each test gets a new fixture and so a directory of its own, removed with its files at the
    // end.
    QTemporaryDir dir;
};

TEST_F(TextPrinterJob, RecordsEveryLineWithItsSizeAndWritesThePdf) {
    const QString file = pdf("job.pdf");
    auto printer = TextPrinter::toPdf(file, QStringLiteral("doc"));
    printer->setFont(QStringLiteral("Courier New"), 8, true);
    printer->printLine(QStringLiteral("Dacilo 2.0 "));
    printer->setPointSize(24);
    printer->printLine(QString());
    printer->printLine(QStringLiteral("TITLE"));
    printer->setPointSize(14);
    printer->printLine(QStringLiteral("row"));
    printer->printLine(QStringLiteral("row"));
    printer->end();

    const PrintJobRecord& job = printer->record();
    EXPECT_TRUE(job.ended);
    EXPECT_EQ(job.documentName, QStringLiteral("doc"));
    ASSERT_EQ(job.lines.size(), 5u);
    // The size in force when each line was printed: 8 for the first, 24 for the empty line and the
    // title, 14 for the rows.
    const int sizes[] = {8, 24, 24, 14, 14};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(job.lines[i].pointSize, sizes[i]);
        EXPECT_EQ(job.lines[i].page, 1);
    }
    EXPECT_EQ(job.lines[0].y, 0);

    // The advances are the printer font's heights: + 2 for text, alone for an empty line.
    QPrinter reference(QPrinter::HighResolution);
    reference.setOutputFormat(QPrinter::PdfFormat);
    reference.setOutputFileName(pdf("reference.pdf"));
    const auto heightAt = [&reference](int points) {
        QFont f(QStringLiteral("Courier New"));
        f.setPointSize(points);
        f.setBold(true);
        // Measured against the printer, because the height in device pixels depends on its
        // resolution.
        return QFontMetrics(f, &reference).height();
    };
    EXPECT_EQ(job.lines[1].y, heightAt(8) + 2);
    EXPECT_EQ(job.lines[2].y - job.lines[1].y, heightAt(24));
    // The advance follows the line just printed, so it is the height at 24 points although the
    // next line has 14.
    EXPECT_EQ(job.lines[3].y - job.lines[2].y, heightAt(24) + 2);
    EXPECT_EQ(job.lines[4].y - job.lines[3].y, heightAt(14) + 2);

    EXPECT_EQ(TextPrinter::lastJob().lines.size(), 5u);
    EXPECT_GT(QFileInfo(file).size(), 0);
}

TEST_F(TextPrinterJob, PrintsFromTheCornerOfThePrintableAreaWithNoMarginOfItsOwn) {
    auto printer = TextPrinter::toPdf(pdf("margins.pdf"));
    // A PDF "printer" can print up to the paper's edges, so the whole sheet is printable.
    QPrinter reference(QPrinter::HighResolution);
    reference.setOutputFormat(QPrinter::PdfFormat);
    reference.setOutputFileName(pdf("reference.pdf"));
    // The full rectangle leaves the page margins out of account.
    const QRect sheet = reference.pageLayout().fullRectPixels(reference.resolution());
    EXPECT_EQ(printer->pageWidth(), sheet.width());
    EXPECT_EQ(printer->pageHeight(), sheet.height());

    // A lesson line of 60 characters at 16 points stays on one line.
    printer->setFont(QStringLiteral("Courier New"), 16, true);
    printer->printLine(QString(60, QLatin1Char('m')));
    printer->end();
    EXPECT_EQ(printer->record().lines.size(), 1u);
}

TEST_F(TextPrinterJob, WrapsLongLinesAndRunsOverPages) {
    auto printer = TextPrinter::toPdf(pdf("long.pdf"));
    printer->setFont(QStringLiteral("Courier New"), 14, true);
    const QString wide(400, QLatin1Char('x'));
    printer->printLine(wide);
    const auto& lines = printer->record().lines;
    ASSERT_GT(lines.size(), 1u);
    QString joined;
    for (const auto& l : lines) {
        joined += l.text;
    }
    // The pieces join to the exact input, so a break neither drops nor adds a character.
    EXPECT_EQ(joined, wide);
    EXPECT_GT(lines[1].y, lines[0].y);
    // Each piece but the last holds as many characters as fit across the page.
    QPrinter reference(QPrinter::HighResolution);
    reference.setOutputFormat(QPrinter::PdfFormat);
    reference.setOutputFileName(pdf("reference.pdf"));
    QFont font(QStringLiteral("Courier New"));
    font.setPointSize(14);
    font.setBold(true);
    const QFontMetrics metrics(font, &reference);
    // The last piece is left out, as it may be shorter than the page is wide.
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        EXPECT_LE(metrics.horizontalAdvance(lines[i].text), printer->pageWidth());
        // One more character would not fit, so the line was not broken too early.
        EXPECT_GT(metrics.horizontalAdvance(lines[i].text + QLatin1Char('x')),
                  printer->pageWidth());
    }

    for (int i = 0; i < 200; ++i) {
        printer->printLine(QStringLiteral("line %1").arg(i));
    }
    printer->end();
    const PrintJobRecord& job = printer->record();
    EXPECT_GE(job.pages, 2);
    int lastPage = 1;
    for (const auto& l : job.lines) {
        // A new page must be the next number and start at the top. Pages count from 1, so the last
        // one seen equals the number of pages.
        if (l.page != lastPage) {
            EXPECT_EQ(l.page, lastPage + 1);
            EXPECT_EQ(l.y, 0);
            lastPage = l.page;
        }
        EXPECT_LT(l.y, printer->pageHeight());
    }
    EXPECT_EQ(lastPage, job.pages);
}

TEST_F(TextPrinterJob, DefaultPrinterJobsFollowTheTestRoute) {
    const QString file = pdf("routed.pdf");
    TextPrinter::routeJobsToPdf(file);
    {
        // The printer is gone before the checks, so they read the job from the static record.
        TextPrinter printer;
        printer.printLine(QStringLiteral("one"));
        printer.end();
    }
    EXPECT_EQ(TextPrinter::lastJob().outputFile, file);
    EXPECT_TRUE(TextPrinter::lastJob().ended);
    EXPECT_TRUE(QFileInfo::exists(file));

    TextPrinter::routeJobsToNoPrinter();
    try {
        TextPrinter printer;
        // FAIL returns from the test, so the handler below sees only what the constructor throws.
        FAIL() << "a job started without a printer";
    } catch (const DaciloError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Printer selected is not valid"));
    }
}

TEST_F(TextPrinterJob, FailuresThrowAndAnAbandonedJobIsNotEnded) {
    // The directory does not exist, so the file cannot be created, and toPdf itself must throw.
    EXPECT_THROW(TextPrinter::toPdf(dir.filePath(QStringLiteral("missing/dir/x.pdf"))),
                 DaciloError);

    {
        // Destroyed without end(): the line printed stays in the last job, which is not marked as
        // ended.
        auto printer = TextPrinter::toPdf(pdf("abandoned.pdf"));
        printer->printLine(QStringLiteral("half"));
    }
    EXPECT_FALSE(TextPrinter::lastJob().ended);
    ASSERT_EQ(TextPrinter::lastJob().lines.size(), 1u);
    EXPECT_EQ(TextPrinter::lastJob().lines[0].text, QStringLiteral("half"));
}
