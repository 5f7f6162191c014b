#include "app/app_icon.h"

namespace dacilo {

QIcon appIcon() {
    // The same pictures the desktop shows in its menu (the hicolor icons of the package).
    QIcon icon;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        icon.addFile(QStringLiteral(":/icons/dacilo2-%1.png").arg(size), QSize(size, size));
    }
    return icon;
}

} // namespace dacilo
