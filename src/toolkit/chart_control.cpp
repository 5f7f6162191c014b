// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/chart_control.h"

#include "toolkit/extras_loader.h"
#include "toolkit/look.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace dacilo {
namespace {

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

// Maps the titles by name, so the control's enum and the module's need not keep the same order.
// Heading leaves the switch for the shared return below.
extras::ChartTitle viewTitle(ChartControl::Title which) {
    switch (which) {
    case ChartControl::Title::ValueAxis:
        return extras::ChartTitle::ValueAxis;
    case ChartControl::Title::PointAxis:
        return extras::ChartTitle::PointAxis;
    case ChartControl::Title::Heading:
        break;
    }
    return extras::ChartTitle::Heading;
}

} // namespace

ChartControl::ChartControl(QWidget* parent) : QWidget(parent) {
    // The view may call its listener from here on, while messageLabel_ is still null; viewResized
    // checks for that.
    view_ = loadExtras().createChartView(this, *this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_->widget());
    setFocusProxy(view_->widget());
    view_->setValueRange(lowest_, highest_);

    // A child of the viewport and in no layout, so it floats over the chart where placeMessage
    // puts it.
    messageLabel_ = new QLabel(view_->viewport());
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
    // QLabel has no click signal; eventFilter catches the press instead.
    messageLabel_->installEventFilter(this);
    messageLabel_->hide();
}

// The view goes first: it still tells this control of its last resize.
ChartControl::~ChartControl() {
    // Left to the member destructors, view_ would go last, after shown_ and message_, and its
    // calls would reach a half-destroyed control.
    view_.reset();
}

// Fills the pending table with zeros, so a point that is not set before endDataUpdate shows as 0.
// The chart and value() keep the old data until then, but the message goes at once. Negative
// counts are taken as 0.
void ChartControl::beginDataUpdate(int series, int points) {
    series = std::max(series, 0);
    pendingPoints_ = std::max(points, 0);
    pending_.assign(std::size_t(series), std::vector<double>(std::size_t(pendingPoints_), 0.0));
    selected_ = 0;
    setMessageText(QString());
}

// The number is kept unchecked; setPoint tests it, and ignores its points while it is out of
// range.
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
    // Copied, not moved: pending_ keeps its values, so points set later without a new
    // beginDataUpdate change this data at the next endDataUpdate.
    shown_ = pending_;
    shownPoints_ = pendingPoints_;
    std::vector<QColor> colours;
    colours.reserve(shown_.size());
    for (std::size_t i = 0; i < shown_.size(); ++i) {
        colours.push_back(seriesColour(int(i)));
    }
    view_->setData(shown_, shownPoints_, colours);
}

QColor ChartControl::seriesColour(int series) {
    if (series >= 0 && series < PaletteSize) {
        // fromRgb ignores the alpha byte, so the six-digit palette entries come out opaque.
        return QColor::fromRgb(SeriesPalette[series]);
    }
    // Beyond the palette: golden-angle hue steps, in two strengths.
    const double goldenTurn = 0.618033988749895;
    // fmod keeps the hue below 1. Series 48 gives 0.05 + 29.666 = 29.716, so hue 0.716 at strength
    // 0.95; series 49 gives hue 0.334 at 0.6.
    const double hue = std::fmod(0.05 + std::max(series, 0) * goldenTurn, 1.0);
    return QColor::fromHsvF(float(hue), 1.0f, series % 2 ? 0.6f : 0.95f);
}

void ChartControl::barLeftDoubleClicked(int series, int point) {
    emit leftDoubleClicked(series, point);
}

void ChartControl::barRightPressed(int series, int point) {
    emit rightPressed(series, point);
}

void ChartControl::viewResized() {
    if (messageLabel_ && isMessageShown()) {
        placeMessage();
    }
}

// The limits are also kept here because barCentre clips bars to them; the view takes both at each
// change.
void ChartControl::setValueAxisLimit(Limit which, double value) {
    (which == Limit::Lowest ? lowest_ : highest_) = value;
    view_->setValueRange(lowest_, highest_);
}

double ChartControl::valueAxisLimit(Limit which) const {
    return which == Limit::Lowest ? lowest_ : highest_;
}

void ChartControl::setTitle(Title which, const QString& text) {
    view_->setTitle(viewTitle(which), text);
    // The heading doubles as the name that screen readers tell for the chart.
    if (which == Title::Heading) {
        setAccessibleName(text);
    }
}

QString ChartControl::title(Title which) const {
    return view_->title(viewTitle(which));
}

void ChartControl::setSeriesLegend(int series, const QString& text) {
    view_->setSeriesLegend(series, text);
}

QString ChartControl::seriesLegend(int series) const {
    return view_->seriesLegend(series);
}

// Reads the data last handed to the view, not an update in progress; outside it the answer is 0.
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
    // The pair goes first: replacing single carriage returns before it would turn one "\r\n" into
    // two line breaks. message_ keeps the text as given.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    messageLabel_->setText(shown);
    messageLabel_->setAccessibleName(shown);
    // After setText, because the text is measured, and before show, so that the label does not
    // appear at its old place.
    placeMessage();
    messageLabel_->show();
    messageLabel_->raise();
}

// Asks isHidden, not isVisible, so that a message set before the window is shown counts too.
bool ChartControl::isMessageShown() const {
    return !messageLabel_->isHidden();
}

void ChartControl::placeMessage() {
    // Over the upper part of the plot, clear of the heading.
    const QRect view = view_->viewport()->rect();
    QRect area = view_->plotArea().intersected(view);
    // A plot this small cannot hold the label, so the whole viewport is used.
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
    // With margin 8 and frame width 1, chrome is 22. In an area 600 wide, a longest line of 200
    // gives a label of 222, while one of 700 is held to 584 and wraps.
    messageLabel_->setFixedWidth(std::max(40, std::min(area.width() - 16, longest + chrome)));
    // Needs the fixed width set first: the height follows from how the text wraps in it.
    messageLabel_->adjustSize();
    const int x = area.left() + (area.width() - messageLabel_->width()) / 2;
    const int y = area.top() + 8;
    // Moved up when it would pass the lower edge; if it is taller than the viewport, the outer max
    // keeps its top in sight.
    messageLabel_->move(x,
                        std::max(view.top(), std::min(y, view.bottom() - messageLabel_->height())));
}

bool ChartControl::eventFilter(QObject* watched, QEvent* event) {
    if (watched == messageLabel_ && event->type() == QEvent::MouseButtonPress) {
        setMessageText(QString());
        // Stops the press here, so that it does not go on to the viewport and count as a press on
        // the bar beneath.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void ChartControl::setGaps(const QMargins& gaps) {
    view_->setGaps(gaps);
}

void ChartControl::setDecimals(int decimals) {
    view_->setDecimals(decimals);
}

void ChartControl::setBackColour(const QColor& colour) {
    view_->setBackColour(colour);
}

QPoint ChartControl::barCentre(int series, int point) const {
    if (series < 0 || series >= int(shown_.size())) {
        return {};
    }
    // Takes the middle of the part of the bar within the axis limits. With limits 0 and 100, a
    // value of 140 is cut to 100 and gives 50; with a lowest limit of 20, a value of 30 gives 25.
    const double top = std::min(value(series, point), highest_);
    const double foot = std::max(0.0, lowest_);
    return view_->barPoint(series, point, (top + foot) / 2);
}

} // namespace dacilo
