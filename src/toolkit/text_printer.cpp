// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/text_printer.h"

#include "data/errors.h"
#include "toolkit/extras_loader.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>
#include <algorithm>

namespace dacilo {

namespace {

// Writes lines of text as a print job, on the default printer or into a PDF file. A constructor
// opens the target through the extras module, begin() starts the painter and the page layout,
// printLine() draws the pieces the layout places, and end() closes the job. The route and the last
// job's record are shared by the whole process: a route holds for later default-printer jobs until
// it is changed, and toPdf() takes no notice of it.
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

} // namespace

TextPrinter::TextPrinter(const QString& documentName) {
    switch (route) {
    case JobRoute::NoPrinter:
        throw notValid();
    case JobRoute::Pdf:
        printer_ = loadExtras().openPdf(routePdfPath, documentName);
        record_.outputFile = routePdfPath;
        break;
    case JobRoute::Printer:
        printer_ = loadExtras().openDefaultPrinter(documentName);
        if (!printer_) {
            throw notValid();
        }
        break;
    }
    begin(documentName);
}

TextPrinter::TextPrinter(PdfTag, const QString& pdfPath, const QString& documentName)
    : printer_(loadExtras().openPdf(pdfPath, documentName)) {
    record_.outputFile = pdfPath;
    begin(documentName);
}

std::unique_ptr<TextPrinter> TextPrinter::toPdf(const QString& pdfPath,
                                                const QString& documentName) {
    return std::unique_ptr<TextPrinter>(new TextPrinter(PdfTag{}, pdfPath, documentName));
}

// Runs inside the constructors, so when it throws the destructor does not run and lastJob() still
// gives the job before.
void TextPrinter::begin(const QString& documentName) {
    // The document's name and the printer's minimum margins are set as the target opens.
    record_.documentName = documentName;
    QPaintDevice* device = printer_->device();
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(device)) {
        painter_.reset();
        throw DaciloError(QStringLiteral("Print job could not be started"));
    }
    layout_ = std::make_unique<TextLayout>(device->width(), device->height());
    drawnPages_ = 1;
    record_.pages = 1;
    // The painter must exist by now, since setFont() passes the font on to it; this is the font of
    // a job that sets none.
    setFont(QStringLiteral("Courier New"), 10);
}

TextPrinter::~TextPrinter() {
    // A painter still active means the job was abandoned. The abort comes first because ending a
    // painter normally completes the job.
    if (painter_ && painter_->isActive()) {
        printer_->abort();
        painter_->end();
    }
    // Files an abandoned job with `ended` still false; end() has already filed a finished one.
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
    // Measured through the painter, so the sizes are in the target's pixels, like the layout's
    // page size.
    const QFontMetrics metrics = painter_->fontMetrics();
    const auto widthOf = [&metrics](const QString& s) { return metrics.horizontalAdvance(s); };
    for (TextLayout::Piece& piece : layout_->place(text, metrics.height(), widthOf)) {
        // Pieces on pages 1, 2 and 2 turn the page once, at the second piece.
        if (piece.page > drawnPages_) {
            if (!printer_->newPage()) {
                throw DaciloError(QStringLiteral("Print job failed"));
            }
            drawnPages_ = piece.page;
            record_.pages = piece.page;
        }
        if (!piece.text.isEmpty()) {
            // piece.y is the top of the line, but drawText() wants the baseline, one ascent lower.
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
    // With the painter gone, a later printLine() throws, a second end() does nothing and the
    // destructor does not abort, whether or not the job succeeded.
    painter_.reset();
    if (!ok || printer_->failed()) {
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
