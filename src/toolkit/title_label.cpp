// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/title_label.h"

#include "toolkit/look.h"

#include <QGraphicsDropShadowEffect>
#include <QLabel>

namespace dacilo {

// Turns a plain caption label into a title whose shadow, a translucent white copy two pixels right
// and down, lights the edges of the gray letters; the label owns the effect and deletes it with
// itself.
QLabel* makeTitleLabel(const QString& caption, int pixelSize, QWidget* parent) {
    QLabel* label = captionLabel(
        caption, lookFont(QStringLiteral("Times New Roman"), pixelSize, FontStyle::Bold), parent);
    setTextColour(label, Qt::gray);
    label->setAttribute(Qt::WA_TranslucentBackground);
    auto* shadow = new QGraphicsDropShadowEffect(label);
    shadow->setOffset(2, 2);
    shadow->setBlurRadius(2);
    shadow->setColor(QColor(255, 255, 255, 160));
    label->setGraphicsEffect(shadow);
    return label;
}

} // namespace dacilo
