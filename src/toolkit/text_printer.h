#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QPainter;
class QPrinter;

namespace dacilo {

// Where the lines of a print job go on the pages, apart from any printer. All measures
// are printer pixels of the printable area; the job starts at its top-left corner.
//
// Each line is drawn from the left edge at the current height. A line wider than the page
// is drawn as the most characters that fit, and the rest goes on the following line(s)
// the same way. After each drawn line the position moves down by its advance: the text
// height plus 2 pixels, or for an empty line the character height alone. When the new
// position lies lower than the page height less twice that advance (for an empty line:
// lower than the page height), the next line starts a new page. A page is only begun
// when a line is drawn on it, so a job never ends with a blank sheet.
class TextLayout {
public:
    struct Piece {
        int page; // from 1
        int y;    // top of the text
        QString text;
    };
    using WidthOf = std::function<int(const QString&)>;

    TextLayout(int pageWidth, int pageHeight);

    // Places one line of text whose font has the given character height and widths.
    // An empty line gives one empty piece.
    std::vector<Piece> place(const QString& text, int charHeight, const WidthOf& widthOf);

    int pages() const { return page_; }
    int pageWidth() const { return pageWidth_; }
    int pageHeight() const { return pageHeight_; }

private:
    Piece next(QString text);
    void advance(int by, int limit);

    int pageWidth_;
    int pageHeight_;
    int page_ = 1;
    int y_ = 0;
    bool pageBreakDue_ = false;
};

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
// an exception passes) is aborted.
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

    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<QPainter> painter_;
    std::unique_ptr<TextLayout> layout_;
    QFont font_;
    QColor colour_ = Qt::black;
    int drawnPages_ = 0;
    PrintJobRecord record_;
};

} // namespace dacilo
