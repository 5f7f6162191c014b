#include "app/app_icon.h"
#include "app/main_window.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Dacilo2"));
    QApplication::setWindowIcon(dacilo::appIcon());
    dacilo::TForm1 window;
    window.showMaximized();
    return QApplication::exec();
}
