#include "toolkit/chart_control.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLegend>
#include <QMouseEvent>
#include <QValueAxis>
#include <algorithm>

namespace dacilo {
namespace {

// The share of a point's width that its group of bars takes.
constexpr double GroupWidth = 0.5;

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
    c->legend()->setVisible(true);
    c->legend()->setAlignment(Qt::AlignBottom);
    c->addAxis(valueAxis_, Qt::AlignLeft);
    c->addAxis(pointAxis_, Qt::AlignBottom);
    valueAxis_->setRange(lowest_, highest_);
    valueAxis_->setGridLineVisible(true);
    pointAxis_->setGridLineVisible(true);
    setDecimals(0);

    messageLabel_->setFrameShape(QFrame::Box);
    messageLabel_->setAutoFillBackground(true);
    messageLabel_->setTextFormat(Qt::PlainText);
    messageLabel_->setWordWrap(true);
    messageLabel_->setMargin(8);
    QPalette pal = messageLabel_->palette();
    pal.setColor(QPalette::Window, QColor(255, 255, 225));
    pal.setColor(QPalette::WindowText, Qt::black);
    messageLabel_->setPalette(pal);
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
    } else {
        chart()->setTitle(text);
        setAccessibleName(text);
    }
}

QString ChartControl::title(Title which) const {
    return which == Title::ValueAxis ? valueAxis_->titleText() : chart()->title();
}

void ChartControl::setSeriesLegend(int series, const QString& text) {
    if (series >= 0 && series < int(sets_.size())) {
        sets_[std::size_t(series)]->setLabel(text);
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
    chart()->setMargins(gaps);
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
