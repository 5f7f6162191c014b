// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/app_icon.h"

#include "toolkit/look.h"

#include <QApplication>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>
#include <array>

namespace dacilo {
namespace {

constexpr std::array<int, 8> IconSizes = {16, 22, 24, 32, 48, 64, 128, 256};

// The icon's pictures are read when they are asked for and not kept: the window system
// takes its own copy of a window's icon as the window opens, and the program shows the
// picture nowhere else but in the about window. (Held in the icon, the eight pictures
// took 0.35 MiB for the whole run.)
class AppIconEngine final : public QIconEngine {
public:
    QIconEngine* clone() const override { return new AppIconEngine; }
    QString key() const override { return QStringLiteral("dacilo2-app-icon"); }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> sizes;
        for (int size : IconSizes) {
            sizes << QSize(size, size);
        }
        return sizes;
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        // Never larger than asked for, square like every picture of the icon.
        const int side = std::min(std::min(size.width(), size.height()), IconSizes.back());
        return QSize(side, side);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        const QSize wanted = actualSize(size, mode, state);
        if (wanted.isEmpty()) {
            return {};
        }
        // The smallest picture at least as large as asked for, else the largest, scaled
        // down to the size asked for when it is larger.
        int side = IconSizes.back();
        for (int s : IconSizes) {
            if (s >= wanted.width()) {
                side = s;
                break;
            }
        }
        QImage image = readPng(QStringLiteral(":/icons/dacilo2-%1.png").arg(side));
        if (image.size() != wanted) {
            image = image.scaled(wanted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        }
        QPixmap pm = QPixmap::fromImage(std::move(image));
        if (mode == QIcon::Disabled || mode == QIcon::Selected) {
            if (const QStyle* style = QApplication::style()) {
                QStyleOption option;
                option.palette = QGuiApplication::palette();
                pm = style->generatedIconPixmap(mode, pm, &option);
            }
        }
        return pm;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        const QPixmap pm = pixmap(rect.size(), mode, state);
        const QSize shown = pm.size();
        painter->drawPixmap(QRect(rect.topLeft() + QPoint((rect.width() - shown.width()) / 2,
                                                          (rect.height() - shown.height()) / 2),
                                  shown),
                            pm);
    }
};

} // namespace

QIcon appIcon() {
    // The same pictures the desktop shows in its menu (the hicolor icons of the package).
    return QIcon(new AppIconEngine);
}

} // namespace dacilo
