// SPDX-License-Identifier: GPL-3.0-or-later
// A bare Qt Widgets window, the floor the program's start and memory are measured against.
//   probe_bare first-window   prints the monotonic time of its first paint and ends
//   probe_bare rss            a maximized label, shown for a second; prints VmRSS in KiB
#include "probe_common.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <cstring>

int main(int argc, char* argv[]) {
    const bool rss = argc > 1 && std::strcmp(argv[1], "rss") == 0;
    QApplication app(argc, argv);
    probe::FirstPaint firstPaint([](QWidget*) { return true; });
    if (!rss) {
        app.installEventFilter(&firstPaint);
    }
    QLabel label(QStringLiteral("Dacilo 2.0"));
    if (rss) {
        // Maximized as the program opens its main window: the whole available screen also
        // where no window manager honours the maximized state.
        label.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
        label.setWindowState(Qt::WindowMaximized);
        QTimer::singleShot(1000, [] {
            std::printf("%lld\n", probe::residentKiB());
            std::fflush(stdout);
            _exit(0);
        });
    }
    label.show();
    return QApplication::exec();
}
