// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/box_gauge.h"

#include <QPainter>
#include <algorithm>

namespace dacilo {

BoxGauge::BoxGauge(int boxes, QWidget* parent) : QWidget(parent), boxes_(std::max(boxes, 2)) {
    setAccessibleDescription(QStringLiteral("0"));
    // The gauge paints every pixel of itself: nothing beneath it is repainted with it.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void BoxGauge::setProgress(int value) {
    value = std::clamp(value, 0, 100);
    if (value == progress_) {
        return;
    }
    progress_ = value;
    setAccessibleDescription(QString::number(value));
    update();
}

int BoxGauge::litBoxes() const {
    // The first box stands for 0..9, the last for 100.
    return progress_ * (boxes_ - 1) / 100 + (progress_ > 0 ? 1 : 0);
}

QSize BoxGauge::sizeHint() const {
    return QSize(boxes_ * 12, 16);
}

void BoxGauge::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    const int gap = 2;
    const int w = std::max(1, (width() - gap) / boxes_ - gap);
    const int h = height() - 2 * gap;
    const int lit = litBoxes();
    for (int i = 0; i < boxes_; ++i) {
        const QRect box(gap + i * (w + gap), gap, w, h);
        p.fillRect(box, i < lit ? QColor(Qt::green) : QColor(0, 64, 0));
    }
}

} // namespace dacilo
