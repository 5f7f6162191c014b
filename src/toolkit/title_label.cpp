#include "toolkit/title_label.h"

#include <QGraphicsDropShadowEffect>
#include <QLabel>

namespace dacilo {

QLabel* makeTitleLabel(const QString& caption, int pixelSize, QWidget* parent) {
    auto* label = new QLabel(caption, parent);
    QFont f(QStringLiteral("Times New Roman"));
    f.setPixelSize(pixelSize);
    f.setBold(true);
    label->setFont(f);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, Qt::gray);
    label->setPalette(pal);
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->setAccessibleName(caption);
    auto* shadow = new QGraphicsDropShadowEffect(label);
    shadow->setOffset(2, 2);
    shadow->setBlurRadius(2);
    shadow->setColor(QColor(255, 255, 255, 160));
    label->setGraphicsEffect(shadow);
    return label;
}

} // namespace dacilo
