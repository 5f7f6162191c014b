// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/program_style.h"

#include "toolkit/look.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QProxyStyle>
#include <QStyleOption>

#include <algorithm>

namespace dacilo {
namespace {

// Stands in for Qt's Fusion style and changes how the two toolbar extension icons are made.
// standardIcon collects the sizes found among Qt's built-in pictures, reads each with readPng and
// joins them in one QIcon; other icons go straight to the base class. useProgramStyle puts it in
// force when the running style is named fusion.
class ProgramStyle final : public QProxyStyle {
public:
    ProgramStyle() : QProxyStyle(QStringLiteral("fusion")) {}

    QIcon standardIcon(StandardPixmap which, const QStyleOption* option,
                       const QWidget* widget) const override {
        if (which == SP_ToolBarHorizontalExtensionButton ||
            which == SP_ToolBarVerticalExtensionButton) {
            // Without a style option the direction comes from the application as a whole.
            const bool rtl =
                option ? option->direction == Qt::RightToLeft : QGuiApplication::isRightToLeft();
            const bool horizontal = which == SP_ToolBarHorizontalExtensionButton;
            const QString name = horizontal ? (rtl ? QStringLiteral("toolbar-ext-h-rtl-")
                                                   : QStringLiteral("toolbar-ext-h-"))
                                            : QStringLiteral("toolbar-ext-v-");
            // Every length along the bar that this Qt has a picture for (Qt 6.4 has three,
            // 6.8 adds a fourth, large one).
            const QDir folder(QStringLiteral(":/qt-project.org/styles/commonstyle/images/"));
            QList<int> sizes;
            // Picked by hand rather than by a name filter, whose wildcard would bring in
            // the regular-expression engine (half a MiB resident) for this one list.
            for (const QString& file : folder.entryList(QDir::Files)) {
                if (!file.startsWith(name) || !file.endsWith(QLatin1String(".png"))) {
                    continue;
                }
                bool number = false;
                // What is left between the prefix and ".png" must be a number:
                // "toolbar-ext-h-16.png" gives 16. "toolbar-ext-h-rtl-16.png" also starts with the
                // left-to-right prefix, but leaves "rtl-16" and is skipped.
                const int size = file.sliced(name.size()).chopped(4).toInt(&number);
                if (number) {
                    sizes.append(size);
                }
            }
            // Numeric order puts 8 before 16, where the order of the names would not.
            std::sort(sizes.begin(), sizes.end());
            QIcon icon;
            for (int size : sizes) {
                const QImage image =
                    readPng(folder.filePath(name + QString::number(size) + QStringLiteral(".png")));
                // One unreadable picture gives up the whole set for Fusion's own icon, never a
                // partial one.
                if (image.isNull()) {
                    return QProxyStyle::standardIcon(which, option, widget);
                }
                icon.addPixmap(QPixmap::fromImage(image));
            }
            // No picture matched the name, so Fusion's own icon is used.
            if (icon.isNull()) {
                return QProxyStyle::standardIcon(which, option, widget);
            }
            return icon;
        }
        return QProxyStyle::standardIcon(which, option, widget);
    }
};

} // namespace

void useProgramStyle(QApplication&) {
    // Any other style stays as it is. setStyle takes ownership of the new object.
    if (QApplication::style()->name() == QLatin1String("fusion")) {
        QApplication::setStyle(new ProgramStyle);
    }
}

} // namespace dacilo
