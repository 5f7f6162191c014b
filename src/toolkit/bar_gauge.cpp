// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/bar_gauge.h"

#include <QEvent>
#include <QPainter>

namespace dacilo {

BarGauge::BarGauge(const QColor& bar, const QColor& background, QWidget* parent)
    : QProgressBar(parent), bar_(bar), background_(background) {
    setTextVisible(false);
}

bool BarGauge::event(QEvent* event) {
    const bool handled = QProgressBar::event(event);
    if (event->type() == QEvent::Polish || event->type() == QEvent::StyleChange) {
        // The gauge paints every pixel of itself, so nothing beneath it is repainted
        // with it. The style's polish of a progress bar clears this, so it is set after.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    return handled;
}

void BarGauge::setProgress(int value) {
    if (value == this->value()) {
        return;
    }
    setUpdatesEnabled(false);
    setValue(value);
    setUpdatesEnabled(true);
}

void BarGauge::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect all = rect();
    p.fillRect(all, Qt::gray);
    const QRect inside = all.adjusted(1, 1, -1, -1);
    p.fillRect(inside, background_);
    const long long span = (long long)maximum() - minimum();
    if (span > 0 && value() > minimum()) {
        const int w = int((long long)inside.width() * (value() - minimum()) / span);
        p.fillRect(QRect(inside.left(), inside.top(), w, inside.height()), bar_);
    }
}

} // namespace dacilo
