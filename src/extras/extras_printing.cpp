// SPDX-License-Identifier: GPL-3.0-or-later
// Part of the extras module: the print jobs' printers, and the module's entry point.
#include "extras/extras_module.h"

#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>

namespace dacilo::extras {
namespace {

class PrinterTarget final : public PrintTarget {
public:
    explicit PrinterTarget(std::unique_ptr<QPrinter> printer, const QString& documentName)
        : printer_(std::move(printer)) {
        printer_->setDocName(documentName);
        // The job starts at the top-left corner of what the printer can print: no margin
        // of our own beyond the printer's minimum (Qt would otherwise add its own default).
        const QPageLayout page = printer_->pageLayout();
        printer_->setPageMargins(page.minimumMargins(), page.units());
    }
    QPaintDevice* device() override { return printer_.get(); }
    bool newPage() override { return printer_->newPage(); }
    void abort() override { printer_->abort(); }
    bool failed() const override { return printer_->printerState() == QPrinter::Error; }

private:
    std::unique_ptr<QPrinter> printer_;
};

} // namespace

std::unique_ptr<PrintTarget> openDefaultPrinter(const QString& documentName) {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
        return nullptr;
    }
    return std::make_unique<PrinterTarget>(
        std::make_unique<QPrinter>(info, QPrinter::HighResolution), documentName);
}

std::unique_ptr<PrintTarget> openPdf(const QString& path, const QString& documentName) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(path);
    return std::make_unique<PrinterTarget>(std::move(printer), documentName);
}

} // namespace dacilo::extras

extern "C" __attribute__((visibility("default"))) const dacilo::extras::Module* dacilo_extras() {
    static const dacilo::extras::Module module{
        dacilo::extras::Version, dacilo::extras::createChartView,
        dacilo::extras::openDefaultPrinter, dacilo::extras::openPdf};
    return &module;
}
