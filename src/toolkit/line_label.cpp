// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/line_label.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QTextLine>
#include <QTextOption>
#include <cmath>

namespace dacilo {

QRect LineLabel::lineRect() const {
    const QString t = text();
    const Qt::Alignment a = alignment();
    const Qt::Alignment h = a & Qt::AlignHorizontal_Mask;
    const Qt::Alignment v = a & Qt::AlignVertical_Mask;
    const bool knownAlignment =
        (h == Qt::AlignLeft || h == Qt::AlignHCenter || h == Qt::AlignRight) &&
        v == Qt::AlignVCenter;
    if (textFormat() != Qt::PlainText || !isEnabled() || !knownAlignment || wordWrap() ||
        layoutDirection() != Qt::LeftToRight || t.contains(QLatin1Char('\n')) ||
        t.contains(QLatin1Char('\t')) || t.contains(QLatin1Char('\r')) || t.contains(QChar(0x9c)) ||
        t.contains(QLatin1Char('&')) || t.isRightToLeft()) {
        return QRect();
    }
    QRect r = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    int m = indent();
    if (m < 0 && frameWidth() > 0) {
        m = fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - margin();
    }
    if (m > 0) {
        if (h == Qt::AlignLeft) {
            r.setLeft(r.left() + m);
        } else if (h == Qt::AlignRight) {
            r.setRight(r.right() - m);
        }
    }
    return r;
}

void LineLabel::prepareLine() const {
    if (prepared_ && lineText_ == text() && lineFont_ == font()) {
        return;
    }
    lineText_ = text();
    lineFont_ = font();
    // Laid out as the painter lays out a text in a rectangle: one line as wide as it
    // needs, trailing blanks included, placed on a whole pixel.
    line_.setText(lineText_);
    line_.setFont(QFont(lineFont_, this));
    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    option.setAlignment(Qt::AlignLeft);
    line_.setTextOption(option);
    line_.setCacheEnabled(true);
    line_.beginLayout();
    QTextLine l = line_.createLine();
    lineHeight_ = 0;
    if (l.isValid()) {
        l.setLineWidth(0x01000000);
        l.setPosition(QPointF(0, 0));
        lineHeight_ = l.ascent() + l.descent();
    }
    line_.endLayout();
    prepared_ = true;
}

QSize LineLabel::lineHint() const {
    if (text().isEmpty() || lineRect().isNull()) {
        return QSize();
    }
    ensurePolished();
    prepareLine();
    if (line_.lineCount() != 1) {
        return QSize();
    }
    // As a label measures a line: the text's bounding rectangle on whole pixels, the
    // margins on both sides, and the indent (a framed label's is one "x") on the side
    // the text is aligned to; the vertically centred text gets none above or below.
    const QTextLine l = line_.lineAt(0);
    int hextra = 2 * margin();
    const int vextra = 2 * margin();
    int m = indent();
    if (m < 0 && frameWidth() > 0) {
        m = fontMetrics().horizontalAdvance(QLatin1Char('x')) - margin() * 2;
    }
    const Qt::Alignment h = alignment() & Qt::AlignHorizontal_Mask;
    if (m > 0 && (h == Qt::AlignLeft || h == Qt::AlignRight)) {
        hextra += m;
    }
    const QMargins cm = contentsMargins();
    const QSize text(int(std::ceil(l.naturalTextWidth())), int(std::ceil(lineHeight_)));
    return (text + QSize(hextra + cm.left() + cm.right(), vextra + cm.top() + cm.bottom()))
        .expandedTo(minimumSize());
}

QSize LineLabel::sizeHint() const {
    const QSize hint = lineHint();
    return hint.isValid() ? hint : QLabel::sizeHint();
}

QSize LineLabel::minimumSizeHint() const {
    // For one line that does not wrap, a label's smallest size is its preferred one.
    const QSize hint = lineHint();
    return hint.isValid() ? hint : QLabel::minimumSizeHint();
}

void LineLabel::paintEvent(QPaintEvent* event) {
    const QRect r = lineRect();
    if (r.isNull()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter p(this);
    if (!contentsRect().contains(event->rect())) {
        drawFrame(&p);
    }
    if (text().isEmpty()) {
        return;
    }
    prepareLine();
    if (line_.lineCount() != 1) {
        return;
    }
    const QTextLine l = line_.lineAt(0);
    const Qt::Alignment h = alignment() & Qt::AlignHorizontal_Mask;
    const qreal yoff = (r.height() - lineHeight_) / 2;
    qreal xoff = 0;
    if (h == Qt::AlignRight) {
        xoff = r.width() - l.horizontalAdvance();
    } else if (h == Qt::AlignHCenter) {
        xoff = (r.width() - l.horizontalAdvance()) / 2;
    }
    const QRectF bounds(r.x() + xoff, r.y() + yoff, l.naturalTextWidth(), lineHeight_);
    p.setPen(QPen(palette().brush(foregroundRole()), p.pen().widthF()));
    if (!QRectF(r).contains(bounds)) {
        p.setClipRect(r, Qt::IntersectClip);
    }
    l.draw(&p, QPointF(r.x() + xoff, r.y() + yoff));
}

} // namespace dacilo
