// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own start and windows, driven from outside by real X events, for the
// benchmarks of what the user gets. Every mode starts as the program does, in the current
// directory; those driven from outside write "ready ..." when they wait for their events.
//   probe_dacilo first-window   prints the monotonic time of the splash's first paint and
//                               ends there
//   probe_dacilo rss            opens the practice account's lesson 1 maximized, types for
//                               a second and prints VmRSS in KiB
//   probe_dacilo keys N         the same lesson; writes its lines ("line TEXT") and
//                               "ready WINDOW"; after N keys answered, prints the CPU time
//                               per key in ns from the first key to the last and how many
//                               were judged right and wrong
//   probe_dacilo removal        opens the removal dialog, picks the first student listed
//                               and asks to remove him; writes "ready BOX" when the
//                               question shows; prints the wall time in ns from the Return
//                               that answers it to the end of the removal (both files
//                               replaced, the closing message about to show)
//   probe_dacilo survey NAME    opens the survey of student NAME; writes "ready X Y" with
//                               the centre of "Listar" on the screen; prints the wall and
//                               CPU time in ns from the release of the click to the grid
//                               painted and put on the screen, and the grid's row count
#include "probe_common.h"

#include "app/main_window.h"
#include "app/program_start.h"
#include "app/splash_window.h"
#include "practice/lesson_dialog.h"
#include "practice/practice_values.h"
#include "progress/survey_grid.h"
#include "progress/survey_window.h"
#include "students/removal_dialog.h"
#include "toolkit/maximize.h"
#include "toolkit/window_access.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>

using namespace dacilo;

namespace {

// The controls by their object names; the routines the benchmark drives through a friend
// of the window.
template <class T> T* named(const QObject* window, const char* name) {
    return window->findChild<T*>(QString::fromLatin1(name));
}
QLabel* lessonLine(const TForm1* window, int k) {
    return window->findChild<QLabel*>(QStringLiteral("lblLine%1").arg(k));
}

} // namespace

template <> struct testing_support::WindowAccess<TForm1> {
    static void SelectLesson(TForm1& w) { w.SelectLesson(); }
    static void StopTypingState(TForm1& w) { w.StopTypingState(); }
    static void StartTypingState(TForm1& w) { w.StartTypingState(); }
    static void RemoverClick(TForm1& w) { w.RemoverClick(); }
    static void B_RelatClick(TForm1& w) { w.B_RelatClick(); }
};
using MainWindowAccess = testing_support::WindowAccess<TForm1>;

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

void openLessonOne(TForm1& window) {
    PracticeValues& v = window.values();
    v.CurrentStudentName = QStringLiteral("LIVRE");
    v.StudentIndex = 0;
    v.CurrentLevel = 0;
    answerLessonDialog();
    MainWindowAccess::SelectLesson(window);
    MainWindowAccess::StopTypingState(window);
    named<QAction>(&window, "mLigado")->setChecked(false);
    MainWindowAccess::StartTypingState(window);
}

// Runs a top-level window's repaint (its paints and the put of its pixels on the screen)
// and then calls done, which sees what was painted.
class AfterRepaint final : public QObject {
public:
    explicit AfterRepaint(std::function<void()> done) : done_(std::move(done)) {}

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::UpdateRequest) {
            return false;
        }
        o->removeEventFilter(this);
        static_cast<QObject*>(o)->event(e);
        o->installEventFilter(this);
        done_();
        return true;
    }

private:
    std::function<void()> done_;
};

// The removal: from the Return on "Yes" to the message that follows the removal.
class RemovalWatch final : public QObject {
protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show && qobject_cast<TForm8*>(o) && !dialog_) {
            dialog_ = static_cast<TForm8*>(o);
            // The list is filled when the dialog shows; the first student is picked.
            QTimer::singleShot(0, dialog_, [this] {
                dialog_->findChild<QComboBox*>(QStringLiteral("cb1"))->setCurrentIndex(0);
                dialog_->findChild<QPushButton*>(QStringLiteral("BitBtn1"))->click();
            });
        } else if (e->type() == QEvent::Show && qobject_cast<QMessageBox*>(o)) {
            auto* box = static_cast<QMessageBox*>(o);
            if (!asked_) {
                asked_ = box;
                repainted_ = std::make_unique<AfterRepaint>([this] {
                    if (!told_) {
                        told_ = true;
                        probe::tell("ready %llu", (unsigned long long)asked_->winId());
                    }
                });
                box->installEventFilter(repainted_.get());
            } else if (answeredAt_ > 0) {
                // The next box, the closing message (the same object's place may be
                // taken again: the boxes live on the stack one after the other).
                probe::tell("%lld", probe::monotonicNs() - answeredAt_);
                _exit(0);
            }
        } else if (e->type() == QEvent::KeyPress && asked_ && answeredAt_ == 0 &&
                   static_cast<QKeyEvent*>(e)->key() == Qt::Key_Return) {
            answeredAt_ = probe::monotonicNs();
        }
        return false;
    }

private:
    TForm8* dialog_ = nullptr;
    QMessageBox* asked_ = nullptr;
    std::unique_ptr<AfterRepaint> repainted_;
    bool told_ = false;
    long long answeredAt_ = 0;
};

// The survey: from the release of the click on "Listar" to the grid on the screen.
class SurveyWatch final : public QObject {
protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show && qobject_cast<TForm6*>(o) && !survey_) {
            survey_ = static_cast<TForm6*>(o);
            // "Listar" and the grid, found by their names once.
            listar_ = survey_->findChild<QPushButton*>(QStringLiteral("BitBtn1"));
            grid_ = survey_->findChild<QAbstractItemView*>(QStringLiteral("Grid1"));
            repainted_ = std::make_unique<AfterRepaint>([this] { repainted(); });
            survey_->installEventFilter(repainted_.get());
        } else if (e->type() == QEvent::MouseButtonRelease && survey_ && o == listar_ &&
                   clickedAt_ == 0) {
            clickedAt_ = probe::monotonicNs();
            clickedCpu_ = probe::processCpuNs();
        } else if (e->type() == QEvent::Paint && clickedAt_ > 0 && survey_ &&
                   o == grid_->viewport()) {
            gridPainted_ = true;
        }
        return false;
    }

private:
    void repainted() {
        if (!told_) {
            told_ = true;
            const QPoint at = listar_->mapToGlobal(listar_->rect().center());
            probe::tell("ready %d %d", at.x(), at.y());
        } else if (gridPainted_) {
            const long long wall = probe::monotonicNs() - clickedAt_;
            const long long cpu = probe::processCpuNs() - clickedCpu_;
            probe::tell("%lld %lld %d", wall, cpu, grid_->model()->rowCount());
            _exit(0);
        }
    }

    TForm6* survey_ = nullptr;
    QPushButton* listar_ = nullptr;
    QAbstractItemView* grid_ = nullptr;
    std::unique_ptr<AfterRepaint> repainted_;
    bool told_ = false;
    bool gridPainted_ = false;
    long long clickedAt_ = 0;
    long long clickedCpu_ = 0;
};

} // namespace

int main(int argc, char* argv[]) {
    const QByteArray mode = argc > 1 ? QByteArray(argv[1]) : QByteArray("first-window");
    probe::FirstPaint firstPaint([](QWidget* w) { return qobject_cast<TForm0*>(w) != nullptr; });

    QApplication app(argc, argv);
    if (mode == "first-window") {
        app.installEventFilter(&firstPaint);
    }
    // Name, icon and Qt's own Portuguese texts, as main() sets them.
    dacilo::prepareApplication(app);
    dacilo::TForm1 window;
    dacilo::openMaximized(&window);
    window.show();
    RemovalWatch removal;
    SurveyWatch survey;
    if (mode == "rss") {
        QTimer::singleShot(0, &window, [&window] {
            openLessonOne(window);
            QTimer::singleShot(1000, [] {
                std::printf("%lld\n", probe::residentKiB());
                std::fflush(stdout);
                _exit(0);
            });
        });
    } else if (mode == "keys" && argc > 2) {
        const int wanted = std::atoi(argv[2]);
        probe::giveUpAfter(120000);
        QTimer::singleShot(0, &window, [&window, wanted] {
            openLessonOne(window);
            static int answered = 0;
            static int right = 0;
            static long long firstCpu = 0;
            QObject::connect(&window, &TForm1::keyAnswered, [wanted](QChar, QChar, bool ok) {
                ++answered;
                right += ok;
                if (answered == 1) {
                    firstCpu = probe::processCpuNs();
                } else if (answered == wanted) {
                    probe::tell("%lld %d %d", (probe::processCpuNs() - firstCpu) / (wanted - 1),
                                right, answered - right);
                    _exit(0);
                }
            });
            for (int k = 1; k <= 7; ++k) {
                probe::tell("line %s", qPrintable(lessonLine(&window, k)->text()));
            }
            probe::tell("ready %llu", (unsigned long long)window.winId());
        });
    } else if (mode == "removal") {
        probe::giveUpAfter(120000);
        app.installEventFilter(&removal);
        QTimer::singleShot(0, &window, [&window] {
            window.values().CurrentStudentName = QStringLiteral("LIVRE");
            MainWindowAccess::RemoverClick(window);
        });
    } else if (mode == "survey" && argc > 2) {
        probe::giveUpAfter(120000);
        app.installEventFilter(&survey);
        const QString name = QString::fromUtf8(argv[2]);
        QTimer::singleShot(0, &window, [&window, name] {
            window.values().CurrentStudentName = name;
            window.values().CurrentLesson = 48;
            MainWindowAccess::B_RelatClick(window);
        });
    }
    return QApplication::exec();
}
