// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/main_window.h"
#include "app/splash_window.h"
#include "data/date_text.h"
#include "practice/practice_values.h"
#include "support/controls.h"
#include "support/data_dir.h"
#include "support/driven_timers.h"
#include "support/main_window_access.h"
#include "support/modal.h"
#include "toolkit/beep.h"
#include "toolkit/box_gauge.h"
#include "toolkit/help_viewer.h"
#include "toolkit/key_box.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace dacilo;
using testing_support::answerNextBox;
using testing_support::control;
using testing_support::lessonLine;
using testing_support::MainWindowAccess;
using testing_support::SeenBox;
using testing_support::TempDataDir;

namespace {

// The enabled state of every command the typing state switches, in one row.
struct CommandState {
    // timers stands for both timers, which state() requires to be on or off together.
    bool iniciar, pausar, abrir, relat, remover, letra, timers;
    QString cursor;
    bool operator==(const CommandState&) const = default;
};

// Lets a failed comparison print both rows field by field instead of raw bytes. It must share the
// namespace of CommandState for the test library to find it.
std::ostream& operator<<(std::ostream& os, const CommandState& s) {
    return os << "iniciar " << s.iniciar << " pausar " << s.pausar << " abrir " << s.abrir
              << " relat " << s.relat << " remover " << s.remover << " letra " << s.letra
              << " timers " << s.timers << " cursor '" << s.cursor.toStdString() << "'";
}

// Gives each test a fresh main window over its own data directory, shown on screen and with
// neither timer left running afterwards. state() is the common check: one row that covers the
// commands, the timers and the cursor label.
class MainWindowTest : public ::testing::Test {
protected:
    // Declared before w so that it is destroyed after it, and the directory outlasts the window
    // that works in it.
    TempDataDir dir;
    std::unique_ptr<TForm1> w;

    void SetUp() override {
        // No path is passed, yet the window takes dir as its data directory, so dir has to exist
        // first.
        w = std::make_unique<TForm1>(TForm1::StartOptions{false});
        w->show();
        // Focus and geometry are dependable only once the window is on screen. A failure here
        // skips the test body.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    }
    void TearDown() override {
        // A test may end with the clock running. Stopping both timers first keeps a tick from
        // reaching the window while it goes away.
        control<QTimer>(w.get(), "Timer1")->stop();
        control<QTimer>(w.get(), "Timer2")->stop();
        // hide() asks nothing, while close() would bring up the exit question and wait for an
        // answer.
        w->hide();
    }

    // Every pair of button and menu item must agree; the state is read from both.
    CommandState state() const {
        // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a
        // value. A mismatch fails the test and the row is still returned.
        EXPECT_EQ(control<QPushButton>(w.get(), "bIniciar")->isEnabled(),
                  control<QAction>(w.get(), "mIniciar")->isEnabled());
        EXPECT_EQ(control<QPushButton>(w.get(), "bPausar")->isEnabled(),
                  control<QAction>(w.get(), "mPausar")->isEnabled());
        EXPECT_EQ(control<QPushButton>(w.get(), "bAbrir")->isEnabled(),
                  control<QAction>(w.get(), "mAbrir")->isEnabled());
        EXPECT_EQ(control<QPushButton>(w.get(), "b_Relat")->isEnabled(),
                  control<QAction>(w.get(), "mRelatorio")->isEnabled());
        EXPECT_EQ(control<QTimer>(w.get(), "Timer1")->isActive(),
                  control<QTimer>(w.get(), "Timer2")->isActive());
        return {control<QPushButton>(w.get(), "bIniciar")->isEnabled(),
                control<QPushButton>(w.get(), "bPausar")->isEnabled(),
                control<QPushButton>(w.get(), "bAbrir")->isEnabled(),
                control<QPushButton>(w.get(), "b_Relat")->isEnabled(),
                control<QAction>(w.get(), "Remover")->isEnabled(),
                control<KeyBox>(w.get(), "txtLetra")->isEnabled(),
                control<QTimer>(w.get(), "Timer1")->isActive(),
                control<BlinkingLabel>(w.get(), "lblCursor")->text()};
    }
};

} // namespace

TEST_F(MainWindowTest, StartsWithTheDataDirectoryAndTheStartCommands) {
    EXPECT_EQ(w->values().DataDir, dir.path());
    EXPECT_EQ(w->studentsFile().path(), dir.file(QStringLiteral("dac002.dbx")));
    EXPECT_EQ(w->lessonsFile().path(), dir.file(QStringLiteral("dac001.dbx")));
    EXPECT_FALSE(w->studentsFile().isOpen());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("DACILO 2.0"));
    // Before a student is chosen only Abrir and Remover, of the commands in the row, are
    // available.
    EXPECT_EQ(state(), (CommandState{false, false, true, false, true, false, false, QString()}));
    for (QAction* always :
         {control<QAction>(w.get(), "Continuar1"), control<QAction>(w.get(), "Lies1"),
          control<QAction>(w.get(), "Nveis1"), control<QAction>(w.get(), "Recordes"),
          control<QAction>(w.get(), "mLigado"), control<QAction>(w.get(), "Contedo1"),
          control<QAction>(w.get(), "Sobre1"), control<QAction>(w.get(), "mSair")}) {
        EXPECT_TRUE(always->isEnabled()) << always->text().toStdString();
    }
    EXPECT_TRUE(control<QAction>(w.get(), "mLigado")->isChecked());
    EXPECT_EQ(control<QPushButton>(w.get(), "bAbrir")->toolTip(),
              QStringLiteral("Selecionar o nome"));
    EXPECT_EQ(control<QPushButton>(w.get(), "Button1")->accessibleName(), QStringLiteral("Novo"));
    // The whole date, also where the short format is longer than ten characters.
    EXPECT_EQ(control<QLabel>(w.get(), "PData")->text(),
              QStringLiteral("Data: ") + todayShortDateText());
    // A name with markup in it is shown as typed.
    for (QLabel* panel : {control<QLabel>(w.get(), "P_Name"), control<QLabel>(w.get(), "P_licao"),
                          control<QLabel>(w.get(), "PNivel")}) {
        EXPECT_EQ(panel->textFormat(), Qt::PlainText);
    }
}

// A window with its menu bar on top and the panels below it, offered to a screen reader as a
// window with the menu bar and the panels inside.
TEST_F(MainWindowTest, IsAWindowWithItsMenuBarOnTop) {
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(w.get());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->role(), QAccessible::Window);
    EXPECT_EQ(window->text(QAccessible::Name), QStringLiteral("DACILO 2.0"));
    QMenuBar* bar = w->menuBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->parentWidget(), w.get());
    EXPECT_EQ(bar->geometry().topLeft(), QPoint(0, 0));
    EXPECT_EQ(bar->width(), w->width());
    EXPECT_EQ(control<QFrame>(w.get(), "Panel1")->mapTo(w.get(), QPoint(0, 0)),
              QPoint(0, bar->height()));
    EXPECT_EQ(control<QFrame>(w.get(), "Panel1")->width(), w->width());
    bool barOffered = false;
    for (int i = 0; i < window->childCount(); ++i) {
        barOffered = barOffered || window->child(i)->object() == bar;
    }
    EXPECT_TRUE(barOffered);
}

TEST_F(MainWindowTest, TypingStatesSwitchTheCommands) {
    w->values().CurrentStudentName = QStringLiteral("MARIA");
    // The name is set first because it decides relat after the stop: true for MARIA here, false
    // for LIVRE below.
    MainWindowAccess::StartTypingState(*w);
    EXPECT_EQ(state(),
              (CommandState{false, true, false, false, false, true, true, QStringLiteral("_")}));
    EXPECT_TRUE(control<KeyBox>(w.get(), "txtLetra")->hasFocus());
    MainWindowAccess::StopTypingState(*w);
    EXPECT_EQ(state(), (CommandState{true, false, true, true, true, false, false, QString()}));

    // The practice account never gets the survey, also right after an enrolled student.
    w->values().CurrentStudentName = QStringLiteral("LIVRE");
    MainWindowAccess::StartTypingState(*w);
    // The pause command has to end in the same row as StopTypingState, apart from relat.
    MainWindowAccess::BPausarClick(*w);
    EXPECT_EQ(state(), (CommandState{true, false, true, false, true, false, false, QString()}));
}

TEST_F(MainWindowTest, PauseKeepsCountersClockAndLine) {
    // Four different values, so that a reset or a mix-up between two counters shows.
    w->values().CorrectKeys = 12;
    w->values().ElapsedSeconds = 9;
    w->values().LinePos = 4;
    w->values().LineNo = 2;
    // No event loop is run here between start and pause, so no tick can turn the 9 seconds into
    // 10.
    MainWindowAccess::StartTypingState(*w);
    control<QPushButton>(w.get(), "bPausar")->click();
    EXPECT_EQ(w->values().CorrectKeys, 12);
    EXPECT_EQ(w->values().ElapsedSeconds, 9);
    EXPECT_EQ(w->values().LinePos, 4);
    EXPECT_EQ(w->values().LineNo, 2);
    EXPECT_FALSE(control<QTimer>(w.get(), "Timer2")->isActive());
}

TEST_F(MainWindowTest, NoToTheExitQuestionChangesNothing) {
    MainWindowAccess::StartTypingState(*w);
    SeenBox seen;
    // The answer is arranged before the click, because click() does not return until the modal
    // question is closed.
    answerNextBox(QStringLiteral("&No"), &seen);
    control<QPushButton>(w.get(), "Button7")->click();
    EXPECT_EQ(seen.text, QStringLiteral("Sair do Dacilo ?"));
    EXPECT_EQ(seen.title, QStringLiteral("Confirm"));
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(control<QTimer>(w.get(), "Timer2")->isActive());

    // The window's own close command asks the same question.
    answerNextBox(QStringLiteral("&No"), &seen);
    // Cleared so that seen.seen can only come from the second question. The box is not up yet:
    // close() below brings it.
    seen = {};
    EXPECT_FALSE(w->close());
    EXPECT_TRUE(seen.seen);
    EXPECT_TRUE(w->isVisible());

    answerNextBox(QStringLiteral("&Yes"));
    control<QAction>(w.get(), "mSair")->trigger();
    EXPECT_FALSE(w->isVisible());
}

TEST_F(MainWindowTest, UntickingLigadoSilencesTheBeep) {
    // The count may already stand above zero, so only the difference from this value means
    // anything.
    int before = beepCount();
    MainWindowAccess::StartTypingState(*w); // starting to type beeps
    EXPECT_EQ(beepCount(), before + 1);
    MainWindowAccess::StopTypingState(*w);
    control<QAction>(w.get(), "mLigado")->trigger();
    EXPECT_FALSE(control<QAction>(w.get(), "mLigado")->isChecked());
    before = beepCount();
    MainWindowAccess::StartTypingState(*w);
    MainWindowAccess::SoundBeep(*w);
    EXPECT_EQ(beepCount(), before);
    // The handler called directly turns the mark back on, so mark and sound have to change
    // together on this path as well.
    MainWindowAccess::mLigadoClick(*w);
    EXPECT_TRUE(control<QAction>(w.get(), "mLigado")->isChecked());
    MainWindowAccess::SoundBeep(*w);
    EXPECT_EQ(beepCount(), before + 1);
}

TEST_F(MainWindowTest, HelpOpensTheDataDirectorysHelpFileAtItsContents) {
    control<QPushButton>(w.get(), "Button6")->click();
    HelpViewer* viewer = HelpViewer::current();
    ASSERT_NE(viewer, nullptr);
    // The viewer shows the copy in the test's data directory. An empty topic stands for the
    // contents.
    EXPECT_EQ(viewer->fileName(), dir.file(QStringLiteral("AJUDA.hlp")));
    EXPECT_EQ(viewer->topic(), QString());
    viewer->close();
}

TEST_F(MainWindowTest, StatisticsAndLessonPanelsStandAsLaidOut) {
    EXPECT_EQ(control<QLabel>(w.get(), "Panel7")->text(), QStringLiteral("Velocidade"));
    EXPECT_EQ(control<QLabel>(w.get(), "Panel9")->text(), QStringLiteral("Precisão"));
    EXPECT_EQ(control<QLabel>(w.get(), "Panel10")->text(), QStringLiteral("Duração"));
    EXPECT_EQ(control<QLabel>(w.get(), "Panel14")->text(), QStringLiteral("Exigências"));
    EXPECT_EQ(control<BoxGauge>(w.get(), "gAcertos")->boxCount(), 11);
    EXPECT_EQ(control<BarGauge>(w.get(), "Gseg")->maximum(), 60);
    EXPECT_EQ(control<QFrame>(w.get(), "Panel1")->height(), 41);
    EXPECT_EQ(control<QFrame>(w.get(), "Panel3")->height(), 105);
    EXPECT_EQ(control<QFrame>(w.get(), "pLicao")->height(), 227);
    EXPECT_EQ(control<QLabel>(w.get(), "pVel")->palette().color(QPalette::WindowText),
              QColor(0, 255, 0));
    EXPECT_EQ(control<QFrame>(w.get(), "pLicao")->palette().color(QPalette::Window),
              QColor(Qt::black));
    // Entry 0 is filler so that k matches the number in the line names. The rows are 24 apart
    // except after the first: 8 to 56 leaves room for lblCopy1 at 32.
    const int tops[] = {0, 8, 56, 80, 104, 128, 152, 176};
    for (int k = 1; k <= 7; ++k) {
        EXPECT_EQ(lessonLine(w.get(), k)->y(), tops[k]);
        EXPECT_EQ(lessonLine(w.get(), k)->x(), 8);
    }
    EXPECT_EQ(control<QLabel>(w.get(), "lblCopy1")->y(), 32);
    // The accuracy text stands above its gauge, the level name below them.
    EXPECT_LT(control<QLabel>(w.get(), "lblAcertos")->y(),
              control<BoxGauge>(w.get(), "gAcertos")->y());
    EXPECT_LT(control<BoxGauge>(w.get(), "gAcertos")->y(), control<QLabel>(w.get(), "PNivel")->y());
}

// The first half steps the splash by hand to pin the exact tick at which it closes. The second
// half lets it run in real time, started by the main window's constructor.
TEST(SplashTest, ClosesAtItsFourthTickAndTheMainWindowFollows) {
    TForm0 splash;
    QTimer* const timer1 = testing_support::control<QTimer>(&splash, "Timer1");
    EXPECT_EQ(splash.ticks(), 1);
    EXPECT_EQ(timer1->interval(), 1000);
    splash.show();
    // Neither Escape nor a close request ends it early.
    QTest::keyClick(&splash, Qt::Key_Escape);
    // close() returns false when the close event is refused, so the splash is still there for the
    // ticks that follow.
    EXPECT_FALSE(splash.close());
    EXPECT_TRUE(splash.isVisible());
    testing_support::DrivenTimers seconds(&splash);
    // Each advance equals one interval of 1000 ms, so event is the number of ticks so far: visible
    // after 1, 2 and 3, gone after the fourth.
    for (int event = 1; event <= 3; ++event) {
        seconds.advance(1000);
        EXPECT_TRUE(splash.isVisible()) << event;
    }
    seconds.advance(1000);
    EXPECT_FALSE(splash.isVisible());
    EXPECT_FALSE(timer1->isActive());

    // The real start: the splash runs modally for about four seconds on its own.
    TempDataDir dir;
    QElapsedTimer clock;
    clock.start();
    // The constructor below blocks, so only a timer that fires inside the modal loop can see the
    // splash.
    bool splashSeen = false;
    QTimer probe;
    QObject::connect(&probe, &QTimer::timeout, [&] {
        splashSeen = splashSeen || qobject_cast<TForm0*>(QApplication::activeModalWidget());
    });
    // At 50 ms there are about 80 looks during the four seconds, so the splash is not missed.
    probe.start(50);
    // Built without StartOptions, unlike in the fixture. The splash has come and gone by the time
    // this returns, so the clock around it measures how long it lasted.
    TForm1 main;
    const qint64 elapsed = clock.elapsed();
    probe.stop();
    main.show();
    EXPECT_TRUE(splashSeen);
    // Four ticks of 1000 ms make about 4000. The lower bound allows for timers that fire a little
    // early, the upper one for a slow machine.
    EXPECT_GE(elapsed, 3500);
    EXPECT_LT(elapsed, 8000);
    EXPECT_TRUE(main.isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(MainWindowTest, LessonClockRunsOnWhileAboutIsOpen) {
    int ticks = 0;
    QObject::connect(control<QTimer>(w.get(), "Timer2"), &QTimer::timeout, [&] { ++ticks; });
    MainWindowAccess::StartTypingState(*w);
    bool aboutSeen = false;
    // Registered before the trigger, which returns only after the dialog has closed.
    testing_support::onNextDialog<QDialog>([&](QDialog* about) {
        aboutSeen = about->windowTitle() == QStringLiteral("Sobre Dacilo 2.0");
        // The dialog stays open for 1300 ms so that at least one tick of the lesson clock falls
        // within it.
        QTimer::singleShot(1300, about, &QDialog::accept);
    });
    control<QAction>(w.get(), "Sobre1")->trigger();
    EXPECT_TRUE(aboutSeen);
    EXPECT_GE(ticks, 1);
    EXPECT_TRUE(control<QTimer>(w.get(), "Timer2")->isActive());
}

TEST_F(MainWindowTest, AFailingTimerShowsOneStopBoxNotOneATick) {
    // The clock cannot pass 65535 minutes: the next minute is an overflow.
    w->values().ElapsedMinutes = 65535;
    // At 59 seconds the next tick carries into the minutes, and 65535 + 1 = 65536 no longer fits
    // in 16 unsigned bits.
    w->values().ElapsedSeconds = 59;
    // About 20 ticks then fall into the 200 ms for which a box is left open, enough to show up one
    // box per tick.
    control<QTimer>(w.get(), "Timer2")->setInterval(10);
    int boxes = 0;
    QString text;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // The mark is kept on the box itself, since the watcher looks every 5 ms and would
        // otherwise count the same box again and again.
        if (box && box->property("counted").isNull()) {
            box->setProperty("counted", true);
            ++boxes;
            text = box->text();
            // Leave it open for many ticks before answering it.
            QTimer::singleShot(200, box, [box] { box->buttons().first()->click(); });
        }
    });
    watcher.start(5);
    control<QTimer>(w.get(), "Timer2")->start();
    ASSERT_TRUE(testing_support::waitFor([&] { return boxes >= 1; }));
    // Longer than the 200 ms a box stays open, so a further failure has time to show.
    QTest::qWait(300);
    control<QTimer>(w.get(), "Timer2")->stop();
    // The box open when the clock stopped is answered soon after.
    ASSERT_TRUE(testing_support::waitFor([] { return !QApplication::activeModalWidget(); }));
    EXPECT_EQ(text, QStringLiteral("Integer overflow."));
    // One box per failure that could be seen: the ticks while it was open were skipped.
    EXPECT_LE(boxes, 3);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(MainWindowTest, F10OpensTheFirstMenuArrowsWalkAndEscapeLeaves) {
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    // The menu is reached through the action it holds. An action without a menu gives null, which
    // the check below reports before any key is sent.
    QMenu* usuario = control<QAction>(w.get(), "mAbrir")->associatedObjects().isEmpty()
                         ? nullptr
                         : qobject_cast<QMenu*>(
                               control<QAction>(w.get(), "mAbrir")->associatedObjects().first());
    QMenu* comandos =
        qobject_cast<QMenu*>(control<QAction>(w.get(), "mIniciar")->associatedObjects().first());
    ASSERT_NE(usuario, nullptr);
    QTest::keyClick(w.get(), Qt::Key_F10);
    ASSERT_TRUE(testing_support::waitFor([&] { return QApplication::activePopupWidget(); }));
    EXPECT_EQ(QApplication::activePopupWidget(), usuario);
    QTest::keyClick(usuario, Qt::Key_Down);
    EXPECT_EQ(usuario->activeAction(), control<QAction>(w.get(), "mAbrir"));
    QTest::keyClick(usuario, Qt::Key_Down);
    EXPECT_EQ(usuario->activeAction(), control<QAction>(w.get(), "Continuar1"));
    QTest::keyClick(usuario, Qt::Key_Right);
    // Right on an item without a submenu moves to the next menu of the bar.
    ASSERT_TRUE(testing_support::waitFor(
        [&] { return QApplication::activePopupWidget() == comandos; }, 2000));
    // One Escape may close only the popup and leave the bar active, so up to three are sent until
    // both are clear.
    for (int i = 0; i < 3 && (QApplication::activePopupWidget() || w->menuBar()->activeAction());
         ++i) {
        QWidget* target = QApplication::activePopupWidget();
        QTest::keyClick(target ? target : w->menuBar(), Qt::Key_Escape);
    }
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(w->menuBar()->activeAction(), nullptr);
    // Nothing was chosen on the way.
    EXPECT_FALSE(control<QTimer>(w.get(), "Timer1")->isActive());
}

TEST_F(MainWindowTest, TabReachesTheToolbarOutsideALessonOnly) {
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    // Outside a lesson Tab walks the enabled buttons in their order, round from "Sair".
    control<QPushButton>(w.get(), "Button7")->setFocus(Qt::TabFocusReason);
    QStringList reached;
    for (int i = 0; i < 4; ++i) {
        // Sent to whatever has the focus now, since each Tab moves it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        auto* b = qobject_cast<QPushButton*>(QApplication::focusWidget());
        reached << (b ? b->text() : QStringLiteral("?"));
    }
    // Buttons that are disabled at the start are passed over, and the fourth Tab comes back to the
    // starting point.
    EXPECT_EQ(reached, (QStringList{"Novo", "Abrir", "Ajuda", "Sair"}));

    // While typing the key box keeps every key, Tab included, and no button takes it.
    w->values().CurrentStudentName = QStringLiteral("MARIA");
    MainWindowAccess::StartTypingState(*w);
    ASSERT_EQ(QApplication::focusWidget(), control<KeyBox>(w.get(), "txtLetra"));
    QTest::keyClick(control<KeyBox>(w.get(), "txtLetra"), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), control<KeyBox>(w.get(), "txtLetra"));
    for (QPushButton* b : control<QFrame>(w.get(), "Panel1")->findChildren<QPushButton*>()) {
        EXPECT_EQ(b->focusPolicy(), Qt::NoFocus) << b->text().toStdString();
    }
    // Pausing must give the focus policy back to every button in the panel. TabFocus means a mouse
    // click still does not take the focus.
    MainWindowAccess::BPausarClick(*w);
    for (QPushButton* b : control<QFrame>(w.get(), "Panel1")->findChildren<QPushButton*>()) {
        EXPECT_EQ(b->focusPolicy(), Qt::TabFocus) << b->text().toStdString();
    }
}
