// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/main_window.h"
#include "practice/lesson_road.h"
#include "practice/practice_values.h"
#include "practice/result_dialog.h"
#include "support/controls.h"
#include "support/data_dir.h"
#include "support/driven_timers.h"
#include "support/main_window_access.h"
#include "support/modal.h"
#include "toolkit/beep.h"
#include "toolkit/box_gauge.h"
#include "toolkit/key_box.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QMenuBar>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <QtTest/QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace dacilo;
using testing_support::control;
using testing_support::fileBytes;
using testing_support::lessonLine;
using testing_support::MainWindowAccess;
using testing_support::TempDataDir;
using testing_support::writeRecords;

namespace {

// Drives the real main window through typing lessons and checks what the user sees and hears: line
// layout, colours, cursor, beeps, live figures, dialogs, menus and the texts given to screen
// readers. The fixture writes three small lessons to a temporary data directory, opens the window
// on it and sets the practice account; a test then starts a lesson and types into the key box or
// sends keys to the window itself. Many tests write the window's practice values directly and call
// a timer handler by hand, so that they need not wait for real time. Handlers for modal dialogs
// have to be set up before the key that opens the dialog.
const QColor Lime(0, 255, 0);
const QColor Blue(0, 0, 255);
const QColor Yellow(255, 255, 0);
const QColor Red(255, 0, 0);

// Takes the lines without their closing carriage return; the tests find it on CurrentLine once the
// lesson is loaded.
TLessonRec lesson(std::int16_t number, std::array<const char16_t*, 7> lines) {
    TLessonRec rec;
    rec.Number = number;
    for (int k = 0; k < 7; ++k) {
        rec.Lines[k] = QString::fromUtf16(lines[k]);
    }
    return rec;
}

// Reads the text colour from the label's palette, so a colour set in another way, for example by a
// style sheet, would not be seen here.
QColor colourOf(const QLabel* label) {
    return label->palette().color(QPalette::WindowText);
}

// The practice account types one of three small lessons in the real main window.
class TypingWindowTest : public ::testing::Test {
protected:
    // Declared before the window so that it is destroyed after it: the directory still exists
    // while the window is being torn down.
    TempDataDir dir;
    std::unique_ptr<TForm1> w;

    void SetUp() override {
        // The lessons are written before the window is constructed, so they are on disk by the
        // time it can look for them. Lesson 2 has accents and an empty line, lesson 3 has seven
        // empty lines.
        writeRecords<TLessonRec>(dir.path(), LessonsFileName,
                                 {lesson(1, {u"ab", u"cd", u"ef", u"gh", u"ij", u"kl", u"mn"}),
                                  lesson(2, {u"ação pão", u"É só", u"", u"x", u"y", u"z", u"w"}),
                                  lesson(3, {u"", u"", u"", u"", u"", u"", u""})});
        w = std::make_unique<TForm1>(TForm1::StartOptions{false});
        w->show();
        // A fatal failure in SetUp keeps the test body from running, so no test types into a
        // window that was not exposed.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        // These two values stand in for a login. The labels that a login would fill are not set by
        // this.
        w->values().CurrentStudentName = QStringLiteral("LIVRE");
        w->values().StudentIndex = 0;
    }
    void TearDown() override {
        // Both timers are stopped before the window is hidden, so no tick arrives during the rest
        // of the teardown.
        control<QTimer>(w.get(), "Timer1")->stop();
        control<QTimer>(w.get(), "Timer2")->stop();
        w->hide();
    }

    void start(int number) { road::startTypingLesson(*w, number); }
    // A carriage return in the string is the Enter key, so one call can finish a line and go on
    // with the next.
    void type(const QString& keys) { road::typeKeys(control<KeyBox>(w.get(), "txtLetra"), keys); }

    // Every label's top, in the order line 1..7, copy line, cursor.
    std::vector<int> tops() const {
        std::vector<int> t;
        for (int k = 1; k <= 7; ++k) {
            t.push_back(lessonLine(w.get(), k)->y());
        }
        t.push_back(control<QLabel>(w.get(), "lblCopy1")->y());
        t.push_back(control<BlinkingLabel>(w.get(), "lblCursor")->y());
        return t;
    }
};

// After `done` finished lines: the finished lines and the current one stacked from the
// top, the copy line right under the current one, the lines to come in their places.
std::vector<int> topsAfter(int done) {
    std::vector<int> t;
    for (int k = 1; k <= 7; ++k) {
        t.push_back(k <= done + 1 ? 8 + 24 * (k - 1) : 8 + 24 * k);
    }
    t.push_back(8 + 24 * (done + 1));
    t.push_back(8 + 24 * (done + 1));
    return t;
}

TEST_F(TypingWindowTest, EachFinishedLineMovesTheCopyLineDownAndANewLessonRestoresTheLayout) {
    start(1);
    EXPECT_EQ(tops(), topsAfter(0));
    // Written out as numbers to pin topsAfter itself, since a mistake in its formula could
    // otherwise agree with a mistake in the window.
    EXPECT_EQ(tops(), (std::vector<int>{8, 56, 80, 104, 128, 152, 176, 32, 32}));
    const char* lines[] = {"ab", "cd", "ef", "gh", "ij", "kl", "mn"};
    // Stops at six because Enter at the end of the seventh line finishes the lesson and brings up
    // the result dialog.
    for (int done = 1; done <= 6; ++done) {
        SCOPED_TRACE(done);
        type(QString::fromLatin1(lines[done - 1]) + QChar(13));
        EXPECT_EQ(w->values().LineNo, done + 1);
        EXPECT_EQ(tops(), topsAfter(done));
        for (int k = 1; k <= 7; ++k) {
            // Exactly one line is lime, the one being typed; a finished line goes back to blue
            // like the lines still to come.
            EXPECT_EQ(colourOf(lessonLine(w.get(), k)), k == done + 1 ? Lime : Blue)
                << "line " << k;
        }
        EXPECT_EQ(control<QLabel>(w.get(), "lblCopy1")->text(), QString());
        EXPECT_EQ(control<BlinkingLabel>(w.get(), "lblCursor")->x(), 8);
        EXPECT_EQ(w->values().LinePos, 1);
        // The stored line ends in a carriage return, which makes Enter an ordinary character to be
        // matched at the last position.
        EXPECT_EQ(w->values().CurrentLine, QString::fromLatin1(lines[done]) + QChar(13));
        if (done == 3) {
            // Line 4 came up from 104 to 80, the copy line went down from 80 to 104.
            EXPECT_EQ(lessonLine(w.get(), 4)->y(), 80);
            EXPECT_EQ(control<QLabel>(w.get(), "lblCopy1")->y(), 104);
        }
    }
    MainWindowAccess::BPausarClick(*w);
    start(2);
    EXPECT_EQ(tops(), topsAfter(0));
    EXPECT_EQ(colourOf(lessonLine(w.get(), 1)), Lime);
    for (int k = 2; k <= 7; ++k) {
        EXPECT_EQ(colourOf(lessonLine(w.get(), k)), Blue) << "line " << k;
    }
}

TEST_F(TypingWindowTest, AWrongKeyStandsInRedUnderTheCursorUntilTheNextKey) {
    start(1);
    // Widths are measured with the labels' own fonts, so the expected positions hold whatever font
    // the platform supplies.
    const QFontMetrics copyFont(control<QLabel>(w.get(), "lblCopy1")->font());
    const int cursorWidth =
        QFontMetrics(control<BlinkingLabel>(w.get(), "lblCursor")->font()).horizontalAdvance('_');
    // With a width of 0 the cursor positions after a right and a wrong key would follow the same
    // formula, and the test could not tell them apart.
    ASSERT_GT(cursorWidth, 0);
    // The tests compare differences from this starting value, because beeps from earlier tests may
    // already be in the count.
    const int beeps = beepCount();
    type(QStringLiteral("a"));
    EXPECT_EQ(control<QLabel>(w.get(), "lblCopy1")->text(), QStringLiteral("a"));
    EXPECT_EQ(control<QLabel>(w.get(), "lblCopy1")->width(),
              copyFont.horizontalAdvance(QStringLiteral("a")));
    // After a right key the cursor marks the next cell...
    EXPECT_EQ(control<BlinkingLabel>(w.get(), "lblCursor")->x(),
              copyFont.horizontalAdvance(QStringLiteral("a")) + cursorWidth);
    EXPECT_EQ(colourOf(control<BlinkingLabel>(w.get(), "lblCursor")), Yellow);
    EXPECT_EQ(beepCount(), beeps);

    type(QStringLiteral("x"));
    EXPECT_EQ(control<QLabel>(w.get(), "lblCopy1")->text(), QStringLiteral("ax"));
    // ...after a wrong one the cell of the wrong character.
    EXPECT_EQ(control<BlinkingLabel>(w.get(), "lblCursor")->x(),
              copyFont.horizontalAdvance(QStringLiteral("ax")));
    EXPECT_EQ(colourOf(control<BlinkingLabel>(w.get(), "lblCursor")), Red);
    EXPECT_EQ(beepCount(), beeps + 1);

    // A second wrong key takes the place of the first: the copy becomes ay, not axy, and the
    // cursor stays under the second cell. It still counts as another wrong key and beeps again.
    type(QStringLiteral("y"));
    EXPECT_EQ(control<QLabel>(w.get(), "lblCopy1")->text(), QStringLiteral("ay"));
    EXPECT_EQ(control<BlinkingLabel>(w.get(), "lblCursor")->x(),
              copyFont.horizontalAdvance(QStringLiteral("ay")));
    EXPECT_EQ(colourOf(control<BlinkingLabel>(w.get(), "lblCursor")), Red);
    EXPECT_EQ(w->values().WrongKeys, 2);

    // The right key replaces the y and clears the error, so the cursor moves on to the next cell
    // and turns yellow.
    type(QStringLiteral("b"));
    EXPECT_EQ(control<QLabel>(w.get(), "lblCopy1")->text(), QStringLiteral("ab"));
    EXPECT_EQ(control<BlinkingLabel>(w.get(), "lblCursor")->x(),
              copyFont.horizontalAdvance(QStringLiteral("ab")) + cursorWidth);
    EXPECT_EQ(colourOf(control<BlinkingLabel>(w.get(), "lblCursor")), Yellow);
    EXPECT_EQ(w->values().CorrectKeys, 2);
    // Two wrong keys made two beeps; the right keys a and b made none.
    EXPECT_EQ(beepCount(), beeps + 2);
}

TEST_F(TypingWindowTest, EnterInTheLineIsAWrongKeyShownAsABlankCell) {
    start(1);
    type(QStringLiteral("a\r"));
    // The raw copy keeps the carriage return while the label shows a blank, so the wrong Enter has
    // a visible width and the cursor can stand under it.
    EXPECT_EQ(MainWindowAccess::CopyText(*w), QStringLiteral("a\r"));
    EXPECT_EQ(control<QLabel>(w.get(), "lblCopy1")->text(), QStringLiteral("a "));
    EXPECT_EQ(control<BlinkingLabel>(w.get(), "lblCursor")->x(),
              QFontMetrics(control<QLabel>(w.get(), "lblCopy1")->font())
                  .horizontalAdvance(QStringLiteral("a ")));
    EXPECT_EQ(w->values().WrongKeys, 1);
    EXPECT_EQ(w->values().LineNo, 1);
    // The backspace that replaced it leaves the key box empty.
    EXPECT_EQ(control<KeyBox>(w.get(), "txtLetra")->text(), QString());
    // The b replaces the blank cell, and Enter is now due. The right keys are a, b and this Enter,
    // three in all.
    type(QStringLiteral("b\r"));
    EXPECT_EQ(w->values().LineNo, 2);
    EXPECT_EQ(w->values().CorrectKeys, 3);
}

TEST_F(TypingWindowTest, AccentsFromKeysAndFromTheInputMethodCountAsOneKeyEach) {
    start(2);
    type(QStringLiteral("a"));
    type(QString::fromUtf16(u"c")); // a plain c where ç is due
    EXPECT_EQ(w->values().WrongKeys, 1);
    road::typeKey(control<KeyBox>(w.get(), "txtLetra"), QChar(u'ç'));
    road::commitFromInputMethod(control<KeyBox>(w.get(), "txtLetra"), QString::fromUtf16(u"ã"));
    // By now a, ç and ã are right, so these three keys, the space included, bring the count to
    // six.
    type(QStringLiteral("o p"));
    road::commitFromInputMethod(control<KeyBox>(w.get(), "txtLetra"),
                                QString::fromUtf16(u"á")); // ã is due
    EXPECT_EQ(w->values().WrongKeys, 2);
    road::commitFromInputMethod(control<KeyBox>(w.get(), "txtLetra"), QString::fromUtf16(u"ã"));
    type(QStringLiteral("o"));
    EXPECT_EQ(control<QLabel>(w.get(), "lblCopy1")->text(), QString::fromUtf16(u"ação pão"));
    // The five right keys of ação and its space, then the three of pão, make eight. The two wrong
    // keys, c and á, were replaced and left no trace in the copy.
    EXPECT_EQ(w->values().CorrectKeys, 8);
    type(QStringLiteral("\r"));
    EXPECT_EQ(w->values().LineNo, 2);
    road::commitFromInputMethod(control<KeyBox>(w.get(), "txtLetra"),
                                QString::fromUtf16(u"é")); // É is due
    EXPECT_EQ(w->values().WrongKeys, 3);
    road::commitFromInputMethod(control<KeyBox>(w.get(), "txtLetra"), QString::fromUtf16(u"É"));
    EXPECT_EQ(control<QLabel>(w.get(), "lblCopy1")->text(), QString::fromUtf16(u"É"));
    // The eight keys of the first line, its Enter and É make ten. The small é was wrong, because
    // case matters for accented letters too.
    EXPECT_EQ(w->values().CorrectKeys, 10);
}

TEST_F(TypingWindowTest, KeysBeforeALessonIsLoadedAreNotChecked) {
    const int beeps = beepCount();
    // No key is counted as right or wrong, and none beeps, although no line exists that they could
    // match.
    type(QStringLiteral("ab\r"));
    EXPECT_EQ(w->values().CorrectKeys + w->values().WrongKeys, 0);
    EXPECT_EQ(control<QLabel>(w.get(), "lblCopy1")->text(), QString());
    EXPECT_EQ(beepCount(), beeps);
}

TEST_F(TypingWindowTest, TimerOneBlinksTheCursorAndShowsTheLiveFigures) {
    start(1);
    // A reference to the window's own values, so the assignments below are what the timer handler
    // reads on its next call.
    PracticeValues& v = w->values();
    ASSERT_TRUE(control<BlinkingLabel>(w.get(), "lblCursor")->isLit());
    v.CorrectKeys = 30;
    v.WrongKeys = 10;
    v.ElapsedSeconds = 30;
    // Called by hand instead of waiting for the timer. 30 right keys in half a minute give a speed
    // of 60, and 30 of 40 keys give 75.00%.
    MainWindowAccess::Timer1Timer(*w);
    EXPECT_FALSE(control<BlinkingLabel>(w.get(), "lblCursor")->isLit());
    EXPECT_EQ(control<QLabel>(w.get(), "pVel")->text(), QStringLiteral("60"));
    EXPECT_EQ(v.CurrentSpeed, 60);
    EXPECT_EQ(control<QLabel>(w.get(), "lblAcertos")->text(), QStringLiteral("75.00%"));
    EXPECT_EQ(control<BoxGauge>(w.get(), "gAcertos")->progress(), 75);
    MainWindowAccess::Timer1Timer(*w);
    EXPECT_TRUE(control<BlinkingLabel>(w.get(), "lblCursor")->isLit());

    // At 1:00 the speed of 0:59 stays; at 1:01 it is computed again.
    v.CorrectKeys = 59;
    v.ElapsedSeconds = 59;
    MainWindowAccess::Timer1Timer(*w);
    EXPECT_EQ(control<QLabel>(w.get(), "pVel")->text(), QStringLiteral("60"));
    // With 70 keys a fresh calculation at 1:00 would show 70, so the 60 that remains proves that
    // the old speed was kept.
    v.CorrectKeys = 70;
    v.ElapsedMinutes = 1;
    v.ElapsedSeconds = 0;
    MainWindowAccess::Timer1Timer(*w);
    EXPECT_EQ(control<QLabel>(w.get(), "pVel")->text(), QStringLiteral("60"));
    v.ElapsedSeconds = 1;
    MainWindowAccess::Timer1Timer(*w);
    EXPECT_EQ(control<QLabel>(w.get(), "pVel")->text(),
              QStringLiteral("68")); // 70 / (61/60) = 68.85
}

TEST_F(TypingWindowTest, BeforeTheFirstKeyOnlyTheSpeedIsShown) {
    start(1);
    MainWindowAccess::Timer1Timer(*w);
    EXPECT_EQ(control<QLabel>(w.get(), "pVel")->text(), QStringLiteral("0"));
    // With no keys there is no accuracy to show, so the label keeps its starting text. A computed
    // zero would read 0.00% with two decimals.
    EXPECT_EQ(control<QLabel>(w.get(), "lblAcertos")->text(), QStringLiteral("0%"));
}

TEST_F(TypingWindowTest, TimerTwoKeepsTheLessonClock) {
    start(1);
    MainWindowAccess::Timer2Timer(*w);
    EXPECT_EQ(control<QLabel>(w.get(), "PTempo")->text(), QStringLiteral("00:01"));
    EXPECT_EQ(control<BarGauge>(w.get(), "Gseg")->value(), 1);
    // The handler advances the clock before showing it, so the values are set one second short of
    // the expected text: 0:59 becomes 01:00, and 12:04 becomes 12:05.
    w->values().ElapsedSeconds = 59;
    MainWindowAccess::Timer2Timer(*w);
    EXPECT_EQ(control<QLabel>(w.get(), "PTempo")->text(), QStringLiteral("01:00"));
    EXPECT_EQ(control<BarGauge>(w.get(), "Gseg")->value(), 0);
    w->values().ElapsedMinutes = 12;
    w->values().ElapsedSeconds = 4;
    MainWindowAccess::Timer2Timer(*w);
    EXPECT_EQ(control<QLabel>(w.get(), "PTempo")->text(), QStringLiteral("12:05"));
    EXPECT_EQ(control<BarGauge>(w.get(), "Gseg")->value(), 5);
}

TEST_F(TypingWindowTest, TheRunningTimersDriveTheClockAndTheFigures) {
    start(1);
    type(QStringLiteral("ax"));
    // Here the real timers call the handlers, which the tests above bypass; this is what shows
    // that they are connected. The limit of 15 seconds leaves room for a slow machine.
    control<QTimer>(w.get(), "Timer1")->start();
    control<QTimer>(w.get(), "Timer2")->start();
    EXPECT_TRUE(testing_support::waitFor(
        [&] { return control<QLabel>(w.get(), "PTempo")->text() == QStringLiteral("00:01"); },
        15000));
    EXPECT_TRUE(testing_support::waitFor(
        [&] { return control<QLabel>(w.get(), "lblAcertos")->text() == QStringLiteral("50.00%"); },
        15000));
}

TEST_F(TypingWindowTest, PauseAndResumeContinueWhereTypingStopped) {
    start(1);
    type(QStringLiteral("ab\rcx"));
    w->values().ElapsedSeconds = 12;
    MainWindowAccess::Timer2Timer(*w);
    // A copy, not a reference, because the window goes on changing its own values.
    const PracticeValues before = w->values();
    const int cursorX = control<BlinkingLabel>(w.get(), "lblCursor")->x();
    const QString copy = control<QLabel>(w.get(), "lblCopy1")->text();

    control<QPushButton>(w.get(), "bPausar")->click();
    EXPECT_FALSE(control<KeyBox>(w.get(), "txtLetra")->isEnabled());
    EXPECT_FALSE(control<QTimer>(w.get(), "Timer2")->isActive());
    // More than a second of the lesson's timers, as far as they still run.
    testing_support::DrivenTimers(w.get()).advance(1100);
    EXPECT_EQ(control<QLabel>(w.get(), "PTempo")->text(), QStringLiteral("00:13"));

    {
        // Resuming asks for no lesson.
        const testing_support::NoModal<TForm4> noLessonDialog;
        control<QPushButton>(w.get(), "bIniciar")->click();
        // Runs what the click may have queued while the guard is still alive, so a lesson dialog
        // that opens late is noticed too.
        QCoreApplication::processEvents();
    }
    // Resuming may set the timers going again. They are stopped at once so that no tick changes
    // the clock before it is compared.
    control<QTimer>(w.get(), "Timer1")->stop();
    control<QTimer>(w.get(), "Timer2")->stop();
    EXPECT_TRUE(control<KeyBox>(w.get(), "txtLetra")->isEnabled());
    const PracticeValues& after = w->values();
    EXPECT_EQ(after.LineNo, before.LineNo);
    EXPECT_EQ(after.LinePos, before.LinePos);
    EXPECT_TRUE(after.ErrorPending);
    EXPECT_EQ(after.CorrectKeys, before.CorrectKeys);
    EXPECT_EQ(after.WrongKeys, before.WrongKeys);
    EXPECT_EQ(after.ElapsedMinutes, before.ElapsedMinutes);
    EXPECT_EQ(after.ElapsedSeconds, before.ElapsedSeconds);
    EXPECT_EQ(control<BlinkingLabel>(w.get(), "lblCursor")->x(), cursorX);
    EXPECT_EQ(control<QLabel>(w.get(), "lblCopy1")->text(), copy);
    // The pending error survived the pause: d replaces the x and gives cd, where a lost error
    // would have given cxd.
    type(QStringLiteral("d"));
    EXPECT_EQ(control<QLabel>(w.get(), "lblCopy1")->text(), QStringLiteral("cd"));
    EXPECT_EQ(w->values().CorrectKeys, before.CorrectKeys + 1);
}

TEST_F(TypingWindowTest, ALessonOfEmptyLinesEndsAfterSevenEnters) {
    const QStringList files = {"dac001.dbx", "dac002.dbx", "dac003.dbx", "dac004.dbx",
                               "dac009.dbx"};
    // The bytes are taken before the lesson starts, so that a write at any point from its start to
    // its end would show.
    std::vector<QByteArray> before;
    for (const QString& f : files) {
        before.push_back(fileBytes(dir.file(f)));
    }
    start(3);
    bool resultShown = false;
    // Set up before the last Enter, because the result dialog is modal: the call that types that
    // key does not return until the dialog is closed.
    testing_support::onNextDialog<TForm5>([&](TForm5* d) {
        resultShown = true;
        testing_support::control<QPushButton>(d, "MagicButton1")->click();
    });
    for (int k = 1; k <= 6; ++k) {
        type(QStringLiteral("\r"));
        EXPECT_EQ(w->values().LineNo, k + 1);
    }
    EXPECT_FALSE(resultShown);
    type(QStringLiteral("\r"));
    EXPECT_TRUE(resultShown);
    // One past the seventh line, which is how a finished lesson differs from one still on its last
    // line.
    EXPECT_EQ(w->values().LineNo, 8);
    EXPECT_EQ(w->values().CorrectKeys, 7);
    // The commands of a finished lesson; the lines keep their last layout.
    EXPECT_FALSE(control<KeyBox>(w.get(), "txtLetra")->isEnabled());
    EXPECT_TRUE(control<QPushButton>(w.get(), "bIniciar")->isEnabled());
    EXPECT_EQ(control<BlinkingLabel>(w.get(), "lblCursor")->text(), QString());
    EXPECT_EQ(colourOf(lessonLine(w.get(), 7)), Lime);
    EXPECT_EQ(control<QLabel>(w.get(), "lblCopy1")->text(), QString());
    EXPECT_TRUE(w->values().NeedsLesson);
    // A practice lesson writes nothing.
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(fileBytes(dir.file(files[int(i)])), before[i]) << files[int(i)].toStdString();
    }
}

TEST_F(TypingWindowTest, NoBeepForAWrongKeyWithTheSoundOff) {
    start(1);
    control<QAction>(w.get(), "mLigado")->setChecked(false);
    // Switching the sound off silences the beep but not the check, so the wrong key is still
    // counted.
    const int beeps = beepCount();
    type(QStringLiteral("x"));
    EXPECT_EQ(w->values().WrongKeys, 1);
    EXPECT_EQ(beepCount(), beeps);
}

TEST_F(TypingWindowTest, TooManyWrongKeysShowIntegerOverflowAndLeaveTheLineAsItWas) {
    start(1);
    type(QStringLiteral("x"));
    // Sets the counter to its limit by hand; the next wrong key would make 65536. The x typed
    // before stays pending, so the test also sees whether the failed key replaced it.
    w->values().WrongKeys = 65535;
    testing_support::SeenBox seen;
    // The answer is arranged before the key, since the message box blocks until it is closed. The
    // box adds a full stop to the exception's own message.
    testing_support::answerNextBox(QStringLiteral("OK"), &seen);
    type(QStringLiteral("y"));
    EXPECT_EQ(seen.title, QStringLiteral("Dacilo2"));
    EXPECT_EQ(seen.text, QStringLiteral("Integer overflow."));
    EXPECT_EQ(control<QLabel>(w.get(), "lblCopy1")->text(), QStringLiteral("x"));
    EXPECT_EQ(w->values().WrongKeys, 65535);
    // The figures can still be shown: their sum never left its range.
    MainWindowAccess::Timer1Timer(*w);
    // No right key and 65535 wrong ones add up to exactly 65535, which still fits, so the accuracy
    // is shown instead of raising the error again.
    EXPECT_EQ(control<QLabel>(w.get(), "lblAcertos")->text(), QStringLiteral("0.00%"));
}

} // namespace

namespace {

// Every name in the accessible tree under iface, as a screen reader walks it.
void collectNames(QAccessibleInterface* iface, QStringList& names, int depth = 0) {
    // A child without an interface ends its branch, and the depth limit keeps a tree that leads
    // back to itself from recursing without end.
    if (!iface || depth > 40) {
        return;
    }
    names << iface->text(QAccessible::Name);
    for (int i = 0; i < iface->childCount(); ++i) {
        collectNames(iface->child(i), names, depth + 1);
    }
}

} // namespace

TEST_F(TypingWindowTest, ScreenReadersReadTheLiveTexts) {
    // The fixture sets the account without a login, so this label is filled by hand.
    control<QLabel>(w.get(), "P_Name")
        ->setText(QStringLiteral("Nome : LIVRE")); // as the login shows it
    start(1);
    road::typeKeys(control<KeyBox>(w.get(), "txtLetra"), QStringLiteral("a"));
    // One call of each handler fills the speed, the accuracy and the clock, because the loop below
    // rejects an empty label.
    MainWindowAccess::Timer1Timer(*w);
    MainWindowAccess::Timer2Timer(*w);

    // Each live text is read as it stands, with its fixed title as description.
    struct Live {
        QLabel* label;
        const char* title;
    };
    const Live live[] = {
        {lessonLine(w.get(), 1), "Linha 1"},
        {lessonLine(w.get(), 2), "Linha 2"},
        {lessonLine(w.get(), 7), "Linha 7"},
        {control<QLabel>(w.get(), "lblCopy1"), "Cópia"},
        {control<QLabel>(w.get(), "pVel"), "Velocidade"},
        {control<QLabel>(w.get(), "PTempo"), "Duração"},
        {control<QLabel>(w.get(), "lblAcertos"), "Precisão"},
        {control<QLabel>(w.get(), "PNivel"), "Nível"},
        {control<QLabel>(w.get(), "Exi_Vel"), "Velocidade exigida"},
        {control<QLabel>(w.get(), "Exi_Pre"), "Precisão exigida"},
        {control<QLabel>(w.get(), "P_licao"), "Lição"},
        {control<QLabel>(w.get(), "P_Name"), "Nome"},
        {control<QLabel>(w.get(), "PData"), "Data"},
    };
    for (const Live& l : live) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(l.label);
        ASSERT_NE(iface, nullptr) << l.title;
        EXPECT_FALSE(l.label->text().isEmpty()) << l.title;
        // The accessible name must be the changing text itself. If the fixed title were the name,
        // a reader would say the heading and not the value.
        EXPECT_EQ(iface->text(QAccessible::Name), l.label->text()) << l.title;
        EXPECT_EQ(iface->text(QAccessible::Description), QString::fromUtf8(l.title));
    }
    // Controls with captions keep them as their names.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(control<QPushButton>(w.get(), "bPausar"))
                  ->text(QAccessible::Name),
              QStringLiteral("Pause"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(control<QLabel>(w.get(), "Panel7"))
                  ->text(QAccessible::Name),
              QStringLiteral("Velocidade"));

    // Walked from the window down, the tree holds the lesson and its first line.
    QStringList names;
    // The loop above asked each label directly. Walking down from the window shows that the texts
    // can also be reached the way a reader finds them.
    collectNames(QAccessible::queryAccessibleInterface(w.get()), names);
    EXPECT_TRUE(names.contains(QStringLiteral("Lição: 1"))) << names.join(u'|').toStdString();
    EXPECT_TRUE(names.contains(QStringLiteral("ab")));
    EXPECT_TRUE(names.contains(control<QLabel>(w.get(), "PTempo")->text()));
}

// The same texts as a screen reader on the desktop gets them: over AT-SPI, from another
// process. Runs on a real X server with a session bus: the ctest entry
// ScreenReaderOverAtSpi (tests/atspi/run_under_xvfb.sh) sets them up.
TEST_F(TypingWindowTest, ScreenReadersGetTheLiveTextsOverAtSpi) {
    // Holds the path of the script that plays the reader. An ordinary run does not set it and
    // skips the test.
    const QString checker = qEnvironmentVariable("DACILO_ATSPI_NAMES");
    if (checker.isEmpty()) {
        GTEST_SKIP() << "needs X and AT-SPI: run through tests/atspi/run_under_xvfb.sh";
    }
    start(1);
    ASSERT_EQ(control<QLabel>(w.get(), "P_licao")->text(), QStringLiteral("Lição: 1"));
    QProcess reader;
    // Joins the script's error output to its normal output, so that a failure message shows both.
    reader.setProcessChannelMode(QProcess::MergedChannels);
    reader.start(QStringLiteral("/usr/bin/python3"),
                 {checker, QApplication::applicationName(), QStringLiteral("Lição: 1"),
                  lessonLine(w.get(), 1)->text()});
    // The window answers the reader's questions from this event loop.
    ASSERT_TRUE(
        testing_support::waitFor([&] { return reader.state() == QProcess::NotRunning; }, 60000));
    const QString said = QString::fromUtf8(reader.readAll());
    // Checked before the exit code, which means nothing if the process crashed.
    EXPECT_EQ(reader.exitStatus(), QProcess::NormalExit) << said.toStdString();
    EXPECT_EQ(reader.exitCode(), 0) << said.toStdString();
}

// A running lesson keeps every key: F10 and Alt open no menu, so the next letter is typed
// into the lesson instead of choosing a menu item. The keys go to the window as the
// window system gives them, shortcuts and the menu bar's Alt handling included.
TEST_F(TypingWindowTest, MenuKeysNeverLeaveARunningLesson) {
    QWindow* window = w->windowHandle();
    ASSERT_NE(window, nullptr);
    const std::function<void()> menuKeys[] = {
        [window] { QTest::keyClick(window, Qt::Key_F10); },
        [window] {
            // Alt pressed and released without another key is what normally puts the focus in the
            // menu bar.
            QTest::keyPress(window, Qt::Key_Alt, Qt::AltModifier);
            QTest::keyRelease(window, Qt::Key_Alt);
        },
    };
    int round = 0;
    for (const auto& pressMenuKey : menuKeys) {
        SCOPED_TRACE(round++);
        start(1);
        w->activateWindow(); // the lesson dialog took the focus
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
        // Created after start, which goes through the lesson dialog itself; from here to the end
        // of the round no dialog may appear.
        const testing_support::NoModal<QDialog> noDialog;
        pressMenuKey();
        // The first letter of the line ab. If the menu key had moved the focus to the menus, this
        // letter would be missing from the copy and from the count of right keys.
        QTest::keyClick(window, 'a');
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        EXPECT_EQ(w->menuBar()->activeAction(), nullptr);
        EXPECT_FALSE(w->menuBar()->hasFocus());
        EXPECT_EQ(w->values().CorrectKeys, 1);
        EXPECT_EQ(w->values().WrongKeys, 0);
        EXPECT_EQ(control<QLabel>(w.get(), "lblCopy1")->text(), QStringLiteral("a"));
        // Ends the running lesson's hold on the keys, so that the next round can start a new one.
        control<QPushButton>(w.get(), "bPausar")->click();
    }
}

// Outside a lesson, and while a lesson is paused, F10 opens the first menu.
TEST_F(TypingWindowTest, FTenOpensTheMenusOutsideALessonAndWhilePaused) {
    QWindow* window = w->windowHandle();
    ASSERT_NE(window, nullptr);
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    // value(0) gives null for an empty menu bar, which the next check reports, where an index
    // would be out of range.
    QAction* first = w->menuBar()->actions().value(0);
    ASSERT_NE(first, nullptr);
    // Opens the menu with F10, checks that it is the first one, then closes it and waits until it
    // is gone, so that the keys sent afterwards do not end up in a popup.
    const auto f10OpensTheFirstMenu = [&] {
        QTest::keyClick(window, Qt::Key_F10);
        EXPECT_TRUE(testing_support::waitFor([&] { return QApplication::activePopupWidget(); }));
        EXPECT_EQ(w->menuBar()->activeAction(), first);
        if (QWidget* popup = QApplication::activePopupWidget()) {
            QTest::keyClick(popup, Qt::Key_Escape);
        }
        EXPECT_TRUE(testing_support::waitFor([] { return !QApplication::activePopupWidget(); }));
    };
    f10OpensTheFirstMenu();
    start(1);
    type(QStringLiteral("a"));
    control<QPushButton>(w.get(), "bPausar")->click();
    w->activateWindow(); // the lesson dialog took the focus
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    f10OpensTheFirstMenu();
    // The a typed before the pause is still the one right key: F10 and Escape were not taken as
    // typing.
    EXPECT_EQ(w->values().CorrectKeys, 1);
}

// With no window manager to hand the focus back, the main window takes it again when the
// result dialog is closed with Enter: the next keys, F10 among them, reach it.
TEST_F(TypingWindowTest, TheMainWindowHasTheKeysAgainAfterTheResultDialog) {
    QWindow* window = w->windowHandle();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    start(1);
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    // The keys go to the window, not straight to the key box, so the focus is tested as well. The
    // Enter of the last line is left out, because the dialog handler has to be in place first.
    for (QChar c : QStringLiteral("ab\rcd\ref\rgh\rij\rkl\rmn")) {
        if (c == QLatin1Char('\r')) {
            QTest::keyClick(window, Qt::Key_Return);
        } else {
            QTest::keyClick(window, c.toLatin1());
        }
    }
    bool closed = false;
    testing_support::onNextDialog<TForm5>([&](TForm5* d) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(d));
        QTest::keyClick(d->windowHandle(), Qt::Key_Return);
        // Read inside the handler, right after Enter, so that it shows that the key itself closed
        // the dialog.
        closed = d->isHidden();
    });
    QTest::keyClick(window, Qt::Key_Return); // the end of the seventh line
    EXPECT_TRUE(closed);
    // The focus may come back a little after the dialog closes, so this is waited for rather than
    // checked once.
    EXPECT_TRUE(testing_support::waitFor([&] { return QGuiApplication::focusWindow() == window; }));
    EXPECT_EQ(QApplication::activeWindow(), w.get());
    // The lesson is over, so F10 opens a menu again; that it does shows that keys really reach the
    // main window.
    QTest::keyClick(window, Qt::Key_F10);
    EXPECT_TRUE(testing_support::waitFor([] { return QApplication::activePopupWidget(); }));
    // Closes the menu so that no popup is left open when the window is torn down.
    if (QWidget* popup = QApplication::activePopupWidget()) {
        QTest::keyClick(popup, Qt::Key_Escape);
    }
}
