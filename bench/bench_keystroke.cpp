// The cost of one typed key through the main window (key box, key check, copy line and
// cursor, the lesson panel repainted) and of one tick of the 250 ms statistics timer.
#include "app/main_window.h"
#include "data/record_file.h"
#include "practice/practice_values.h"
#include "toolkit/key_box.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <memory>

using namespace dacilo;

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

    TypingWindow() {
        Shared() = PracticeValues{};
        Shared().DataDir = QDir::currentPath();
        Shared().CurrentStudentName = QStringLiteral("LIVRE");
        window.show();
        for (int k = 1; k <= 7; ++k) {
            TForm1::setAutoSizedText(window.lblLine[k], Line);
        }
        Shared().LineNo = 1;
        window.ResetLineColours();
        window.SetUpLine();
        window.ShowRequirements();
        window.ResetStatistics();
        window.mLigado->setChecked(false);
        window.StartTypingState();
        window.Timer1->stop();
        window.Timer2->stop();
        QApplication::processEvents();
    }

    void press(QChar c) {
        QKeyEvent event(QEvent::KeyPress, c == QChar(13) ? int(Qt::Key_Return) : 0, Qt::NoModifier,
                        c == QChar(13) ? QString() : QString(c));
        QApplication::sendEvent(window.txtLetra, &event);
    }

    // The next key of the line; the last line's Enter goes back to the first line
    // rather than ending the lesson.
    QChar nextKey() {
        PracticeValues& v = Shared();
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
        t.window.pLicao->repaint();
    }
}
BENCHMARK(BM_RightKeyWithRepaint);

void BM_WrongThenRightKeyWithRepaint(benchmark::State& state) {
    TypingWindow t;
    for (auto _ : state) {
        t.press(QChar(u'§'));
        t.window.pLicao->repaint();
        t.press(t.nextKey());
        t.window.pLicao->repaint();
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

void BM_Timer1Tick(benchmark::State& state) {
    TypingWindow t;
    Shared().CorrectKeys = 300;
    Shared().WrongKeys = 17;
    Shared().ElapsedMinutes = 2;
    Shared().ElapsedSeconds = 13;
    for (auto _ : state) {
        t.window.Timer1Timer();
    }
}
BENCHMARK(BM_Timer1Tick);

void BM_Timer1TickWithRepaint(benchmark::State& state) {
    TypingWindow t;
    Shared().CorrectKeys = 300;
    Shared().WrongKeys = 17;
    Shared().ElapsedMinutes = 2;
    Shared().ElapsedSeconds = 13;
    for (auto _ : state) {
        // A different key count each tick, so that the texts really change.
        Shared().CorrectKeys = std::uint16_t(300 + (Shared().CorrectKeys + 1) % 100);
        t.window.Timer1Timer();
        t.window.Panel3->repaint();
        t.window.pLicao->repaint();
    }
}
BENCHMARK(BM_Timer1TickWithRepaint);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
