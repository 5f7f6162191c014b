// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own start, as main() runs it, for the start-up benchmark.
//   probe_dacilo first-window   prints the monotonic time of the splash's first paint and
//                               ends there
//   probe_dacilo rss            starts as the program does (splash included) in the current
//                               directory, opens the practice account's lesson 1, types
//                               for a second and prints VmRSS in KiB
#include "probe_common.h"

#include "app/main_window.h"
#include "app/program_start.h"
#include "app/splash_window.h"
#include "practice/lesson_dialog.h"
#include "practice/practice_values.h"
#include "toolkit/maximize.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <cstring>

using namespace dacilo;

namespace {

// Takes lesson 1 in the lesson dialog as soon as it shows.
void answerLessonDialog() {
    QTimer::singleShot(10, [] {
        if (auto* d = qobject_cast<TForm4*>(QApplication::activeModalWidget())) {
            d->findChild<QSpinBox*>(QStringLiteral("SpinLicao"))->setValue(1);
            d->findChild<QPushButton*>(QStringLiteral("BitBtn1"))->click();
        } else {
            answerLessonDialog();
        }
    });
}

} // namespace

int main(int argc, char* argv[]) {
    const bool rss = argc > 1 && std::strcmp(argv[1], "rss") == 0;
    probe::FirstPaint firstPaint([](QWidget* w) { return qobject_cast<TForm0*>(w) != nullptr; });

    QApplication app(argc, argv);
    if (!rss) {
        app.installEventFilter(&firstPaint);
    }
    // Name, icon and Qt's own Portuguese texts, as main() sets them.
    dacilo::prepareApplication(app);
    dacilo::TForm1 window;
    dacilo::openMaximized(&window);
    window.show();
    if (rss) {
        QTimer::singleShot(0, &window, [&window] {
            PracticeValues& v = window.values();
            v.CurrentStudentName = QStringLiteral("LIVRE");
            v.StudentIndex = 0;
            v.CurrentLevel = 0;
            answerLessonDialog();
            window.SelectLesson();
            window.StopTypingState();
            window.mLigado->setChecked(false);
            window.StartTypingState();
            QTimer::singleShot(1000, [] {
                std::printf("%lld\n", probe::residentKiB());
                std::fflush(stdout);
                _exit(0);
            });
        });
    }
    return QApplication::exec();
}
