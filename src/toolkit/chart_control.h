// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/extras.h"

#include <QColor>
#include <QFont>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QWidget>
#include <memory>
#include <vector>

class QChart;
class QLabel;

namespace dacilo {

// A bar chart of several series of points: the series stand side by side over each
// point number. The data is handed over in one update: begin with the number of series
// and points, select a series and set its points, end the update; only then does the
// chart show it. A left double-click and a right press on a bar report its series and
// point, counted from 0; a press that hits no bar reports nothing.
//
// The chart itself is a Qt Charts view from the extras module, loaded with the first
// chart: constructing a control throws DaciloError when the module cannot be loaded.
class ChartControl final : public QWidget, private extras::ChartListener {
    Q_OBJECT
public:
    enum class Limit { Lowest, Highest };
    enum class Title { ValueAxis, PointAxis, Heading };
    // The number of colours of the fixed series palette.
    static constexpr int PaletteSize = 48;
    static constexpr int MessageCapacity = 255;

    explicit ChartControl(QWidget* parent = nullptr);
    ~ChartControl() override;

    // The data update. Series and points outside those begun are ignored.
    void beginDataUpdate(int series, int points);
    void selectSeries(int series);
    void setPoint(int point, double value);
    void endDataUpdate();

    void setValueAxisLimit(Limit which, double value);
    void setTitle(Title which, const QString& text);
    // The legend text of a series of the data now shown.
    void setSeriesLegend(int series, const QString& text);
    // Shows the text over the chart (at most MessageCapacity characters, a carriage
    // return breaks the line) until it is clicked or the next data update begins; an
    // empty text takes it away.
    void setMessageText(const QString& text);

    // Look: the gaps around the plot, the decimals of the value axis, the background.
    void setGaps(const QMargins& gaps);
    void setDecimals(int decimals);
    void setBackColour(const QColor& colour);

    // The colour of a series: the first PaletteSize series each have their own colour,
    // far apart from each other and from a silver background; later series take hue
    // steps.
    static QColor seriesColour(int series);

    // What the chart shows.
    int seriesCount() const { return int(shown_.size()); }
    int pointCount() const { return shownPoints_; }
    double value(int series, int point) const;
    double valueAxisLimit(Limit which) const;
    QString title(Title which) const;
    QString seriesLegend(int series) const;
    QString messageText() const { return message_; }
    bool isMessageShown() const;
    QLabel* messageLabel() const { return messageLabel_; }
    // The legend under the plot: one cell (swatch and legend text) per series, in the
    // view's coordinates, wrapped into as many rows as the width needs.
    std::vector<QRect> legendCells() const { return view_->legendCells(); }
    QFont legendFont() const { return view_->legendFont(); }
    // The centre of a bar in the view's coordinates, where a click hits it; for a bar
    // of value 0 the foot of the bar.
    QPoint barCentre(int series, int point) const;
    // The view's viewport, where the chart is painted and clicked, and the Qt chart.
    QWidget* viewport() const { return view_->viewport(); }
    QChart* chart() const { return view_->chart(); }

signals:
    void leftDoubleClicked(int series, int point);
    void rightPressed(int series, int point);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void barLeftDoubleClicked(int series, int point) override;
    void barRightPressed(int series, int point) override;
    void viewResized() override;
    void placeMessage();

    std::unique_ptr<extras::ChartView> view_;
    std::vector<std::vector<double>> pending_;
    int pendingPoints_ = 0;
    int selected_ = 0;
    std::vector<std::vector<double>> shown_;
    int shownPoints_ = 0;
    double lowest_ = 0;
    double highest_ = 100;
    QString message_;
    QLabel* messageLabel_ = nullptr;
};

} // namespace dacilo
