// SPDX-License-Identifier: GPL-3.0-or-later
// While a lesson runs, the main window repaints only what changed: a blink of the cursor
// repaints the cursor's cell, a statistic whose text stays the same is not repainted,
// and the one-pixel key box never repaints for its own text cursor.
#include "app/main_window.h"
#include "keyboard/keyboard_guide.h"
#include "practice/lesson_road.h"
#include "practice/practice_values.h"
#include "support/data_dir.h"
#include "support/main_window_access.h"
#include "support/modal.h"
#include "toolkit/box_gauge.h"
#include "toolkit/key_box.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEventLoop>
#include <QImage>
#include <QLabel>
#include <QPaintEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStyleHints>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace dacilo;
using testing_support::control;
using testing_support::MainWindowAccess;
using testing_support::TempDataDir;
using testing_support::writeRecords;

namespace {

// Every paint event the application delivers, with the widget and the region it paints
// in the coordinates of the widget's window.
class PaintRecorder final : public QObject {
public:
    struct Paint {
        QWidget* widget;
        QRegion region;
    };
    PaintRecorder() { qApp->installEventFilter(this); }
    ~PaintRecorder() override { qApp->removeEventFilter(this); }
    std::vector<Paint> paints;

    int countFor(const QWidget* w) const {
        int n = 0;
        for (const Paint& p : paints) {
            n += p.widget == w;
        }
        return n;
    }
    // The union of everything painted, in window coordinates.
    QRegion painted() const {
        QRegion all;
        for (const Paint& p : paints) {
            all += p.region;
        }
        return all;
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint && o->isWidgetType()) {
            auto* w = static_cast<QWidget*>(o);
            const QPoint at = w->mapTo(w->window(), QPoint(0, 0));
            paints.push_back({w, static_cast<QPaintEvent*>(e)->region().translated(at)});
        }
        return false;
    }
};

// Lets the window paint everything it has pending.
void settle() {
    for (int k = 0; k < 3; ++k) {
        QApplication::processEvents();
    }
}

class RepaintTest : public ::testing::Test {
protected:
    TempDataDir dir;
    std::unique_ptr<TForm1> w;

    void SetUp() override {
        TLessonRec lesson;
        lesson.Number = 1;
        lesson.Lines.fill(QStringLiteral("asdf jkl"));
        writeRecords<TLessonRec>(dir.path(), LessonsFileName, {lesson});
        w = std::make_unique<TForm1>(TForm1::StartOptions{false});
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        w->values().CurrentStudentName = QStringLiteral("LIVRE");
        w->values().StudentIndex = 0;
        control<QAction>(w.get(), "mLigado")->setChecked(false);
        road::startTypingLesson(*w, 1);
        ASSERT_FALSE(HasFatalFailure());
        // A few keys and ticks, so that every statistic shows a running value.
        for (QChar c : QStringLiteral("asx")) {
            QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(control<KeyBox>(w.get(), "txtLetra"), &key);
        }
        w->values().ElapsedSeconds = 20;
        MainWindowAccess::Timer2Timer(*w);
        MainWindowAccess::Timer1Timer(*w);
        MainWindowAccess::Timer1Timer(*w);
        settle();
    }
    void TearDown() override {
        control<QTimer>(w.get(), "Timer1")->stop();
        control<QTimer>(w.get(), "Timer2")->stop();
        w->hide();
    }

    QRect cursorCell() const {
        return QRect(control<BlinkingLabel>(w.get(), "lblCursor")->mapTo(w.get(), QPoint(0, 0)),
                     control<BlinkingLabel>(w.get(), "lblCursor")->size());
    }
    // What the window shows of one of its widgets, as the screen has it.
    QImage onScreen(const QWidget* widget) const {
        const QRect area(widget->mapTo(w.get(), QPoint(0, 0)), widget->size());
        return w->screen()
            ->grabWindow(w->winId())
            .toImage()
            .copy(area)
            .convertToFormat(QImage::Format_RGB32);
    }
    // Whether the screen shows the cursor's underscore in its cell: red after the set-up's
    // wrong key, told apart from the yellow copy line it overlaps and the black panel.
    bool screenShowsCursor() const {
        const QImage cell = onScreen(control<BlinkingLabel>(w.get(), "lblCursor"));
        for (int y = 0; y < cell.height(); ++y) {
            for (int x = 0; x < cell.width(); ++x) {
                const QColor p = cell.pixelColor(x, y);
                if (p.red() > 100 && p.green() < 40 && p.blue() < 40) {
                    return true;
                }
            }
        }
        return false;
    }
};

TEST_F(RepaintTest, ABlinkRepaintsTheCursorsCellAlone) {
    ASSERT_EQ(control<BlinkingLabel>(w.get(), "lblCursor")->palette().color(QPalette::WindowText),
              QColor(Qt::red));
    for (int blink = 0; blink < 2; ++blink) {
        const bool wasLit = control<BlinkingLabel>(w.get(), "lblCursor")->isLit();
        ASSERT_EQ(screenShowsCursor(), wasLit);
        PaintRecorder recorder;
        MainWindowAccess::Timer1Timer(*w);
        settle();
        ASSERT_NE(control<BlinkingLabel>(w.get(), "lblCursor")->isLit(), wasLit);
        ASSERT_FALSE(recorder.paints.empty()) << "the blink must show";
        EXPECT_EQ(screenShowsCursor(), !wasLit);
        EXPECT_TRUE(QRegion(cursorCell()).contains(recorder.painted().boundingRect()))
            << "painted " << recorder.painted().boundingRect().x() << ","
            << recorder.painted().boundingRect().y() << " "
            << recorder.painted().boundingRect().width() << "x"
            << recorder.painted().boundingRect().height();
        for (QWidget* stat : std::initializer_list<QWidget*>{
                 control<QLabel>(w.get(), "pVel"), control<QLabel>(w.get(), "lblAcertos"),
                 control<BoxGauge>(w.get(), "gAcertos"), control<QLabel>(w.get(), "PTempo"),
                 control<BarGauge>(w.get(), "Gseg"), control<KeyBox>(w.get(), "txtLetra")}) {
            EXPECT_EQ(recorder.countFor(stat), 0) << stat->accessibleName().toStdString();
        }
    }
}

// The lesson panel repaints only the cells that change, never its border for them: after
// each blink and key the screen must show what a whole repaint of the panel draws.
TEST_F(RepaintTest, TheLessonPanelOnScreenIsWhatAWholeRepaintDraws) {
    const auto screenMatchesWholePaint = [&] {
        settle();
        const QImage whole = control<QFrame>(w.get(), "pLicao")
                                 ->grab()
                                 .toImage()
                                 .convertToFormat(QImage::Format_RGB32);
        return onScreen(control<QFrame>(w.get(), "pLicao")) == whole;
    };
    // The set-up left the red cursor under the wrong "x", over the copy line's last cell.
    for (int blink = 0; blink < 2; ++blink) {
        MainWindowAccess::Timer1Timer(*w);
        EXPECT_TRUE(screenMatchesWholePaint()) << "blink " << blink;
    }
    for (QChar c : QStringLiteral("dfq")) {
        QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(control<KeyBox>(w.get(), "txtLetra"), &key);
        EXPECT_TRUE(screenMatchesWholePaint()) << "key " << QString(c).toStdString();
        MainWindowAccess::Timer1Timer(*w);
        EXPECT_TRUE(screenMatchesWholePaint()) << "blink after " << QString(c).toStdString();
    }
}

TEST_F(RepaintTest, AStatisticIsRepaintedOnlyWhenItsTextChanges) {
    {
        // Nothing changed since the last tick: the same texts, the same gauges.
        PaintRecorder recorder;
        MainWindowAccess::UpdateStatistics(*w);
        settle();
        EXPECT_TRUE(recorder.paints.empty());
    }
    {
        // One second later the clock and its gauge change, the speed perhaps, the
        // accuracy not: no key was pressed.
        const QString speed = control<QLabel>(w.get(), "pVel")->text();
        PaintRecorder recorder;
        MainWindowAccess::Timer2Timer(*w);
        MainWindowAccess::UpdateStatistics(*w);
        settle();
        EXPECT_GE(recorder.countFor(control<QLabel>(w.get(), "PTempo")), 1);
        EXPECT_GE(recorder.countFor(control<BarGauge>(w.get(), "Gseg")), 1);
        EXPECT_EQ(recorder.countFor(control<QLabel>(w.get(), "pVel")) > 0,
                  control<QLabel>(w.get(), "pVel")->text() != speed);
        EXPECT_EQ(recorder.countFor(control<QLabel>(w.get(), "lblAcertos")), 0);
        EXPECT_EQ(recorder.countFor(control<BoxGauge>(w.get(), "gAcertos")), 0);
        EXPECT_EQ(recorder.countFor(control<QFrame>(w.get(), "pLicao")), 0);
        // The clock, the speed and the seconds gauge paint every pixel of their own:
        // nothing beneath them is painted again.
        EXPECT_EQ(recorder.countFor(w.get()), 0);
        EXPECT_EQ(recorder.countFor(control<QFrame>(w.get(), "Panel3")), 0);
    }
    {
        // A right key raises the accuracy: its gauge is painted, nothing beneath it.
        QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("d"));
        QApplication::sendEvent(control<KeyBox>(w.get(), "txtLetra"), &key);
        settle();
        const int before = control<BoxGauge>(w.get(), "gAcertos")->progress();
        PaintRecorder recorder;
        MainWindowAccess::UpdateStatistics(*w);
        settle();
        ASSERT_NE(control<BoxGauge>(w.get(), "gAcertos")->progress(), before);
        EXPECT_GE(recorder.countFor(control<BoxGauge>(w.get(), "gAcertos")), 1);
        const QRect gauge(control<BoxGauge>(w.get(), "gAcertos")->mapTo(w.get(), QPoint(0, 0)),
                          control<BoxGauge>(w.get(), "gAcertos")->size());
        for (const PaintRecorder::Paint& p : recorder.paints) {
            if (p.widget != control<BoxGauge>(w.get(), "gAcertos")) {
                EXPECT_FALSE(p.region.intersects(gauge))
                    << p.widget->metaObject()->className() << " painted under the gauge";
            }
        }
    }
}

TEST_F(RepaintTest, TheKeyBoxDoesNotRepaintForItsOwnTextCursor) {
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    control<KeyBox>(w.get(), "txtLetra")->setFocus();
    ASSERT_TRUE(control<KeyBox>(w.get(), "txtLetra")->hasFocus());
    // The wrong key of the set-up flashes on the keyboard picture until its flash is over.
    ASSERT_TRUE(testing_support::waitFor(
        [&] { return control<KeyboardGuide>(w.get(), "Keyboard")->flashedKeys().empty(); }));
    settle();
    PaintRecorder recorder;
    QEventLoop loop;
    // Longer than a whole blink period of the platform's text cursor.
    QTimer::singleShot(1300, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_EQ(recorder.countFor(control<KeyBox>(w.get(), "txtLetra")), 0);
    EXPECT_TRUE(recorder.paints.empty());
}

// Nor does the key box keep a timer for that cursor: focused, or shown with the focus,
// it would wake the program twice a second for nothing. Its keys still reach the lesson.
TEST_F(RepaintTest, TheKeyBoxKeepsNoTimerForItsTextCursor) {
    const auto timers = [&] {
        auto* dispatcher = QAbstractEventDispatcher::instance();
        qsizetype n = dispatcher->registeredTimers(control<KeyBox>(w.get(), "txtLetra")).size();
        for (QObject* child : control<KeyBox>(w.get(), "txtLetra")->children()) {
            n += dispatcher->registeredTimers(child).size();
        }
        return n;
    };
    ASSERT_GT(QGuiApplication::styleHints()->cursorFlashTime(), 0);
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    control<KeyBox>(w.get(), "txtLetra")->setFocus();
    ASSERT_TRUE(control<KeyBox>(w.get(), "txtLetra")->hasFocus());
    EXPECT_EQ(timers(), 0);
    control<KeyBox>(w.get(), "txtLetra")->hide();
    control<KeyBox>(w.get(), "txtLetra")->show();
    control<KeyBox>(w.get(), "txtLetra")->setFocus();
    ASSERT_TRUE(control<KeyBox>(w.get(), "txtLetra")->hasFocus());
    EXPECT_EQ(timers(), 0);
    const int typed = w->values().CorrectKeys + w->values().WrongKeys;
    QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("d"));
    QApplication::sendEvent(control<KeyBox>(w.get(), "txtLetra"), &key);
    EXPECT_EQ(w->values().CorrectKeys + w->values().WrongKeys, typed + 1);
    EXPECT_EQ(timers(), 0);
}

} // namespace
