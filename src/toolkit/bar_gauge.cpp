#include "toolkit/bar_gauge.h"

#include <QPainter>

namespace dacilo {

BarGauge::BarGauge(const QColor& bar, const QColor& background, QWidget* parent)
    : QProgressBar(parent), bar_(bar), background_(background) {
    setTextVisible(false);
    setAttribute(Qt::WA_OpaquePaintEvent);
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
