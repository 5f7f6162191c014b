// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Inside the extras module: what its files give the module's entry point.

#include "toolkit/extras.h"

namespace dacilo::extras {

std::unique_ptr<ChartView> createChartView(QWidget* parent, ChartListener& listener);
std::unique_ptr<PrintTarget> openDefaultPrinter(const QString& documentName);
std::unique_ptr<PrintTarget> openPdf(const QString& path, const QString& documentName);

} // namespace dacilo::extras
