// SPDX-License-Identifier: GPL-3.0-or-later
// Part of the extras module: the chart control's Qt Charts view.
#include "extras/extras_module.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QValueAxis>
#include <algorithm>

namespace dacilo::extras {
namespace {

// The share of a point's width that its group of bars takes.
constexpr double GroupWidth = 0.5;

// The legend's measures, in pixels.
constexpr int SwatchSize = 12;
constexpr int SwatchGap = 4;
constexpr int CellGap = 12;
constexpr int LegendPadding = 6;
// The legend never takes more than this share of the chart's height; a smaller font
// comes first.
constexpr double LegendShare = 0.3;
// The floor for the font search in layOutLegend(). At this size the legend is accepted even if it
// takes more than LegendShare of the height.
constexpr int SmallestLegendPoints = 6;

// A chart view with its legend painted by hand in the chart's bottom margin. The position of a bar
// set in sets_ is the series number throughout: in the listener's calls, the legend cells, the
// label methods and barPoint(). setData() rebuilds the sets, layOutLegend() works out cells and
// margin, and paintEvent() draws from those cells.
class BarChartView final : public QChartView, public ChartView {
public:
    BarChartView(QWidget* parent, ChartListener& listener);

    QWidget* widget() override { return this; }
    // Qualified, because a plain viewport() here would be this override calling itself. The same
    // holds for chart().
    QWidget* viewport() override { return QChartView::viewport(); }
    QChart* chart() override { return QChartView::chart(); }
    void setData(const std::vector<std::vector<double>>& series, int points,
                 const std::vector<QColor>& colours) override;
    void setValueRange(double lowest, double highest) override;
    void setTitle(ChartTitle which, const QString& text) override;
    QString title(ChartTitle which) const override;
    void setSeriesLegend(int series, const QString& text) override;
    QString seriesLegend(int series) const override;
    void setGaps(const QMargins& gaps) override;
    void setDecimals(int decimals) override;
    void setBackColour(const QColor& colour) override;
    std::vector<QRect> legendCells() const override { return legendCells_; }
    QFont legendFont() const override { return legendFont_; }
    QRect plotArea() const override;
    QPoint barPoint(int series, int point, double at) const override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Lays out the legend for the current width and makes room for it under the plot.
    void layOutLegend();
    // Passes a bar's signal on to the listener if it suits the mouse event now being delivered.
    void barHit(QBarSet* set, int point, bool doubleClick);

    // Kept by reference and called on resizes and bar clicks, so the listener must outlive the
    // view.
    ChartListener& listener_;
    // Not owned: the bar series in the chart owns the sets, and they die with it.
    std::vector<QBarSet*> sets_;
    QValueAxis* valueAxis_ = nullptr;
    QBarCategoryAxis* pointAxis_ = nullptr;
    double lowest_ = 0;
    double highest_ = 100;
    // The margins without the legend's room. layOutLegend() adds the legend height to these, not
    // to the chart's current margins, which would otherwise grow with each layout.
    QMargins gaps_;
    QFont legendFont_;
    // In viewport pixels, one cell per series, in the order of sets_.
    std::vector<QRect> legendCells_;
    // The button of the mouse event being delivered to the bars.
    Qt::MouseButton deliveringButton_ = Qt::NoButton;
    bool deliveringDoubleClick_ = false;
};

BarChartView::BarChartView(QWidget* parent, ChartListener& listener)
    : QChartView(new QChart, parent), listener_(listener), valueAxis_(new QValueAxis),
      pointAxis_(new QBarCategoryAxis) {
    setRenderHint(QPainter::Antialiasing);
    QChart* c = chart();
    c->setAnimationOptions(QChart::NoAnimation);
    QFont heading = c->titleFont();
    heading.setBold(true);
    heading.setPointSizeF(heading.pointSizeF() * 1.3);
    c->setTitleFont(heading);
    // The chart's own legend puts every series in one row, where numbers of many lessons
    // no longer fit; the view draws its own, wrapped into rows.
    c->legend()->setVisible(false);
    legendFont_ = font();
    gaps_ = c->margins();
    // addAxis() hands the axis over to the chart, so the view keeps plain pointers and deletes
    // neither axis.
    c->addAxis(valueAxis_, Qt::AlignLeft);
    c->addAxis(pointAxis_, Qt::AlignBottom);
    valueAxis_->setRange(lowest_, highest_);
    valueAxis_->setGridLineVisible(true);
    pointAxis_->setGridLineVisible(true);
    setDecimals(0);
}

// Replaces all the bars. The outer vector is the series, the inner one its values by point. The
// new sets have empty labels, so setSeriesLegend() has to be called after this, not before.
void BarChartView::setData(const std::vector<std::vector<double>>& series, int points,
                           const std::vector<QColor>& colours) {
    QChart* c = chart();
    c->removeAllSeries();
    // removeAllSeries() has just deleted the bar sets, so the old pointers must go at once.
    sets_.clear();

    QStringList names;
    for (int p = 0; p < points; ++p) {
        // Categories are named from 1, while the point numbers given to the listener and to
        // barPoint() count from 0.
        names << QString::number(p + 1);
    }
    pointAxis_->setCategories(names);
    if (series.empty()) {
        return;
    }
    auto* bars = new QBarSeries;
    bars->setBarWidth(GroupWidth);
    for (const auto& values : series) {
        auto* set = new QBarSet(QString());
        const std::size_t i = sets_.size();
        const QColor colour = i < colours.size() ? colours[i] : QColor(Qt::gray);
        set->setColor(colour);
        set->setBorderColor(colour.darker(180));
        for (double v : values) {
            set->append(v);
        }
        bars->append(set);
        sets_.push_back(set);
    }
    // The series must be in the chart before attachAxis(), which fails for a series and an axis
    // that do not share a chart.
    c->addSeries(bars);
    bars->attachAxis(pointAxis_);
    bars->attachAxis(valueAxis_);
    // The axes keep their scale whatever the data: the series must not stretch them.
    valueAxis_->setRange(lowest_, highest_);
    connect(bars, &QBarSeries::pressed, this,
            [this](int point, QBarSet* set) { barHit(set, point, false); });
    connect(bars, &QBarSeries::doubleClicked, this,
            [this](int point, QBarSet* set) { barHit(set, point, true); });
    layOutLegend();
}

// Tries font sizes from the widget's own downwards and stops at the first whose legend fits
// LegendShare of the height. The results are stored on each pass, so if none fits, those of the
// smallest size remain.
void BarChartView::layOutLegend() {
    legendCells_.clear();
    const int n = int(sets_.size());
    int legendHeight = 0;
    if (n > 0) {
        const int width = std::max(QChartView::viewport()->width() - 2 * LegendPadding, 1);
        const int height = QChartView::viewport()->height();
        const int heightLimit = int(height * LegendShare);
        QFont f = font();
        // A font set in pixels reports a point size of -1; the maximum then starts the search at
        // the smallest size.
        for (int points = std::max(f.pointSize(), SmallestLegendPoints);
             points >= SmallestLegendPoints; --points) {
            f.setPointSize(points);
            const QFontMetrics metrics(f);
            int widest = 0;
            for (const QBarSet* set : sets_) {
                widest = std::max(widest, metrics.horizontalAdvance(set->label()));
            }
            // Example: a widest label of 60 gives cells of 12 + 4 + 60 + 12 = 88. In a width of
            // 400, ten series get 400 / 88 = 4 columns and (10 + 3) / 4 = 3 rows. With rows 18
            // high the legend is 3 * 18 + 12 = 66 high, which fits a view of 300, where the limit
            // is 90.
            const int cellWidth = SwatchSize + SwatchGap + widest + CellGap;
            const int rowHeight = std::max(SwatchSize, metrics.height()) + 2;
            // At least one column, even for a label wider than the view, as the next line divides
            // by it. No more than n, so that a few cells are centred as a group.
            const int columns = std::clamp(width / cellWidth, 1, n);
            const int rows = (n + columns - 1) / columns;
            legendHeight = rows * rowHeight + 2 * LegendPadding;
            legendFont_ = f;
            legendCells_.clear();
            // Counted up from the bottom edge of the viewport. In the centring below, CellGap is
            // added back because the last column needs no gap after it.
            const int top = height - legendHeight + LegendPadding;
            // The rows are centred under the plot.
            const int left = LegendPadding + (width - columns * cellWidth + CellGap) / 2;
            for (int i = 0; i < n; ++i) {
                legendCells_.emplace_back(left + (i % columns) * cellWidth,
                                          top + (i / columns) * rowHeight, cellWidth - CellGap,
                                          rowHeight);
            }
            if (legendHeight <= heightLimit) {
                break;
            }
        }
    }
    // The margin lifts the plot by the legend's height; with no series it falls back to the plain
    // gaps.
    chart()->setMargins(gaps_ + QMargins(0, 0, 0, legendHeight));
    QChartView::viewport()->update();
}

// The base class paints the chart first, and the legend then goes on top, in the strip the margin
// left free. The painter opens on the viewport, as that is the surface a scroll area paints on.
void BarChartView::paintEvent(QPaintEvent* event) {
    QChartView::paintEvent(event);
    if (legendCells_.empty()) {
        return;
    }
    QPainter p(QChartView::viewport());
    p.setFont(legendFont_);
    p.setPen(Qt::black);
    // Bounded by both lists, since setData() empties sets_ before the cells are laid out anew.
    for (std::size_t i = 0; i < legendCells_.size() && i < sets_.size(); ++i) {
        const QRect& cell = legendCells_[i];
        const QRect swatch(cell.left(), cell.center().y() - SwatchSize / 2, SwatchSize, SwatchSize);
        p.fillRect(swatch, sets_[i]->color());
        p.setPen(sets_[i]->borderColor());
        // A one-pixel outline reaches one pixel past the rectangle's width and height, so it is
        // drawn smaller to stay on the swatch.
        p.drawRect(swatch.adjusted(0, 0, -1, -1));
        p.setPen(Qt::black);
        const QRect text = cell.adjusted(SwatchSize + SwatchGap, 0, 0, 0);
        p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, sets_[i]->label());
    }
}

void BarChartView::barHit(QBarSet* set, int point, bool doubleClick) {
    const auto it = std::find(sets_.begin(), sets_.end(), set);
    // A press signal that arrives while a double click is being delivered is dropped, so one event
    // is not reported twice.
    if (it == sets_.end() || doubleClick != deliveringDoubleClick_) {
        return;
    }
    const int series = int(it - sets_.begin());
    if (doubleClick && deliveringButton_ == Qt::LeftButton) {
        listener_.barLeftDoubleClicked(series, point);
    } else if (!doubleClick && deliveringButton_ == Qt::RightButton) {
        listener_.barRightPressed(series, point);
    }
}

// The bar signals do not say which button was used, so it is noted here. The base class emits them
// during its own handler, which is why the note is set before that call and cleared after it.
void BarChartView::mousePressEvent(QMouseEvent* event) {
    deliveringButton_ = event->button();
    deliveringDoubleClick_ = false;
    QChartView::mousePressEvent(event);
    deliveringButton_ = Qt::NoButton;
}

void BarChartView::mouseDoubleClickEvent(QMouseEvent* event) {
    deliveringButton_ = event->button();
    deliveringDoubleClick_ = true;
    QChartView::mouseDoubleClickEvent(event);
    deliveringButton_ = Qt::NoButton;
    deliveringDoubleClick_ = false;
}

void BarChartView::resizeEvent(QResizeEvent* event) {
    QChartView::resizeEvent(event);
    // The layout comes first, so that the listener finds the new cells and margins when it is
    // told.
    layOutLegend();
    listener_.viewResized();
}

void BarChartView::setValueRange(double lowest, double highest) {
    lowest_ = lowest;
    highest_ = highest;
    valueAxis_->setRange(lowest_, highest_);
}

void BarChartView::setTitle(ChartTitle which, const QString& text) {
    if (which == ChartTitle::ValueAxis) {
        valueAxis_->setTitleText(text);
    } else if (which == ChartTitle::PointAxis) {
        pointAxis_->setTitleText(text);
    } else {
        chart()->setTitle(text);
        // The heading also serves as the name that screen readers give the view.
        setAccessibleName(text);
    }
}

QString BarChartView::title(ChartTitle which) const {
    switch (which) {
    case ChartTitle::ValueAxis:
        return valueAxis_->titleText();
    case ChartTitle::PointAxis:
        return pointAxis_->titleText();
    case ChartTitle::Heading:
        break;
    }
    return QChartView::chart()->title();
}

// One longer label can widen all cells and change the rows, so the whole legend is laid out again.
// A series number out of range is ignored.
void BarChartView::setSeriesLegend(int series, const QString& text) {
    if (series >= 0 && series < int(sets_.size())) {
        sets_[std::size_t(series)]->setLabel(text);
        layOutLegend();
    }
}

QString BarChartView::seriesLegend(int series) const {
    if (series < 0 || series >= int(sets_.size())) {
        return {};
    }
    return sets_[std::size_t(series)]->label();
}

void BarChartView::setGaps(const QMargins& gaps) {
    gaps_ = gaps;
    layOutLegend();
}

void BarChartView::setDecimals(int decimals) {
    // Gives a printf format: 2 decimals make "%.2f". A negative count is taken as 0.
    valueAxis_->setLabelFormat(QStringLiteral("%.") + QString::number(std::max(decimals, 0)) +
                               QStringLiteral("f"));
}

void BarChartView::setBackColour(const QColor& colour) {
    chart()->setBackgroundBrush(colour);
}

QRect BarChartView::plotArea() const {
    // The chart() override is not const, so const methods go to the base class for the chart.
    const QChart* c = QChartView::chart();
    return mapFromScene(c->mapToScene(c->plotArea())).boundingRect();
}

// Gives the viewport position at the middle of a bar's width, at the height of value at. A point's
// group is centred on its number: for series 1 of 4 at point 2, x = 2 - 0.25 + 1.5 / 4 * 0.5 =
// 1.9375. An unknown series gives a null point; the point number is not checked.
QPoint BarChartView::barPoint(int series, int point, double at) const {
    QChart* c = QChartView::chart();
    if (series < 0 || series >= int(sets_.size()) || c->series().isEmpty()) {
        return {};
    }
    const double n = double(sets_.size());
    const double x = point - GroupWidth / 2 + (series + 0.5) / n * GroupWidth;
    const QPointF inChart = c->mapToPosition(QPointF(x, at), c->series().first());
    return mapFromScene(c->mapToScene(inChart));
}

} // namespace

// The returned pointer owns the view although it also has a Qt parent, so it must be destroyed
// before the parent, which would delete its children too.
std::unique_ptr<ChartView> createChartView(QWidget* parent, ChartListener& listener) {
    return std::make_unique<BarChartView>(parent, listener);
}

} // namespace dacilo::extras
