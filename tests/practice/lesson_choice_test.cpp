// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/main_window.h"
#include "data/errors.h"
#include "practice/lesson_dialog.h"
#include "practice/lesson_road.h"
#include "practice/practice_values.h"
#include "support/child_text.h"
#include "support/controls.h"
#include "support/data_dir.h"
#include "support/main_window_access.h"
#include "support/modal.h"
#include "support/records.h"
#include "toolkit/box_gauge.h"
#include "toolkit/key_box.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace dacilo;
using testing_support::answerNextBox;
using testing_support::control;
using testing_support::labelText;
using testing_support::lessonLine;
using testing_support::MainWindowAccess;
using testing_support::readRecords;
using testing_support::SeenBox;
using testing_support::TempDataDir;
using testing_support::writeRecords;

namespace {

// Drives the lesson dialog through a real main window and checks which lessons it offers or
// refuses, and what a load leaves in the window, its values and the record files. A test writes
// records into a temporary directory, names the current student with open(), queues an answer for
// the next dialog and then calls SelectLesson, which returns after the dialog has closed. The
// answer has to be queued first, because the test cannot act on the dialog from outside while that
// call is running. The checks inside the dialog therefore live in lambdas, and those on the result
// follow the call. The later tests damage the files to show how far a load gets before it fails.
TStudentRec student(std::int16_t id, const char* name, const char* password, std::int16_t maxLesson,
                    std::int16_t level) {
    return testing_support::studentRecord(id, name, password, maxLesson, level);
}

// The installation's 48 lessons; the practice account and one student who may take
// lessons 1 to 3.
class LessonChoiceTest : public ::testing::Test {
protected:
    // Declared before the window, so it is destroyed after it: the files outlast the object that
    // reads them.
    TempDataDir dir;
    std::unique_ptr<TForm1> w;

    void SetUp() override {
        // The position in this list is the StudentIndex that open() sets: row 0 is LIVRE, row 1 is
        // ANA with lesson 3 as her highest. The file is written before the window is built, so the
        // window cannot meet other students.
        writeRecords<TStudentRec>(dir.path(), StudentsFileName,
                                  {student(0, "LIVRE", "", 1, 0), student(1, "ANA", "SEG1", 3, 1)});
        w = std::make_unique<TForm1>(TForm1::StartOptions{false});
    }
    // The window lives on until the fixture is destroyed, so both timers are stopped here to keep
    // them from firing in between.
    void TearDown() override {
        control<QTimer>(w.get(), "Timer1")->stop();
        control<QTimer>(w.get(), "Timer2")->stop();
    }

    // Puts a student in place without the login dialog. The level goes into the values only, not
    // into the record, so a test can pass one that differs from the stored level, as the test with
    // level 7 does.
    void open(std::int16_t index, const char* name, std::int16_t level) {
        w->values().StudentIndex = index;
        w->values().CurrentStudentName = QString::fromLatin1(name);
        w->values().CurrentLevel = level;
    }

    // Sets the spin edit as a user would and returns what the refusal box said.
    static QString refusalFor(TForm4* d, int value) {
        SeenBox seen;
        // Queued before the value changes, because the box may open inside setValue and hold that
        // call until someone answers it.
        answerNextBox(QStringLiteral("&OK"), &seen);
        control<QSpinBox>(d, "SpinLicao")->setValue(value);
        // The wait has a limit, so a box that never comes gives a null string and a failed
        // comparison instead of a hanging test.
        testing_support::waitFor([&] { return seen.seen; }, 15000);
        return seen.seen ? seen.title + QStringLiteral(": ") + seen.text : QString();
    }
};

TEST_F(LessonChoiceTest, AnEnrolledStudentIsOfferedHisLessonsAndRefusedTheOthers) {
    open(1, "ANA", 1);
    bool shown = false;
    road::chooseInNextLessonDialog(0, [&](TForm4* d) {
        QSpinBox* const spin = control<QSpinBox>(d, "SpinLicao");
        // Checked after the call: without it, a dialog that never opened would skip all these
        // expectations and the omission would go unnoticed.
        shown = true;
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Licoes"));
        EXPECT_EQ(labelText(d, "lblMax"), QStringLiteral("Licao permitida até: 3"));
        EXPECT_EQ(labelText(d, "lblTotal"), QStringLiteral("Total de licões :48"));
        EXPECT_EQ(spin->value(), 3);
        EXPECT_EQ(spin->minimum(), 1);
        EXPECT_EQ(spin->maximum(), 100);
        // The values sit on the edges: 4 is the first above ANA's limit of 3, 48 the last lesson
        // there is, and 49 the first past the end, where the message changes. The spin edit's
        // maximum of 100 is what lets 49 and 100 be entered at all.
        const struct {
            int value;
            const char* box;
        } refusals[] = {{4, "Acesso negado !!!"},
                        {20, "Acesso negado !!!"},
                        {48, "Acesso negado !!!"},
                        {49, "Fim das licoes  !!!"},
                        {100, "Fim das licoes  !!!"}};
        for (const auto& r : refusals) {
            SCOPED_TRACE(r.value);
            EXPECT_EQ(refusalFor(d, r.value),
                      QStringLiteral("Information: ") + QString::fromLatin1(r.box));
            // A refused value is replaced by the limit, so each round starts from 3 again.
            EXPECT_EQ(spin->value(), 3);
        }
        // Lessons within the limit need no box.
        spin->setValue(1);
        spin->setValue(2);
        // The dialog itself is still the active modal window, so no refusal box stands over it.
        EXPECT_EQ(QApplication::activeModalWidget(), d);
        EXPECT_EQ(spin->value(), 2);
    });
    MainWindowAccess::SelectLesson(*w);
    EXPECT_TRUE(shown);
    const PracticeValues& v = w->values();
    EXPECT_EQ(v.TotalLessons, 48);
    EXPECT_EQ(v.AllowedLesson, 3);
    // The lambda left the spin edit at 2, and the 0 passed to the helper keeps that value when OK
    // is pressed.
    EXPECT_EQ(v.CurrentLesson, 2);
    EXPECT_EQ(control<QLabel>(w.get(), "P_licao")->text(), QStringLiteral("Lição: 2"));
    // Lesson numbers start at 1 and records at 0, so lesson 2 is element 1. The same shift applies
    // to the seven lines below.
    const TLessonRec lesson2 = readRecords<TLessonRec>(dir.path(), LessonsFileName)[1];
    for (int k = 1; k <= 7; ++k) {
        EXPECT_EQ(lessonLine(w.get(), k)->text(), lesson2.Lines[k - 1]);
    }
    // The line to be typed ends in a carriage return, the character that stands for Enter in
    // typeKey.
    EXPECT_EQ(v.CurrentLine, lesson2.Lines[0] + QChar(13));
    EXPECT_FALSE(w->lessonsFile().isOpen());
    EXPECT_FALSE(w->studentsFile().isOpen());
}

// ANA had lesson 40 when the teacher imported three lessons: she is offered the third, her
// record keeps lesson 40, and longer lessons give it back.
TEST_F(LessonChoiceTest, AStudentPastTheLastLessonIsOfferedTheLastOneAndKeepsHerOwn) {
    auto students = readRecords<TStudentRec>(dir.path(), StudentsFileName);
    students[1].MaxLesson = 40;
    writeRecords<TStudentRec>(dir.path(), StudentsFileName, students);
    // Taken after the test's own write, so the comparison further down detects any change the
    // window makes to the file.
    const QByteArray storedStudents = testing_support::fileBytes(dir.file(StudentsFileName));
    const auto allLessons = readRecords<TLessonRec>(dir.path(), LessonsFileName);
    // Only the first three records remain. The offer is the smaller of the student's lesson and
    // the total: 40 against 3 gives 3.
    writeRecords<TLessonRec>(dir.path(), LessonsFileName,
                             std::vector<TLessonRec>(allLessons.begin(), allLessons.begin() + 3));
    open(1, "ANA", 1);
    road::chooseInNextLessonDialog(0, [&](TForm4* d) {
        EXPECT_EQ(labelText(d, "lblMax"), QStringLiteral("Licao permitida até: 3"));
        EXPECT_EQ(labelText(d, "lblTotal"), QStringLiteral("Total de licões :3"));
        EXPECT_EQ(control<QSpinBox>(d, "SpinLicao")->value(), 3);
    });
    ASSERT_NO_THROW(MainWindowAccess::SelectLesson(*w));
    EXPECT_EQ(w->values().CurrentLesson, 3);
    EXPECT_EQ(lessonLine(w.get(), 1)->text(), allLessons[2].Lines[0]);
    EXPECT_EQ(testing_support::fileBytes(dir.file(StudentsFileName)), storedStudents);

    // With 48 lessons back, the same rule gives 40, in the same window and without a restart.
    writeRecords<TLessonRec>(dir.path(), LessonsFileName, allLessons);
    int offered = 0;
    road::chooseInNextLessonDialog(
        0, [&](TForm4* d) { offered = control<QSpinBox>(d, "SpinLicao")->value(); });
    MainWindowAccess::SelectLesson(*w);
    EXPECT_EQ(offered, 40);
}

// The record of LIVRE holds 1 as its highest lesson, yet the limit is 48: for this account the
// total counts, not the record. So 49 meets the end-of-lessons message and 47 is accepted.
TEST_F(LessonChoiceTest, ThePracticeAccountMayTakeEveryLesson) {
    open(0, "LIVRE", 0);
    road::chooseInNextLessonDialog(0, [&](TForm4* d) {
        QSpinBox* const spin = control<QSpinBox>(d, "SpinLicao");
        EXPECT_EQ(labelText(d, "lblMax"), QStringLiteral("Licao permitida até: 48"));
        EXPECT_EQ(spin->value(), 48);
        EXPECT_EQ(refusalFor(d, 49), QStringLiteral("Information: Fim das licoes  !!!"));
        EXPECT_EQ(spin->value(), 48);
        spin->setValue(47);
        EXPECT_EQ(spin->value(), 47);
    });
    MainWindowAccess::SelectLesson(*w);
    EXPECT_EQ(w->values().AllowedLesson, 48);
    EXPECT_EQ(w->values().CurrentLesson, 47);
}

TEST_F(LessonChoiceTest, TheLimitIsReadAgainAtEveryOpening) {
    open(1, "ANA", 1);
    // A first opening with the old limit of 3, so that a value kept from it would show up as a
    // wrong offer in the second.
    road::chooseInNextLessonDialog(0);
    MainWindowAccess::SelectLesson(*w);
    auto students = readRecords<TStudentRec>(dir.path(), StudentsFileName);
    students[1].MaxLesson = 5;
    writeRecords<TStudentRec>(dir.path(), StudentsFileName, students);
    int offered = 0;
    road::chooseInNextLessonDialog(
        0, [&](TForm4* d) { offered = control<QSpinBox>(d, "SpinLicao")->value(); });
    MainWindowAccess::SelectLesson(*w);
    EXPECT_EQ(offered, 5);
    EXPECT_EQ(w->values().CurrentLesson, 5);
}

// Each case empties the spin edit, types its keys and presses Return. Letters, a 0 below the
// minimum of 1 and an empty field all fall back to the offered lesson 3.
TEST_F(LessonChoiceTest, WhateverIsTypedTheDialogClosesWithALessonTheStudentMayTake) {
    open(1, "ANA", 1);
    struct Typing {
        const char* name;
        QString keys;
        int expected;
    };
    const Typing cases[] = {
        {"letters", QStringLiteral("abc"), 3},
        {"zero", QStringLiteral("0"), 3},
        {"nothing", QString(), 3},
        {"a lesson within the limit", QStringLiteral("2"), 2},
    };
    for (const Typing& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::onNextDialog<TForm4>([&](TForm4* d) {
            QSpinBox* const spin = control<QSpinBox>(d, "SpinLicao");
            spin->setFocus();
            spin->selectAll();
            // Clears the offered 3 first; otherwise the typed keys could join it instead of
            // standing alone.
            QTest::keyClick(spin, Qt::Key_Delete);
            QTest::keyClicks(spin, c.keys);
            QTest::keyClick(spin, Qt::Key_Return);
        });
        // Every round opens a new dialog, which starts from the student's limit and not from the
        // lesson chosen before.
        MainWindowAccess::SelectLesson(*w);
        EXPECT_EQ(w->values().CurrentLesson, c.expected);
    }
    // Typing a number above the limit, digit by digit, is refused at the first digit.
    testing_support::onNextDialog<TForm4>([&](TForm4* d) {
        QSpinBox* const spin = control<QSpinBox>(d, "SpinLicao");
        // With the 3 selected, the typed 7 replaces it and does not form a two-digit number.
        spin->selectAll();
        SeenBox seen;
        answerNextBox(QStringLiteral("&OK"), &seen);
        QTest::keyClicks(spin, QStringLiteral("7"));
        EXPECT_EQ(seen.text, QStringLiteral("Acesso negado !!!"));
        // Checked before Return, so it is the refusal that restores 3 and not the closing of the
        // dialog.
        EXPECT_EQ(spin->value(), 3);
        QTest::keyClick(spin, Qt::Key_Return);
    });
    MainWindowAccess::SelectLesson(*w);
    EXPECT_EQ(w->values().CurrentLesson, 3);
}

TEST_F(LessonChoiceTest, OnlyOkClosesTheDialog) {
    open(1, "ANA", 1);
    bool stillOpen = false;
    testing_support::onNextDialog<TForm4>([&](TForm4* d) {
        EXPECT_FALSE(d->windowFlags() & Qt::WindowCloseButtonHint);
        EXPECT_FALSE(d->windowFlags() & Qt::WindowSystemMenuHint);
        // Three ways out are tried in turn: the Escape key, closing the window and rejecting the
        // dialog. The visibility is read before OK is clicked, since the click does close it.
        QTest::keyClick(d, Qt::Key_Escape);
        d->close();
        d->reject();
        stillOpen = d->isVisible();
        control<QPushButton>(d, "BitBtn1")->click();
    });
    MainWindowAccess::SelectLesson(*w);
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(w->values().CurrentLesson, 3);
}

TEST_F(LessonChoiceTest, ALoadedLessonShowsTheRequirementsAndResetsTheFigures) {
    open(1, "ANA", 1);
    // Every figure gets a value different from its reset state, so that a reset which skips one is
    // noticed.
    control<QLabel>(w.get(), "pVel")->setText(QStringLiteral("123"));
    control<QLabel>(w.get(), "PTempo")->setText(QStringLiteral("04:05"));
    control<QLabel>(w.get(), "lblAcertos")->setText(QStringLiteral("50.00%"));
    control<BoxGauge>(w.get(), "gAcertos")->setProgress(50);
    control<BarGauge>(w.get(), "Gseg")->setValue(5);
    w->values().CorrectKeys = 9;
    w->values().WrongKeys = 4;
    w->values().CurrentSpeed = 70;
    w->values().ElapsedMinutes = 4;
    w->values().ElapsedSeconds = 5;
    w->values().NeedsLesson = true;
    road::chooseInNextLessonDialog(1);
    MainWindowAccess::SelectLesson(*w);
    const PracticeValues& v = w->values();
    // These requirements come from the record of level 1, the level given to open().
    EXPECT_EQ(control<QLabel>(w.get(), "Exi_Vel")->text(), QStringLiteral("100 teclas/min"));
    EXPECT_EQ(control<QLabel>(w.get(), "Exi_Pre")->text(), QStringLiteral("88%"));
    EXPECT_EQ(control<QLabel>(w.get(), "PNivel")->text(), QStringLiteral("BASICO"));
    EXPECT_EQ(v.RequiredSpeed, 100);
    EXPECT_EQ(v.RequiredPrecision, 88);
    EXPECT_EQ(control<QLabel>(w.get(), "pVel")->text(), QStringLiteral("000"));
    EXPECT_EQ(control<QLabel>(w.get(), "PTempo")->text(), QStringLiteral("0:00"));
    EXPECT_EQ(control<QLabel>(w.get(), "lblAcertos")->text(), QStringLiteral("0%"));
    EXPECT_EQ(control<BoxGauge>(w.get(), "gAcertos")->progress(), 0);
    EXPECT_EQ(control<BarGauge>(w.get(), "Gseg")->value(), 0);
    // One sum covers five counters. Before the load they held 9 + 4 + 70 + 4 + 5 = 92, so one left
    // as it was would make the sum differ from 0.
    EXPECT_EQ(v.CorrectKeys + v.WrongKeys + v.CurrentSpeed + v.ElapsedMinutes + v.ElapsedSeconds,
              0);
    EXPECT_FALSE(v.NeedsLesson);
    EXPECT_EQ(v.LineNo, 1);
    EXPECT_EQ(v.LinePos, 1);
    EXPECT_FALSE(w->levelsFile().isOpen());
}

TEST_F(LessonChoiceTest, AnEmptyLessonsFileEndsTheStartCommandBeforeTheDialog) {
    writeRecords<TLessonRec>(dir.path(), LessonsFileName, {});
    open(1, "ANA", 1);
    w->values().NeedsLesson = true;
    // Brings the window to its idle state, as startTypingLesson does before it clicks the same
    // button.
    MainWindowAccess::StopTypingState(*w);
    SeenBox seen;
    // The caption has no ampersand here, unlike the "&OK" of the refusal boxes.
    answerNextBox(QStringLiteral("OK"), &seen);
    {
        // The guard lives for this block only, so it spans the click and the events that follow
        // it.
        const testing_support::NoModal<TForm4> noLessonDialog;
        control<QPushButton>(w.get(), "bIniciar")->click();
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(seen.title, QStringLiteral("Dacilo2"));
    // Through the button the read error ends up in a message box. The next two tests call
    // SelectLesson directly and get the IoError itself.
    EXPECT_EQ(seen.text, QStringLiteral("Read beyond end of file."));
    // No lesson was loaded, so the window still asks for one, and the checks below show that
    // typing has not started.
    EXPECT_TRUE(w->values().NeedsLesson);
    EXPECT_FALSE(control<QTimer>(w.get(), "Timer1")->isActive());
    EXPECT_FALSE(control<KeyBox>(w.get(), "txtLetra")->isEnabled());
    EXPECT_TRUE(control<QPushButton>(w.get(), "bIniciar")->isEnabled());
    EXPECT_FALSE(w->lessonsFile().isOpen());
}

TEST_F(LessonChoiceTest, AChosenLessonWithoutARecordEndsTheLoadAfterTheLessonIsNamed) {
    // The last record says there are 5 lessons, but only 3 records exist.
    auto lessons = readRecords<TLessonRec>(dir.path(), LessonsFileName);
    lessons.resize(3);
    // The total comes from the number in the last record, not from the count of records. Lesson 5
    // thus passes the dialog, while its record would be the fifth of three.
    lessons[2].Number = 5;
    writeRecords<TLessonRec>(dir.path(), LessonsFileName, lessons);
    // ANA's limit of 3 would have the dialog refuse lesson 5, so the practice account is used.
    open(0, "LIVRE", 0);
    lessonLine(w.get(), 1)->setText(QStringLiteral("before"));
    w->values().NeedsLesson = true;
    road::chooseInNextLessonDialog(5);
    try {
        MainWindowAccess::SelectLesson(*w);
        // Reached only when nothing was thrown; without it a load that wrongly succeeds would go
        // unreported here.
        ADD_FAILURE() << "no error";
    } catch (const IoError& e) {
        EXPECT_EQ(e.code(), IoError::ReadBeyondEnd);
    }
    // The number and its label are set before the record is read, so they already show 5, while
    // the old line text and NeedsLesson are untouched.
    EXPECT_EQ(w->values().CurrentLesson, 5);
    EXPECT_EQ(control<QLabel>(w.get(), "P_licao")->text(), QStringLiteral("Lição: 5"));
    EXPECT_EQ(lessonLine(w.get(), 1)->text(), QStringLiteral("before"));
    EXPECT_TRUE(w->values().NeedsLesson);
    EXPECT_FALSE(w->lessonsFile().isOpen());
    EXPECT_FALSE(w->studentsFile().isOpen());
}

TEST_F(LessonChoiceTest, ALevelWithoutARecordKeepsTheRequirementsAndSkipsTheReset) {
    // Level 7 has no record, so the read of the levels file fails after the lesson has been
    // loaded.
    open(1, "ANA", 7);
    control<QLabel>(w.get(), "Exi_Vel")->setText(QStringLiteral("old"));
    control<QLabel>(w.get(), "PNivel")->setText(QStringLiteral("BASICO"));
    control<QLabel>(w.get(), "pVel")->setText(QStringLiteral("123"));
    // An arbitrary marker: finding 11 again shows that nothing was written over it.
    w->values().RequiredSpeed = 11;
    w->values().NeedsLesson = true;
    road::chooseInNextLessonDialog(2);
    EXPECT_THROW(MainWindowAccess::SelectLesson(*w), IoError);
    // The lesson itself is loaded and shown...
    EXPECT_FALSE(w->values().NeedsLesson);
    const TLessonRec lesson2 = readRecords<TLessonRec>(dir.path(), LessonsFileName)[1];
    EXPECT_EQ(lessonLine(w.get(), 1)->text(), lesson2.Lines[0]);
    // ...but the requirements and the figures stay as they were.
    EXPECT_EQ(control<QLabel>(w.get(), "Exi_Vel")->text(), QStringLiteral("old"));
    EXPECT_EQ(control<QLabel>(w.get(), "PNivel")->text(), QStringLiteral("BASICO"));
    EXPECT_EQ(w->values().RequiredSpeed, 11);
    // The figures are reset after the requirements are read, so the error leaves 123 standing.
    EXPECT_EQ(control<QLabel>(w.get(), "pVel")->text(), QStringLiteral("123"));
    // The file is closed even though the read ended in an exception.
    EXPECT_FALSE(w->levelsFile().isOpen());
}

} // namespace
