#include "toolkit/chart_control.h"

#include "toolkit/look.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLegend>
#include <QMouseEvent>
#include <QPainter>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

namespace dacilo {
namespace {

// The share of a point's width that its group of bars takes.
constexpr double GroupWidth = 0.5;

// 48 colours chosen far apart in the CIELAB space (at least 25 units from each other and
// 36 from silver), the first ones the most distinct, so that a chart of a few lessons
// gets plainly different colours and one of every lesson still tells them apart.
constexpr unsigned SeriesPalette[ChartControl::PaletteSize] = {
    0xff0000, 0x0000ff, 0x00ff00, 0xff22cc, 0xffdd00, 0x003399, 0x118811, 0x990033,
    0xaa6600, 0x00ffbb, 0x334411, 0xdd99ff, 0x004466, 0x0099ff, 0xccee88, 0x9955ff,
    0x881177, 0xff8877, 0x99dd00, 0x009977, 0x44ffff, 0xff66aa, 0x553333, 0x999900,
    0xffcc77, 0xff0055, 0x886699, 0x44ee66, 0x11ccff, 0xff7700, 0xaa2200, 0xdd00ff,
    0xaa7755, 0x889955, 0x118899, 0x5577ff, 0x663300, 0x660099, 0xaabbff, 0x99eebb,
    0xee99bb, 0xffaa00, 0x0022cc, 0x8855bb, 0xaa5566, 0x005544, 0xcc55dd, 0x776611,
};

// The legend's measures, in pixels.
constexpr int SwatchSize = 12;
constexpr int SwatchGap = 4;
constexpr int CellGap = 12;
constexpr int LegendPadding = 6;
// The legend never takes more than this share of the chart's height; a smaller font
// comes first.
constexpr double LegendShare = 0.3;
constexpr int SmallestLegendPoints = 6;

} // namespace

ChartControl::ChartControl(QWidget* parent)
    : QChartView(new QChart, parent), valueAxis_(new QValueAxis), pointAxis_(new QBarCategoryAxis),
      messageLabel_(new QLabel(viewport())) {
    setRenderHint(QPainter::Antialiasing);
    QChart* c = chart();
    c->setAnimationOptions(QChart::NoAnimation);
    QFont heading = c->titleFont();
    heading.setBold(true);
    heading.setPointSizeF(heading.pointSizeF() * 1.3);
    c->setTitleFont(heading);
    // The chart's own legend puts every series in one row, where numbers of many lessons
    // no longer fit; the control draws its own, wrapped into rows.
    c->legend()->setVisible(false);
    legendFont_ = font();
    gaps_ = c->margins();
    c->addAxis(valueAxis_, Qt::AlignLeft);
    c->addAxis(pointAxis_, Qt::AlignBottom);
    valueAxis_->setRange(lowest_, highest_);
    valueAxis_->setGridLineVisible(true);
    pointAxis_->setGridLineVisible(true);
    setDecimals(0);

    messageLabel_->setFrameShape(QFrame::Box);
    messageLabel_->setTextFormat(Qt::PlainText);
    messageLabel_->setWordWrap(true);
    messageLabel_->setMargin(8);
    setBackground(messageLabel_, QColor(255, 255, 225));
    setTextColour(messageLabel_, Qt::black);
    QFont f = messageLabel_->font();
    f.setBold(true);
    messageLabel_->setFont(f);
    messageLabel_->setCursor(Qt::PointingHandCursor);
    messageLabel_->installEventFilter(this);
    messageLabel_->hide();
}

void ChartControl::beginDataUpdate(int series, int points) {
    series = std::max(series, 0);
    pendingPoints_ = std::max(points, 0);
    pending_.assign(std::size_t(series), std::vector<double>(std::size_t(pendingPoints_), 0.0));
    selected_ = 0;
    setMessageText(QString());
}

void ChartControl::selectSeries(int series) {
    selected_ = series;
}

void ChartControl::setPoint(int point, double value) {
    if (selected_ < 0 || selected_ >= int(pending_.size()) || point < 0 ||
        point >= pendingPoints_) {
        return;
    }
    pending_[std::size_t(selected_)][std::size_t(point)] = value;
}

void ChartControl::endDataUpdate() {
    shown_ = pending_;
    shownPoints_ = pendingPoints_;
    rebuild();
}

void ChartControl::rebuild() {
    QChart* c = chart();
    c->removeAllSeries();
    sets_.clear();

    QStringList points;
    for (int p = 0; p < shownPoints_; ++p) {
        points << QString::number(p + 1);
    }
    pointAxis_->setCategories(points);
    if (shown_.empty()) {
        return;
    }
    auto* bars = new QBarSeries;
    bars->setBarWidth(GroupWidth);
    for (const auto& values : shown_) {
        auto* set = new QBarSet(QString());
        const QColor colour = seriesColour(int(sets_.size()));
        set->setColor(colour);
        set->setBorderColor(colour.darker(180));
        for (double v : values) {
            set->append(v);
        }
        bars->append(set);
        sets_.push_back(set);
    }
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

QColor ChartControl::seriesColour(int series) {
    if (series >= 0 && series < PaletteSize) {
        return QColor::fromRgb(SeriesPalette[series]);
    }
    // Beyond the palette: golden-angle hue steps, in two strengths.
    const double goldenTurn = 0.618033988749895;
    const double hue = std::fmod(0.05 + std::max(series, 0) * goldenTurn, 1.0);
    return QColor::fromHsvF(float(hue), 1.0f, series % 2 ? 0.6f : 0.95f);
}

void ChartControl::layOutLegend() {
    legendCells_.clear();
    const int n = int(sets_.size());
    int legendHeight = 0;
    if (n > 0) {
        const int width = std::max(viewport()->width() - 2 * LegendPadding, 1);
        const int heightLimit = int(viewport()->height() * LegendShare);
        QFont f = font();
        for (int points = std::max(f.pointSize(), SmallestLegendPoints);
             points >= SmallestLegendPoints; --points) {
            f.setPointSize(points);
            const QFontMetrics metrics(f);
            int widest = 0;
            for (const QBarSet* set : sets_) {
                widest = std::max(widest, metrics.horizontalAdvance(set->label()));
            }
            const int cellWidth = SwatchSize + SwatchGap + widest + CellGap;
            const int rowHeight = std::max(SwatchSize, metrics.height()) + 2;
            const int columns = std::clamp(width / cellWidth, 1, n);
            const int rows = (n + columns - 1) / columns;
            legendHeight = rows * rowHeight + 2 * LegendPadding;
            legendFont_ = f;
            legendCells_.clear();
            const int top = viewport()->height() - legendHeight + LegendPadding;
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
    chart()->setMargins(gaps_ + QMargins(0, 0, 0, legendHeight));
    viewport()->update();
}

void ChartControl::paintEvent(QPaintEvent* event) {
    QChartView::paintEvent(event);
    if (legendCells_.empty()) {
        return;
    }
    QPainter p(viewport());
    p.setFont(legendFont_);
    p.setPen(Qt::black);
    const QFontMetrics metrics(legendFont_);
    for (std::size_t i = 0; i < legendCells_.size() && i < sets_.size(); ++i) {
        const QRect& cell = legendCells_[i];
        const QRect swatch(cell.left(), cell.center().y() - SwatchSize / 2, SwatchSize, SwatchSize);
        p.fillRect(swatch, sets_[i]->color());
        p.setPen(sets_[i]->borderColor());
        p.drawRect(swatch.adjusted(0, 0, -1, -1));
        p.setPen(Qt::black);
        const QRect text = cell.adjusted(SwatchSize + SwatchGap, 0, 0, 0);
        p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, sets_[i]->label());
    }
}

std::vector<QRect> ChartControl::legendCells() const {
    return legendCells_;
}

void ChartControl::barHit(QBarSet* set, int point, bool doubleClick) {
    const auto it = std::find(sets_.begin(), sets_.end(), set);
    if (it == sets_.end() || doubleClick != deliveringDoubleClick_) {
        return;
    }
    const int series = int(it - sets_.begin());
    if (doubleClick && deliveringButton_ == Qt::LeftButton) {
        emit leftDoubleClicked(series, point);
    } else if (!doubleClick && deliveringButton_ == Qt::RightButton) {
        emit rightPressed(series, point);
    }
}

void ChartControl::mousePressEvent(QMouseEvent* event) {
    deliveringButton_ = event->button();
    deliveringDoubleClick_ = false;
    QChartView::mousePressEvent(event);
    deliveringButton_ = Qt::NoButton;
}

void ChartControl::mouseDoubleClickEvent(QMouseEvent* event) {
    deliveringButton_ = event->button();
    deliveringDoubleClick_ = true;
    QChartView::mouseDoubleClickEvent(event);
    deliveringButton_ = Qt::NoButton;
    deliveringDoubleClick_ = false;
}

void ChartControl::setValueAxisLimit(Limit which, double value) {
    (which == Limit::Lowest ? lowest_ : highest_) = value;
    valueAxis_->setRange(lowest_, highest_);
}

double ChartControl::valueAxisLimit(Limit which) const {
    return which == Limit::Lowest ? lowest_ : highest_;
}

void ChartControl::setTitle(Title which, const QString& text) {
    if (which == Title::ValueAxis) {
        valueAxis_->setTitleText(text);
    } else if (which == Title::PointAxis) {
        pointAxis_->setTitleText(text);
    } else {
        chart()->setTitle(text);
        setAccessibleName(text);
    }
}

QString ChartControl::title(Title which) const {
    switch (which) {
    case Title::ValueAxis:
        return valueAxis_->titleText();
    case Title::PointAxis:
        return pointAxis_->titleText();
    case Title::Heading:
        break;
    }
    return chart()->title();
}

void ChartControl::setSeriesLegend(int series, const QString& text) {
    if (series >= 0 && series < int(sets_.size())) {
        sets_[std::size_t(series)]->setLabel(text);
        layOutLegend();
    }
}

QString ChartControl::seriesLegend(int series) const {
    if (series < 0 || series >= int(sets_.size())) {
        return {};
    }
    return sets_[std::size_t(series)]->label();
}

double ChartControl::value(int series, int point) const {
    if (series < 0 || series >= int(shown_.size()) || point < 0 || point >= shownPoints_) {
        return 0;
    }
    return shown_[std::size_t(series)][std::size_t(point)];
}

void ChartControl::setMessageText(const QString& text) {
    message_ = text.left(MessageCapacity);
    if (message_.isEmpty()) {
        messageLabel_->hide();
        messageLabel_->clear();
        return;
    }
    QString shown = message_;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    messageLabel_->setText(shown);
    messageLabel_->setAccessibleName(shown);
    placeMessage();
    messageLabel_->show();
    messageLabel_->raise();
}

bool ChartControl::isMessageShown() const {
    return !messageLabel_->isHidden();
}

void ChartControl::placeMessage() {
    // Over the upper part of the plot, clear of the heading.
    const QRect view = viewport()->rect();
    QRect area = mapFromScene(chart()->mapToScene(chart()->plotArea())).boundingRect();
    area = area.intersected(view);
    if (area.width() < 80 || area.height() < 40) {
        area = view;
    }
    // As wide as its longest line, when the plot has the room.
    const QFontMetrics metrics(messageLabel_->font());
    int longest = 0;
    for (const QString& line : messageLabel_->text().split(QLatin1Char('\n'))) {
        longest = std::max(longest, metrics.horizontalAdvance(line));
    }
    const int chrome = 2 * (messageLabel_->margin() + messageLabel_->frameWidth()) + 4;
    messageLabel_->setFixedWidth(std::max(40, std::min(area.width() - 16, longest + chrome)));
    messageLabel_->adjustSize();
    const int x = area.left() + (area.width() - messageLabel_->width()) / 2;
    const int y = area.top() + 8;
    messageLabel_->move(x,
                        std::max(view.top(), std::min(y, view.bottom() - messageLabel_->height())));
}

void ChartControl::resizeEvent(QResizeEvent* event) {
    QChartView::resizeEvent(event);
    layOutLegend();
    if (isMessageShown()) {
        placeMessage();
    }
}

bool ChartControl::eventFilter(QObject* watched, QEvent* event) {
    if (watched == messageLabel_ && event->type() == QEvent::MouseButtonPress) {
        setMessageText(QString());
        return true;
    }
    return QChartView::eventFilter(watched, event);
}

void ChartControl::setGaps(const QMargins& gaps) {
    gaps_ = gaps;
    layOutLegend();
}

void ChartControl::setDecimals(int decimals) {
    valueAxis_->setLabelFormat(QStringLiteral("%.") + QString::number(std::max(decimals, 0)) +
                               QStringLiteral("f"));
}

void ChartControl::setBackColour(const QColor& colour) {
    chart()->setBackgroundBrush(colour);
}

QPoint ChartControl::barCentre(int series, int point) const {
    QChart* c = chart();
    if (series < 0 || series >= int(shown_.size()) || c->series().isEmpty()) {
        return {};
    }
    const double n = double(shown_.size());
    const double x = point - GroupWidth / 2 + (series + 0.5) / n * GroupWidth;
    const double top = std::min(value(series, point), highest_);
    const double foot = std::max(0.0, lowest_);
    const QPointF inChart = c->mapToPosition(QPointF(x, (top + foot) / 2), c->series().first());
    return mapFromScene(c->mapToScene(inChart));
}

} // namespace dacilo
