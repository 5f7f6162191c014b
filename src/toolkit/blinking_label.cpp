#include "toolkit/blinking_label.h"

#include <QFontMetrics>
#include <QPainter>

namespace dacilo {

void BlinkingLabel::setLit(bool lit) {
    if (lit == lit_) {
        return;
    }
    lit_ = lit;
    // The label has no background of its own: what lies under it shows when it is out.
    update();
}

bool BlinkingLabel::isPlainLine() const {
    const QString t = text();
    return textFormat() == Qt::PlainText && isEnabled() && frameWidth() == 0 && margin() == 0 &&
           indent() <= 0 && alignment() == (Qt::AlignLeft | Qt::AlignVCenter) &&
           layoutDirection() == Qt::LeftToRight && !wordWrap() && !t.contains(QLatin1Char('\n')) &&
           !t.contains(QLatin1Char('&')) &&
           contentsRect().height() == QFontMetrics(font()).height();
}

void BlinkingLabel::paintEvent(QPaintEvent* event) {
    if (!lit_ || text().isEmpty()) {
        return;
    }
    if (!isPlainLine()) {
        QLabel::paintEvent(event);
        return;
    }
    if (caption_.text() != text() || captionFont_ != font()) {
        caption_.setText(text());
        caption_.setTextFormat(Qt::PlainText);
        captionFont_ = font();
        caption_.prepare(QTransform(), captionFont_);
    }
    QPainter p(this);
    p.setPen(palette().color(foregroundRole()));
    p.drawStaticText(contentsRect().topLeft(), caption_);
}

} // namespace dacilo
