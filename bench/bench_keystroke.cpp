// SPDX-License-Identifier: GPL-3.0-or-later
// The cost of one typed key through the main window (key box, key check, copy line and
// cursor, the lesson panel repainted) and of one tick of the 250 ms statistics timer.
// BM_IdleLessonSecond and BM_KeyWithPendingRepaint let the event loop repaint what the
// window itself marked as changed, as the running program does; the *WithRepaint
// benchmarks force whole panels to repaint. BM_WholeLessonBurst sends a whole lesson
// through the key box as one burst and fails when a key is lost or misjudged.
#include "bench_main.h"

#include "app/main_window.h"
#include "data/record_file.h"
#include "practice/practice_values.h"
#include "toolkit/key_box.h"
#include "toolkit/window_access.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QEventLoop>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <ctime>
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
    static void ResetLineColours(TForm1& w) { w.ResetLineColours(); }
    static void SetUpLine(TForm1& w) { w.SetUpLine(); }
    static void ShowRequirements(TForm1& w) { w.ShowRequirements(); }
    static void ResetStatistics(TForm1& w) { w.ResetStatistics(); }
    static void StartTypingState(TForm1& w) { w.StartTypingState(); }
    static void Timer1Timer(TForm1& w) { w.Timer1Timer(); }
    static void Timer2Timer(TForm1& w) { w.Timer2Timer(); }
};
using MainWindowAccess = testing_support::WindowAccess<TForm1>;

namespace {

// A line of 60 characters, the longest a lesson holds.
const QString Line =
    QStringLiteral("asdfg hjkl; qwert yuiop zxcvb nm,./ ASDFG HJKL QWERT YUIOP ZX");

// A data directory with the files a lesson needs, made current for the window.
class BenchData {
public:
    BenchData() {
        TLessonRec lesson;
        lesson.Number = 1;
        lesson.Lines.fill(Line);
        LessonFile lessons(dir_.path(), LessonsFileName);
        lessons.create();
        lessons.write(lesson);
        lessons.close();
        LevelFile levels(dir_.path(), LevelsFileName);
        levels.create();
        for (std::int16_t k = 0; k < 5; ++k) {
            levels.write(TLevelRec{k, std::int16_t(60 + 50 * k), std::int16_t(85 + 2 * k)});
        }
        levels.close();
        QDir::setCurrent(dir_.path());
    }

private:
    QTemporaryDir dir_;
};

// The main window with lesson 1 on screen and typing started, the timers held still.
struct TypingWindow {
    BenchData data;
    TForm1 window{TForm1::StartOptions{false}};
    // The controls the keys and repaints go to, found once by name.
    KeyBox* txtLetra = named<KeyBox>(&window, "txtLetra");
    QFrame* pLicao = named<QFrame>(&window, "pLicao");
    QFrame* Panel3 = named<QFrame>(&window, "Panel3");

    TypingWindow() {
        window.values().CurrentStudentName = QStringLiteral("LIVRE");
        window.show();
        for (int k = 1; k <= 7; ++k) {
            TForm1::setAutoSizedText(lessonLine(&window, k), Line);
        }
        window.values().LineNo = 1;
        MainWindowAccess::ResetLineColours(window);
        MainWindowAccess::SetUpLine(window);
        MainWindowAccess::ShowRequirements(window);
        MainWindowAccess::ResetStatistics(window);
        named<QAction>(&window, "mLigado")->setChecked(false);
        MainWindowAccess::StartTypingState(window);
        named<QTimer>(&window, "Timer1")->stop();
        named<QTimer>(&window, "Timer2")->stop();
        QApplication::processEvents();
    }

    void press(QChar c) {
        QKeyEvent event(QEvent::KeyPress, c == QChar(13) ? int(Qt::Key_Return) : 0, Qt::NoModifier,
                        c == QChar(13) ? QString() : QString(c));
        QApplication::sendEvent(txtLetra, &event);
    }

    // The next key of the line; the last line's Enter goes back to the first line
    // rather than ending the lesson.
    QChar nextKey() {
        PracticeValues& v = window.values();
        // Long runs stay clear of the counters' 16-bit limit.
        if (v.CorrectKeys > 60000 || v.WrongKeys > 60000) {
            v.CorrectKeys = 0;
            v.WrongKeys = 0;
        }
        if (v.LinePos > v.CurrentLine.size()) {
            return QChar(13);
        }
        const QChar key = v.CurrentLine.at(v.LinePos - 1);
        if (key == QChar(13) && v.LineNo == 7) {
            v.LineNo = 0;
        }
        return key;
    }
};

void BM_RightKeyWithRepaint(benchmark::State& state) {
    TypingWindow t;
    for (auto _ : state) {
        t.press(t.nextKey());
        t.pLicao->repaint();
    }
}
BENCHMARK(BM_RightKeyWithRepaint);

void BM_WrongThenRightKeyWithRepaint(benchmark::State& state) {
    TypingWindow t;
    for (auto _ : state) {
        t.press(QChar(u'§'));
        t.pLicao->repaint();
        t.press(t.nextKey());
        t.pLicao->repaint();
    }
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_WrongThenRightKeyWithRepaint);

void BM_KeyCheckWithoutRepaint(benchmark::State& state) {
    TypingWindow t;
    for (auto _ : state) {
        t.press(t.nextKey());
    }
}
BENCHMARK(BM_KeyCheckWithoutRepaint);

// Two minutes into a lesson, with some keys right and some wrong.
void setRunningTotals(TypingWindow& t) {
    t.window.values().CorrectKeys = 300;
    t.window.values().WrongKeys = 17;
    t.window.values().ElapsedMinutes = 2;
    t.window.values().ElapsedSeconds = 13;
}

void BM_Timer1Tick(benchmark::State& state) {
    TypingWindow t;
    setRunningTotals(t);
    for (auto _ : state) {
        MainWindowAccess::Timer1Timer(t.window);
    }
}
BENCHMARK(BM_Timer1Tick);

void BM_Timer1TickWithRepaint(benchmark::State& state) {
    TypingWindow t;
    setRunningTotals(t);
    for (auto _ : state) {
        // A different key count each tick, so that the texts really change.
        t.window.values().CorrectKeys =
            std::uint16_t(300 + (t.window.values().CorrectKeys + 1) % 100);
        MainWindowAccess::Timer1Timer(t.window);
        t.Panel3->repaint();
        t.pLicao->repaint();
    }
}
BENCHMARK(BM_Timer1TickWithRepaint);

// One second of a running lesson with no key pressed: four ticks of the statistics
// timer and one of the clock, with the repaints the event loop does after them.
void BM_IdleLessonSecond(benchmark::State& state) {
    TypingWindow t;
    setRunningTotals(t);
    for (int k = 0; k < 8; ++k) {
        MainWindowAccess::Timer1Timer(t.window);
        QApplication::processEvents();
    }
    for (auto _ : state) {
        // Both timers start together, so the clock's tick comes with every fourth tick
        // of the statistics timer, and the window repaints once for both.
        for (int k = 0; k < 4; ++k) {
            MainWindowAccess::Timer1Timer(t.window);
            if (k == 3) {
                MainWindowAccess::Timer2Timer(t.window);
            }
            QApplication::processEvents();
        }
        if (t.window.values().ElapsedMinutes > 1000) {
            t.window.values().ElapsedMinutes = 2;
        }
    }
    state.SetLabel("per second of lesson");
}
BENCHMARK(BM_IdleLessonSecond)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

// The floor of the measure above, Qt's own cost of a blink: a bare window of the same
// size whose one small label blinks four times a second, repainted by the event loop.
void BM_BareBlinkSecond(benchmark::State& state) {
    QWidget window;
    window.resize(1280, 1000);
    QLabel label(QStringLiteral("_"), &window);
    label.setGeometry(100, 100, 10, 18);
    window.show();
    for (int k = 0; k < 10; ++k) {
        QApplication::processEvents();
    }
    bool lit = true;
    for (auto _ : state) {
        for (int k = 0; k < 4; ++k) {
            lit = !lit;
            label.setText(lit ? QStringLiteral("_") : QString());
            QApplication::processEvents();
        }
    }
    state.SetLabel("per second of blinking");
}
BENCHMARK(BM_BareBlinkSecond)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

// Each iteration runs the event loop for one second of wall time; its time is the CPU
// time the process spent in it.
void measureCpuPerSecond(benchmark::State& state) {
    for (auto _ : state) {
        timespec before{};
        timespec after{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &before);
        QEventLoop loop;
        QTimer::singleShot(1000, &loop, &QEventLoop::quit);
        loop.exec();
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &after);
        state.SetIterationTime(double(after.tv_sec - before.tv_sec) +
                               double(after.tv_nsec - before.tv_nsec) / 1e9);
    }
}

// The same with the real timers and the real event loop, over whole seconds of wall
// time: everything the running lesson costs, the key box's own text cursor included.
// The figure is the process's CPU time per second.
void BM_IdleLessonRealSecond(benchmark::State& state) {
    TypingWindow t;
    setRunningTotals(t);
    named<QTimer>(&t.window, "Timer1")->start();
    named<QTimer>(&t.window, "Timer2")->start();
    QEventLoop settle;
    QTimer::singleShot(1000, &settle, &QEventLoop::quit);
    settle.exec();
    measureCpuPerSecond(state);
    named<QTimer>(&t.window, "Timer1")->stop();
    named<QTimer>(&t.window, "Timer2")->stop();
    state.SetLabel("CPU per second of lesson");
}
BENCHMARK(BM_IdleLessonRealSecond)->Iterations(5)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The floor of the measure above: the same event loop with two timers of 250 and
// 1000 ms whose handlers do nothing, no window shown. What the process pays for waking
// up alone.
void BM_EmptyTimersRealSecond(benchmark::State& state) {
    QTimer fast;
    QTimer slow;
    fast.setInterval(250);
    slow.setInterval(1000);
    QObject::connect(&fast, &QTimer::timeout, [] {});
    QObject::connect(&slow, &QTimer::timeout, [] {});
    fast.start();
    slow.start();
    measureCpuPerSecond(state);
    state.SetLabel("CPU per second");
}
BENCHMARK(BM_EmptyTimersRealSecond)->Iterations(5)->UseManualTime()->Unit(benchmark::kMicrosecond);

// One right key and the repaint the event loop then does.
void BM_KeyWithPendingRepaint(benchmark::State& state) {
    TypingWindow t;
    QApplication::processEvents();
    for (auto _ : state) {
        t.press(t.nextKey());
        QApplication::processEvents();
    }
}
BENCHMARK(BM_KeyWithPendingRepaint)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

// The same without the keystroke statistics, which every window follows its lessons with:
// the floor that BM_KeyWithPendingRepaint's cost of the statistics is measured against.
void BM_KeyWithPendingRepaintWithoutKeyStats(benchmark::State& state) {
    TypingWindow t;
    QObject* stats = t.window.findChild<QObject*>(QStringLiteral("keyStats"));
    if (!stats || !QObject::disconnect(&t.window, nullptr, stats, nullptr)) {
        state.SkipWithError("the window has no keystroke statistics to leave out");
        return;
    }
    QApplication::processEvents();
    for (auto _ : state) {
        t.press(t.nextKey());
        QApplication::processEvents();
    }
}
BENCHMARK(BM_KeyWithPendingRepaintWithoutKeyStats)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMicrosecond);

// The same with Som -> Voz ticked and the real speech engine: each key asks for the next
// character to be said. The figure is the whole process's CPU, the speech thread's
// included; it should stay within a tenth of BM_KeyWithPendingRepaint.
void BM_KeyWithPendingRepaintVoiceOn(benchmark::State& state) {
    TypingWindow t;
    named<QAction>(&t.window, "mVoz")->setChecked(true);
    QApplication::processEvents();
    for (auto _ : state) {
        t.press(t.nextKey());
        QApplication::processEvents();
    }
    named<QAction>(&t.window, "mVoz")->setChecked(false);
}
BENCHMARK(BM_KeyWithPendingRepaintVoiceOn)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

// Lesson 1's seven lines, every key right, posted to the key box at once and then handled
// by the event loop: no key may be lost or misjudged, and the lesson must end.
void BM_WholeLessonBurst(benchmark::State& state) {
    TypingWindow t;
    long long keys = 0;
    for (auto _ : state) {
        state.PauseTiming();
        t.window.values().LineNo = 1;
        MainWindowAccess::ResetLineColours(t.window);
        MainWindowAccess::SetUpLine(t.window);
        MainWindowAccess::ResetStatistics(t.window);
        MainWindowAccess::StartTypingState(t.window);
        named<QTimer>(&t.window, "Timer1")->stop();
        named<QTimer>(&t.window, "Timer2")->stop();
        QApplication::processEvents();
        // The end of the lesson shows the practice account's classification; close it.
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [] {
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                d->done(0);
            }
        });
        closer.start(0);
        state.ResumeTiming();

        int sent = 0;
        for (int line = 0; line < 7; ++line) {
            for (QChar c : Line + QChar(13)) {
                const bool enter = c == QChar(13);
                QCoreApplication::postEvent(
                    t.txtLetra, new QKeyEvent(QEvent::KeyPress, enter ? int(Qt::Key_Return) : 0,
                                              Qt::NoModifier, enter ? QString() : QString(c)));
                ++sent;
            }
        }
        QApplication::processEvents();
        keys += sent;

        state.PauseTiming();
        closer.stop();
        const PracticeValues& v = t.window.values();
        if (v.CorrectKeys != sent || v.WrongKeys != 0 || v.LineNo != 8 || t.txtLetra->isEnabled()) {
            state.SkipWithError("a key of the burst was lost or misjudged");
            break;
        }
        state.ResumeTiming();
    }
    state.counters["keys_per_s"] = benchmark::Counter(double(keys), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WholeLessonBurst)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return runBenchmarks<QApplication>(argc, argv);
}
