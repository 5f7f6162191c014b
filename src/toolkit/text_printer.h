// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "data/text_layout.h"
#include "toolkit/extras.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QPainter;

namespace dacilo {

// What one print job drew, for whoever wants to check a printout without paper.
struct PrintedLine {
    int page; // from 1
    int y;    // printer pixels from the top of the printable area
    int pointSize;
    QString text;
};
struct PrintJobRecord {
    QString documentName;
    QString outputFile; // the PDF file, or empty for a printer
    std::vector<PrintedLine> lines;
    int pages = 0;
    bool ended = false; // the job was ended, not abandoned
};

// The text printing device: a print job to which lines of text are written one under
// the other in the current font. Every failure throws DaciloError, so a command guard
// shows its message; a job that is abandoned (destroyed without end(), for example while
// an exception passes) is aborted. The printers come from the extras module, loaded with
// the first job.
//
//     TextPrinter printer;                       // the system's default printer
//     printer.setFont(QStringLiteral("Courier New"), 8, true);
//     printer.printLine(QStringLiteral("Dacilo 2.0 "));
//     printer.setPointSize(14);
//     printer.printLine(QString());              // an empty line
//     printer.end();
class TextPrinter {
public:
    // Starts a job on the system's default printer (or where routeJobsToPdf/
    // routeJobsToNoPrinter sent them). Throws "Printer selected is not valid" when there
    // is no default printer.
    explicit TextPrinter(const QString& documentName = QString());
    // Starts a job that writes a PDF file instead of printing.
    static std::unique_ptr<TextPrinter> toPdf(const QString& pdfPath,
                                              const QString& documentName = QString());
    ~TextPrinter();
    TextPrinter(const TextPrinter&) = delete;
    TextPrinter& operator=(const TextPrinter&) = delete;

    void setFont(const QString& family, int pointSize, bool bold = false,
                 const QColor& colour = Qt::black);
    void setPointSize(int pointSize);
    // Writes one line (an empty text gives an empty line), wrapping it at the page width.
    void printLine(const QString& text);
    // Ends the job, which sends the last page to the printer.
    void end();

    int pageWidth() const;
    int pageHeight() const;
    const PrintJobRecord& record() const { return record_; }

    // The record of the last job started in this process, kept after the printer is gone.
    static const PrintJobRecord& lastJob();

    // For tests: jobs meant for the default printer write this PDF file instead, or fail
    // as when no printer is installed. clearJobRoute() sends them to the printer again.
    static void routeJobsToPdf(const QString& pdfPath);
    static void routeJobsToNoPrinter();
    static void clearJobRoute();

private:
    struct PdfTag {};
    TextPrinter(PdfTag, const QString& pdfPath, const QString& documentName);
    void begin(const QString& documentName);

    std::unique_ptr<extras::PrintTarget> printer_;
    std::unique_ptr<QPainter> painter_;
    std::unique_ptr<TextLayout> layout_;
    QFont font_;
    QColor colour_ = Qt::black;
    int drawnPages_ = 0;
    PrintJobRecord record_;
};

} // namespace dacilo
