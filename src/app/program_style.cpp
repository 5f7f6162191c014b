// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/program_style.h"

#include "toolkit/look.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QProxyStyle>
#include <QStyleOption>

namespace dacilo {
namespace {

class ProgramStyle final : public QProxyStyle {
public:
    ProgramStyle() : QProxyStyle(QStringLiteral("fusion")) {}

    QIcon standardIcon(StandardPixmap which, const QStyleOption* option,
                       const QWidget* widget) const override {
        if (which == SP_ToolBarHorizontalExtensionButton ||
            which == SP_ToolBarVerticalExtensionButton) {
            const bool rtl =
                option ? option->direction == Qt::RightToLeft : QGuiApplication::isRightToLeft();
            const bool horizontal = which == SP_ToolBarHorizontalExtensionButton;
            const QString name = horizontal ? (rtl ? QStringLiteral("toolbar-ext-h-rtl-%1.png")
                                                   : QStringLiteral("toolbar-ext-h-%1.png"))
                                            : QStringLiteral("toolbar-ext-v-%1.png");
            // The pictures' lengths along the bar.
            static constexpr int HorizontalSizes[] = {8, 16, 32};
            static constexpr int VerticalSizes[] = {5, 10, 20};
            QIcon icon;
            for (int size : horizontal ? HorizontalSizes : VerticalSizes) {
                const QImage image = readPng(
                    QStringLiteral(":/qt-project.org/styles/commonstyle/images/") + name.arg(size));
                if (image.isNull()) {
                    return QProxyStyle::standardIcon(which, option, widget);
                }
                icon.addPixmap(QPixmap::fromImage(image));
            }
            return icon;
        }
        return QProxyStyle::standardIcon(which, option, widget);
    }
};

} // namespace

void useProgramStyle(QApplication&) {
    if (QApplication::style()->name() == QLatin1String("fusion")) {
        QApplication::setStyle(new ProgramStyle);
    }
}

} // namespace dacilo
