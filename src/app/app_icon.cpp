#include "app/app_icon.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>

namespace dacilo {
namespace {

// Draws the icon at the size asked for, when it is first asked for: the program sets it
// before its first window, which should not wait for the icon's font.
class IconEngine final : public QIconEngine {
public:
    void paint(QPainter* p, const QRect& rect, QIcon::Mode, QIcon::State) override {
        const int size = std::min(rect.width(), rect.height());
        p->save();
        p->translate(rect.topLeft());
        p->setRenderHint(QPainter::Antialiasing);
        const qreal m = size / 16.0;
        p->setPen(QPen(Qt::darkGray, m));
        p->setBrush(QColor(240, 240, 240));
        p->drawRoundedRect(QRectF(m, m, size - 2 * m, size - 2 * m), 3 * m, 3 * m);
        QFont f(QStringLiteral("Times New Roman"));
        f.setBold(true);
        f.setPixelSize(std::max(1, int(size * 0.7)));
        p->setFont(f);
        p->setPen(Qt::blue);
        p->drawText(QRectF(0, 0, size, size), Qt::AlignCenter, QStringLiteral("D"));
        p->restore();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        QPixmap pm(size);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        paint(&p, QRect(QPoint(0, 0), size), mode, state);
        return pm;
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        return {QSize(16, 16), QSize(32, 32), QSize(48, 48), QSize(64, 64)};
    }

    QIconEngine* clone() const override { return new IconEngine; }
};

} // namespace

QIcon appIcon() {
    return QIcon(new IconEngine);
}

} // namespace dacilo
