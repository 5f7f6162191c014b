// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The charts and the printing live in a module of their own (libdacilo_extras.so), loaded
// the first time a chart or a print job is opened: a lesson then never maps Qt Charts, Qt
// Print Support or the OpenGL libraries that Qt Charts needs. The program and the module
// share only the plain interfaces below; the program reaches them through `loadExtras()`
// (extras_loader.h).

#include <QColor>
#include <QFont>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QString>
#include <memory>
#include <vector>

class QChart;
class QPaintDevice;
class QWidget;

namespace dacilo::extras {

// Raised whenever the interfaces below change; a module of another version is not used.
constexpr int Version = 1;

// What the chart view tells the control it is shown in.
class ChartListener {
public:
    virtual void barLeftDoubleClicked(int series, int point) = 0;
    virtual void barRightPressed(int series, int point) = 0;
    // The view changed its size (after it laid its legend out again).
    virtual void viewResized() = 0;

protected:
    ~ChartListener() = default;
};

// The bar chart itself (a Qt Charts view): bars, axes, titles and the legend under the plot.
enum class ChartTitle { ValueAxis, PointAxis, Heading };
class ChartView {
public:
    virtual ~ChartView() = default;
    // The view widget, a child of the control's widget.
    virtual QWidget* widget() = 0;
    virtual QWidget* viewport() = 0;
    virtual QChart* chart() = 0;

    // Shows these series (each `points` values long), bar colours from `colours`.
    virtual void setData(const std::vector<std::vector<double>>& series, int points,
                         const std::vector<QColor>& colours) = 0;
    virtual void setValueRange(double lowest, double highest) = 0;
    virtual void setTitle(ChartTitle which, const QString& text) = 0;
    virtual QString title(ChartTitle which) const = 0;
    virtual void setSeriesLegend(int series, const QString& text) = 0;
    virtual QString seriesLegend(int series) const = 0;
    virtual void setGaps(const QMargins& gaps) = 0;
    virtual void setDecimals(int decimals) = 0;
    virtual void setBackColour(const QColor& colour) = 0;

    virtual std::vector<QRect> legendCells() const = 0;
    virtual QFont legendFont() const = 0;
    // The plot area in the viewport's coordinates.
    virtual QRect plotArea() const = 0;
    // Where the bar of a series over a point shows the value `at`, in the viewport's
    // coordinates; a null point when nothing is shown.
    virtual QPoint barPoint(int series, int point, double at) const = 0;
};

// One print job's device: a printer, or a PDF file. The job's painter paints on device();
// destroying the target after an abort() leaves no job behind.
class PrintTarget {
public:
    virtual ~PrintTarget() = default;
    virtual QPaintDevice* device() = 0;
    virtual bool newPage() = 0;
    virtual void abort() = 0;
    // The printer reported an error.
    virtual bool failed() const = 0;
};

// What the module gives, as `dacilo_extras()` returns it.
struct Module {
    int version;
    std::unique_ptr<ChartView> (*createChartView)(QWidget* parent, ChartListener& listener);
    // The system's default printer, or null when there is none. The margins are the
    // printer's minimum.
    std::unique_ptr<PrintTarget> (*openDefaultPrinter)(const QString& documentName);
    std::unique_ptr<PrintTarget> (*openPdf)(const QString& path, const QString& documentName);
};

} // namespace dacilo::extras

// The module's one exported symbol.
extern "C" {
using DaciloExtrasEntry = const dacilo::extras::Module* (*)();
}
