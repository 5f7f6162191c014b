// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/main_window.h"
#include "app/program_start.h"
#include "cli/commands.h"
#include "toolkit/maximize.h"
#include "voice/spoken_text.h"

#include <QApplication>
#include <csignal>

int main(int argc, char* argv[]) {
    // A file-size limit makes a write stop short ("Disk full") instead of killing us.
    std::signal(SIGXFSZ, SIG_IGN);
    // The teacher's commands (lessons in and out, results as CSV) run without a window.
    if (const std::optional<int> code = dacilo::runCommandLine(argc, argv)) {
        return *code;
    }
    QApplication app(argc, argv);
    dacilo::prepareApplication(app);
    dacilo::TForm1::StartOptions options;
    options.voice = dacilo::voiceAsked(argc, argv);
    dacilo::TForm1 window(options);
    dacilo::openMaximized(&window);
    window.show();
    return QApplication::exec();
}
