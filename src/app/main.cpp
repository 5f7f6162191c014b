#include "app/app_icon.h"
#include "app/main_window.h"
#include "cli/commands.h"
#include "toolkit/maximize.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    // The teacher's commands (lessons in and out, results as CSV) run without a window.
    if (const std::optional<int> code = dacilo::runCommandLine(argc, argv)) {
        return *code;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Dacilo2"));
    QApplication::setWindowIcon(dacilo::appIcon());
    dacilo::TForm1 window;
    dacilo::openMaximized(&window);
    window.show();
    return QApplication::exec();
}
