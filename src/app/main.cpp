#include "app/app_icon.h"
#include "app/main_window.h"

#include <QApplication>
#include <QScreen>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Dacilo2"));
    QApplication::setWindowIcon(dacilo::appIcon());
    dacilo::TForm1 window;
    // Without a window manager a maximize request is not honoured: cover the screen then.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        window.setGeometry(screen->availableGeometry());
    }
    window.showMaximized();
    return QApplication::exec();
}
