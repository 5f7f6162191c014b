#include "toolkit/text_printer.h"

#include "data/errors.h"

#include <QFontMetrics>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>

namespace dacilo {

// --- layout

TextLayout::TextLayout(int pageWidth, int pageHeight)
    : pageWidth_(std::max(pageWidth, 1)), pageHeight_(std::max(pageHeight, 1)) {}

namespace {

// The most leading characters of text that fit in width; at least one, so that a
// character wider than the page still moves the line on.
qsizetype fittingCount(const QString& text, int width, const TextLayout::WidthOf& widthOf) {
    if (widthOf(text) <= width) {
        return text.size();
    }
    qsizetype fits = 1;            // taken even when it does not fit
    qsizetype fails = text.size(); // known not to fit
    while (fails - fits > 1) {
        const qsizetype mid = fits + (fails - fits) / 2;
        if (widthOf(text.left(mid)) <= width) {
            fits = mid;
        } else {
            fails = mid;
        }
    }
    // Never split a surrogate pair.
    if (fits < text.size() && text.at(fits - 1).isHighSurrogate()) {
        fits = fits > 1 ? fits - 1 : fits + 1;
    }
    return fits;
}

} // namespace

TextLayout::Piece TextLayout::next(QString text) {
    if (pageBreakDue_) {
        ++page_;
        y_ = 0;
        pageBreakDue_ = false;
    }
    return Piece{page_, y_, std::move(text)};
}

void TextLayout::advance(int by, int limit) {
    y_ += by;
    if (y_ > limit) {
        pageBreakDue_ = true;
    }
}

std::vector<TextLayout::Piece> TextLayout::place(const QString& text, int charHeight,
                                                 const WidthOf& widthOf) {
    std::vector<Piece> pieces;
    if (text.isEmpty()) {
        pieces.push_back(next(QString()));
        advance(charHeight, pageHeight_);
        return pieces;
    }
    QString rest = text;
    while (!rest.isEmpty()) {
        const qsizetype n = fittingCount(rest, pageWidth_, widthOf);
        pieces.push_back(next(rest.left(n)));
        rest.remove(0, n);
        const int lineAdvance = charHeight + 2;
        advance(lineAdvance, pageHeight_ - 2 * lineAdvance);
    }
    return pieces;
}

// --- printing device

namespace {

enum class JobRoute { Printer, Pdf, NoPrinter };
JobRoute route = JobRoute::Printer;
QString routePdfPath;

PrintJobRecord& lastRecord() {
    static PrintJobRecord last;
    return last;
}

DaciloError notValid() {
    return DaciloError(QStringLiteral("Printer selected is not valid"));
}

std::unique_ptr<QPrinter> pdfPrinter(const QString& path) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(path);
    return printer;
}

} // namespace

TextPrinter::TextPrinter(const QString& documentName) {
    switch (route) {
    case JobRoute::NoPrinter:
        throw notValid();
    case JobRoute::Pdf:
        printer_ = pdfPrinter(routePdfPath);
        record_.outputFile = routePdfPath;
        break;
    case JobRoute::Printer: {
        const QPrinterInfo info = QPrinterInfo::defaultPrinter();
        if (info.isNull()) {
            throw notValid();
        }
        printer_ = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
        break;
    }
    }
    begin(documentName);
}

TextPrinter::TextPrinter(PdfTag, const QString& pdfPath, const QString& documentName)
    : printer_(pdfPrinter(pdfPath)) {
    record_.outputFile = pdfPath;
    begin(documentName);
}

std::unique_ptr<TextPrinter> TextPrinter::toPdf(const QString& pdfPath,
                                                const QString& documentName) {
    return std::unique_ptr<TextPrinter>(new TextPrinter(PdfTag{}, pdfPath, documentName));
}

void TextPrinter::begin(const QString& documentName) {
    record_.documentName = documentName;
    printer_->setDocName(documentName);
    // The job starts at the top-left corner of what the printer can print: no margin of
    // our own beyond the printer's minimum (Qt would otherwise add its own default).
    const QPageLayout page = printer_->pageLayout();
    printer_->setPageMargins(page.minimumMargins(), page.units());
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(printer_.get())) {
        painter_.reset();
        throw DaciloError(QStringLiteral("Print job could not be started"));
    }
    layout_ = std::make_unique<TextLayout>(printer_->width(), printer_->height());
    drawnPages_ = 1;
    record_.pages = 1;
    setFont(QStringLiteral("Courier New"), 10);
}

TextPrinter::~TextPrinter() {
    if (painter_ && painter_->isActive()) {
        printer_->abort();
        painter_->end();
    }
    if (!record_.ended) {
        lastRecord() = record_;
    }
}

void TextPrinter::setFont(const QString& family, int pointSize, bool bold, const QColor& colour) {
    font_ = QFont(family);
    font_.setPointSize(std::max(pointSize, 1));
    font_.setBold(bold);
    colour_ = colour;
    if (painter_) {
        painter_->setFont(font_);
        painter_->setPen(colour_);
    }
}

void TextPrinter::setPointSize(int pointSize) {
    setFont(font_.family(), pointSize, font_.bold(), colour_);
}

void TextPrinter::printLine(const QString& text) {
    if (!painter_) {
        throw DaciloError(QStringLiteral("Printer is not currently printing"));
    }
    const QFontMetrics metrics = painter_->fontMetrics();
    const auto widthOf = [&metrics](const QString& s) { return metrics.horizontalAdvance(s); };
    for (TextLayout::Piece& piece : layout_->place(text, metrics.height(), widthOf)) {
        if (piece.page > drawnPages_) {
            if (!printer_->newPage()) {
                throw DaciloError(QStringLiteral("Print job failed"));
            }
            drawnPages_ = piece.page;
            record_.pages = piece.page;
        }
        if (!piece.text.isEmpty()) {
            painter_->drawText(QPoint(0, piece.y + metrics.ascent()), piece.text);
        }
        record_.lines.push_back({piece.page, piece.y, font_.pointSize(), std::move(piece.text)});
    }
}

void TextPrinter::end() {
    if (!painter_) {
        return;
    }
    const bool ok = painter_->end();
    painter_.reset();
    if (!ok || printer_->printerState() == QPrinter::Error) {
        lastRecord() = record_;
        throw DaciloError(QStringLiteral("Print job failed"));
    }
    record_.ended = true;
    lastRecord() = record_;
}

int TextPrinter::pageWidth() const {
    return layout_ ? layout_->pageWidth() : 0;
}

int TextPrinter::pageHeight() const {
    return layout_ ? layout_->pageHeight() : 0;
}

const PrintJobRecord& TextPrinter::lastJob() {
    return lastRecord();
}

void TextPrinter::routeJobsToPdf(const QString& pdfPath) {
    route = JobRoute::Pdf;
    routePdfPath = pdfPath;
}

void TextPrinter::routeJobsToNoPrinter() {
    route = JobRoute::NoPrinter;
}

void TextPrinter::clearJobRoute() {
    route = JobRoute::Printer;
    routePdfPath.clear();
}

} // namespace dacilo
