#include "app/app_icon.h"

#include <QPainter>
#include <QPixmap>

namespace dacilo {

QIcon appIcon() {
    QIcon icon;
    for (int size : {16, 32, 48, 64}) {
        QPixmap pm(size, size);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        const qreal m = size / 16.0;
        p.setPen(QPen(Qt::darkGray, m));
        p.setBrush(QColor(240, 240, 240));
        p.drawRoundedRect(QRectF(m, m, size - 2 * m, size - 2 * m), 3 * m, 3 * m);
        QFont f(QStringLiteral("Times New Roman"));
        f.setBold(true);
        f.setPixelSize(int(size * 0.7));
        p.setFont(f);
        p.setPen(Qt::blue);
        p.drawText(QRectF(0, 0, size, size), Qt::AlignCenter, QStringLiteral("D"));
        p.end();
        icon.addPixmap(pm);
    }
    return icon;
}

} // namespace dacilo
