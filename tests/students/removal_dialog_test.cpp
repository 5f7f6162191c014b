// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/main_window.h"
#include "data/record_file.h"
#include "practice/practice_values.h"
#include "students/removal_dialog.h"
#include "support/controls.h"
#include "support/data_dir.h"
#include "support/main_window_access.h"
#include "support/modal.h"
#include "toolkit/box_gauge.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest/QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace dacilo;
using testing_support::answerNextBox;
using testing_support::control;
using testing_support::fileBytes;
using testing_support::MainWindowAccess;
using testing_support::NoModal;
using testing_support::readRecords;
using testing_support::SeenBox;
using testing_support::TempDataDir;
using testing_support::writeRecords;

// Drives the student removal dialog through its real widgets, first on its own and then from the
// main window's menu, and checks both what it shows and what it leaves in the record files. The
// fixtures write small record files into a temporary data directory before the dialog or window is
// built. Message boxes open inside a click or while the dialog is being shown, so the answers have
// to be set up before the call that leads to them. The access struct lets a test call the
// activation handler directly, without depending on the window system.
template <> struct testing_support::WindowAccess<TForm8> {
    static void FormActivate(TForm8& d) { d.FormActivate(); }
};

namespace {

// Callers pass the record's position as id, with LIVRE at 0, because the tests rely on Id and
// position being equal before and after a removal.
TStudentRec student(int id, const QString& name, int maxLesson = 1) {
    TStudentRec s;
    s.Id = std::int16_t(id);
    s.Name = name;
    s.MaxLesson = std::int16_t(maxLesson);
    s.Created = QStringLiteral("1/2/26");
    s.LevelName = QStringLiteral("INICIANTE");
    return s;
}

TResultRec result(const QString& name, int lesson) {
    TResultRec r;
    r.StudentName = name;
    r.Lesson = std::int16_t(lesson);
    r.Verdict = QStringLiteral("Aprovado");
    return r;
}

// Answers the message boxes that follow each other, one button each, in order.
void answerBoxes(std::vector<std::pair<QString, SeenBox*>> answers) {
    // Ends the recursion: after the last answer no further handler is set up.
    if (answers.empty()) {
        return;
    }
    // The binding copies the pair, so button and seen stay valid when the front element is erased
    // on the next line.
    const auto [button, seen] = answers.front();
    answers.erase(answers.begin());
    // The rest of the answers travel by value in the closure, since this function returns before
    // any box opens. The SeenBox pointers are only borrowed and must outlive the boxes.
    testing_support::onNextModal([button, seen, answers](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        // A modal widget that is not a message box uses up no answer and records nothing.
        if (!box) {
            return false;
        }
        seen->title = box->windowTitle();
        seen->text = box->text();
        seen->seen = true;
        // Sets up the next answer before the click, because the click lets the dialog's code run
        // on towards its next box.
        answerBoxes(answers);
        // The texts are compared exactly, mnemonic included: "&OK" does not match a button
        // labelled "OK".
        for (QAbstractButton* b : box->buttons()) {
            if (b->text() == button) {
                b->click();
                return true;
            }
        }
        // With no matching button the recorded text is spoilt, so a later comparison fails and
        // names the button, and the box is rejected so that the test does not hang in it.
        seen->text += QStringLiteral(" [no button ") + button + QStringLiteral("]");
        box->reject();
        return true;
    });
}

// The dialog becomes the active window again, as when one of its boxes closes.
void activateAgain(TForm8& d) {
    d.activateWindow();
    QCoreApplication::processEvents();
    // Also where the window system does not hand the activation back at once.
    QEvent activation(QEvent::WindowActivate);
    // sendEvent delivers at once, so the dialog has handled the activation when this returns. It
    // may be the second one if the window system was quick, so callers must expect one or more.
    QCoreApplication::sendEvent(&d, &activation);
}

// Names come in item order, so comparing the list checks the order as well as the content.
QStringList listed(const TForm8& d) {
    QStringList names;
    const QComboBox* const cb1 = control<QComboBox>(&d, "cb1");
    for (int i = 0; i < cb1->count(); ++i) {
        names << cb1->itemText(i);
    }
    return names;
}

// Three students stand behind LIVRE, and ANA has two of the three results, one on each side of
// BETO's. Removing her therefore has to drop records that are not adjacent.
class RemovalDialog : public ::testing::Test {
protected:
    TempDataDir dir;

    void SetUp() override {
        writeRecords(dir.path(), StudentsFileName,
                     std::vector<TStudentRec>{student(0, "LIVRE"), student(1, "ANA"),
                                              student(2, "BETO"), student(3, "CARLA")});
        writeRecords(
            dir.path(), ResultsFileName,
            std::vector<TResultRec>{result("ANA", 1), result("BETO", 1), result("ANA", 2)});
    }
    // Whole files are compared where nothing may change, which also catches differences that
    // decoded fields would not show.
    QByteArray bytes(const char* name) const {
        return fileBytes(dir.file(QString::fromLatin1(name)));
    }
    // An empty activeName stands for no opened student. The wait uses EXPECT because the fatal
    // ASSERT forms work only in functions returning void.
    std::unique_ptr<TForm8> shown(const QString& activeName) {
        auto d = std::make_unique<TForm8>(dir.path(), activeName);
        d->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(d.get()));
        return d;
    }
};

} // namespace

TEST_F(RemovalDialog, ListsRecordsOneAndUpOncePerShowing) {
    auto d = shown(QString());
    EXPECT_EQ(d->windowTitle(), "Remover");
    EXPECT_EQ(listed(*d), (QStringList{"ANA", "BETO", "CARLA"}));
    EXPECT_EQ(control<QComboBox>(d.get(), "cb1")->currentIndex(), -1);
    EXPECT_FALSE(control<QFrame>(d.get(), "Panel1")->isVisible());
    EXPECT_EQ(control<QLabel>(d.get(), "Label3D1")->text(), "Removendo  aluno... Aguarde...");
    // A single, fixed border.
    EXPECT_EQ(d->minimumSize(), d->maximumSize());
    // Equal minimum and maximum sizes make Qt clamp the resize, so asking for 150 by 80 more
    // changes nothing.
    const QSize fixed = d->size();
    d->resize(fixed + QSize(150, 80));
    EXPECT_EQ(d->size(), fixed);

    // Picking an item reads the name of record index + 1.
    control<QComboBox>(d.get(), "cb1")->setCurrentIndex(1);
    // Index 1 leads to record 2, BETO, because record 0, LIVRE, is left out of the list.
    EXPECT_EQ(d->selectedName(), "BETO");

    // Activated again, after one of its own boxes: the list is not filled again, and
    // the pick stays.
    testing_support::WindowAccess<TForm8>::FormActivate(*d);
    activateAgain(*d);
    EXPECT_EQ(listed(*d), (QStringList{"ANA", "BETO", "CARLA"}));
    EXPECT_EQ(control<QComboBox>(d.get(), "cb1")->currentIndex(), 1);

    // A new showing may fill the list again, but it must hold three names, not six.
    d->hide();
    d->show();
    EXPECT_EQ(listed(*d), (QStringList{"ANA", "BETO", "CARLA"}));
}

TEST_F(RemovalDialog, NothingToRemoveWithOnlyThePracticeAccount) {
    // Replaces the fixture's file before the dialog is shown, since the list is filled on showing.
    writeRecords(dir.path(), StudentsFileName, std::vector<TStudentRec>{student(0, "LIVRE")});
    const QByteArray students = bytes(StudentsFileName);
    auto d = shown(QString());
    EXPECT_EQ(control<QComboBox>(d.get(), "cb1")->count(), 0);

    {
        const NoModal<> noBox;
        control<QPushButton>(d.get(), "BitBtn1")->click();
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(bytes(StudentsFileName), students);
    // The copy is the first file a removal writes, so its absence shows that none was started.
    EXPECT_FALSE(QFile::exists(dir.file(QString::fromLatin1(StudentsCopyFileName))));
}

TEST_F(RemovalDialog, AMissingStudentsFileIsReportedOnce) {
    QFile::remove(dir.file(QString::fromLatin1(StudentsFileName)));
    SeenBox first;
    // Has to come before shown(): the box opens while the dialog is being shown.
    answerNextBox(QStringLiteral("OK"), &first);
    auto d = shown(QString());
    EXPECT_EQ(first.title, "Dacilo2");
    EXPECT_EQ(first.text, "File not found.");

    // The dialog becomes active again when the box closes; that does not ask again.
    {
        const NoModal<> noSecondBox;
        activateAgain(*d);
    }
    EXPECT_EQ(control<QComboBox>(d.get(), "cb1")->count(), 0);
}

TEST_F(RemovalDialog, TheOpenedStudentIsRefusedAndNoLeavesAllAsItWas) {
    const QByteArray students = bytes(StudentsFileName);
    const QByteArray results = bytes(ResultsFileName);
    auto d = shown(QStringLiteral("BETO"));

    // Index 1 is BETO, the name handed over as the opened student, so the refusal comes in place
    // of the question.
    control<QComboBox>(d.get(), "cb1")->setCurrentIndex(1);
    SeenBox refused;
    answerNextBox(QStringLiteral("&OK"), &refused);
    control<QPushButton>(d.get(), "BitBtn1")->click();
    EXPECT_EQ(refused.title, "Information");
    EXPECT_EQ(refused.text, "Este nome está ativo !! Não é possível remover no momento!");

    // ANA is not the opened student, so this click gets as far as the question, which is answered
    // with No.
    control<QComboBox>(d.get(), "cb1")->setCurrentIndex(0);
    SeenBox asked;
    answerNextBox(QStringLiteral("&No"), &asked);
    control<QPushButton>(d.get(), "BitBtn1")->click();
    EXPECT_EQ(asked.title, "Confirm");
    EXPECT_EQ(asked.text, "Remover aluno ANA?");

    EXPECT_EQ(bytes(StudentsFileName), students);
    EXPECT_EQ(bytes(ResultsFileName), results);
    EXPECT_FALSE(d->removalRan());
    EXPECT_EQ(listed(*d), (QStringList{"ANA", "BETO", "CARLA"}));
}

TEST_F(RemovalDialog, YesRemovesWithTheGaugeAndFillsTheListAgain) {
    const QByteArray ranking = bytes(RankingFileName);
    auto d = shown(QStringLiteral("CARLA"));
    std::vector<int> gauge;
    bool panelShown = true;
    const QFrame* const panel1 = control<QFrame>(d.get(), "Panel1");
    QObject::connect(control<QProgressBar>(d.get(), "Gauge1"), &QProgressBar::valueChanged, d.get(),
                     [&](int v) {
                         gauge.push_back(v);
                         // Once one value arrives while the panel is hidden, the flag stays false.
                         panelShown = panelShown && panel1->isVisible();
                     });

    control<QComboBox>(d.get(), "cb1")->setCurrentIndex(0);
    SeenBox asked, done;
    // Both boxes appear within the single click() below, so both answers are queued first.
    answerBoxes({{QStringLiteral("&Yes"), &asked}, {QStringLiteral("&OK"), &done}});
    control<QPushButton>(d.get(), "BitBtn1")->click();

    EXPECT_EQ(asked.text, "Remover aluno ANA?");
    EXPECT_EQ(done.title, "Information");
    EXPECT_EQ(done.text, "O nome do aluno e todos os seus dados foram apagados!!");
    ASSERT_FALSE(gauge.empty());
    EXPECT_TRUE(panelShown);
    EXPECT_EQ(gauge.back(), 100);
    // These are the ends of the first three passes. Four students give 3, 6, 10; three kept ones
    // 15, 20; three results 40, 60. The single kept result does not move the gauge, which then
    // goes to 100.
    for (int end : {10, 20, 60}) {
        EXPECT_NE(std::find(gauge.begin(), gauge.end(), end), gauge.end()) << end;
    }
    EXPECT_TRUE(std::is_sorted(gauge.begin(), gauge.end()));
    EXPECT_FALSE(control<QFrame>(d.get(), "Panel1")->isVisible());
    EXPECT_TRUE(d->removalRan());

    EXPECT_EQ(listed(*d), (QStringList{"BETO", "CARLA"}));
    EXPECT_EQ(control<QComboBox>(d.get(), "cb1")->currentIndex(), -1);
    const auto students = readRecords<TStudentRec>(dir.path(), StudentsFileName);
    // ASSERT stops the test here, because the lines below index into the vector.
    ASSERT_EQ(students.size(), 3u);
    EXPECT_EQ(students[1].Name, "BETO");
    // Id follows the new position: BETO goes from 2 to 1 and CARLA from 3 to 2.
    EXPECT_EQ(students[1].Id, 1);
    EXPECT_EQ(students[2].Id, 2);
    const auto results = readRecords<TResultRec>(dir.path(), ResultsFileName);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].StudentName, "BETO");
    EXPECT_EQ(bytes(RankingFileName), ranking);

    // With nothing picked after the refill, the button does nothing.
    const NoModal<> noBox;
    control<QPushButton>(d.get(), "BitBtn1")->click();
    QCoreApplication::processEvents();
}

TEST_F(RemovalDialog, AFailureShowsTheErrorBoxAndTheDialogGoesOn) {
    const QByteArray students = bytes(StudentsFileName);
    const QString copy = dir.file(QString::fromLatin1(StudentsCopyFileName));
    // Writing to /dev/full fails as on a full disk. With the copy's name linked to it, the removal
    // fails in its first pass, before the live files change.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/full"), copy));
    auto d = shown(QString());

    control<QComboBox>(d.get(), "cb1")->setCurrentIndex(0);
    SeenBox asked, failed;
    // The error box is answered with "OK", the dialog's own information box with "&OK".
    answerBoxes({{QStringLiteral("&Yes"), &asked}, {QStringLiteral("OK"), &failed}});
    control<QPushButton>(d.get(), "BitBtn1")->click();
    EXPECT_EQ(failed.title, "Dacilo2");
    EXPECT_EQ(failed.text, "Disk full.");
    EXPECT_EQ(bytes(StudentsFileName), students);
    EXPECT_FALSE(control<QFrame>(d.get(), "Panel1")->isVisible());
    EXPECT_EQ(listed(*d), (QStringList{"ANA", "BETO", "CARLA"}));

    // The disk has room again: the same dialog removes the student.
    QFile::remove(copy);
    // Picks ANA again explicitly, so the second attempt does not depend on what the failure left
    // selected.
    control<QComboBox>(d.get(), "cb1")->setCurrentIndex(0);
    SeenBox asked2, done;
    answerBoxes({{QStringLiteral("&Yes"), &asked2}, {QStringLiteral("&OK"), &done}});
    control<QPushButton>(d.get(), "BitBtn1")->click();
    EXPECT_EQ(done.text, "O nome do aluno e todos os seus dados foram apagados!!");
    EXPECT_EQ(listed(*d), (QStringList{"BETO", "CARLA"}));
}

namespace {

// Adds a main window with CARLA opened at record 3 of five, so that students can be removed both
// before and after her.
class RemovalFromMainWindow : public RemovalDialog {
protected:
    // Declared in the derived class, so the window is destroyed before the base's data directory.
    std::unique_ptr<TForm1> w;

    void SetUp() override {
        // The base writes the results file; its students file is then replaced by one whose
        // MaxLesson values all differ, so a mix-up of records shows.
        RemovalDialog::SetUp();
        writeRecords(dir.path(), StudentsFileName,
                     std::vector<TStudentRec>{student(0, "LIVRE"), student(1, "ANA", 3),
                                              student(2, "BETO", 2), student(3, "CARLA", 4),
                                              student(4, "DAVI", 9)});
        // Full points everywhere, so that the lesson below makes no ranking entry.
        std::vector<TRankingRec> ranking(6);
        for (TRankingRec& r : ranking) {
            r.Name = QStringLiteral("X");
            r.Points = 0xFFFF;
        }
        writeRecords(dir.path(), RankingFileName, ranking);
        w = std::make_unique<TForm1>(TForm1::StartOptions{false});
        // Name and index must name the same record: position 3 in the file written above is CARLA.
        w->values().CurrentStudentName = QStringLiteral("CARLA");
        w->values().StudentIndex = 3;
    }

    // Removes the student at list index `item` through the menu item "Remover".
    void removeThroughMenu(int item) {
        SeenBox asked, done;
        // The whole exchange is handed over before trigger(), which runs the dialog. The captured
        // references stay valid because the boxes are answered before this function ends.
        testing_support::onNextDialog<TForm8>([&](TForm8* d) {
            control<QComboBox>(d, "cb1")->setCurrentIndex(item);
            answerBoxes({{QStringLiteral("&Yes"), &asked}, {QStringLiteral("&OK"), &done}});
            control<QPushButton>(d, "BitBtn1")->click();
            // The dialog stays open after a removal, so it is left through its own button.
            control<QPushButton>(d, "Button1")->click();
        });
        control<QAction>(w.get(), "Remover")->trigger();
        EXPECT_EQ(done.text, "O nome do aluno e todos os seus dados foram apagados!!");
    }
};

} // namespace

TEST_F(RemovalFromMainWindow, TheOpenedStudentKeepsHisRecordAndHisPromotion) {
    removeThroughMenu(0); // ANA, before CARLA
    EXPECT_EQ(w->values().CurrentStudentName, "CARLA");
    // ANA's record 1 is gone, so CARLA moves from record 3 to 2 and the index must follow.
    EXPECT_EQ(w->values().StudentIndex, 2);

    // CARLA passes lesson 4: her own record is promoted, not DAVI's now in record 3.
    PracticeValues& v = w->values();
    // Lesson 4 equals CARLA's MaxLesson, so passing it raises hers to 5. Speed 300 against a
    // required 60 and no wrong key among 200 make the pass certain.
    v.CurrentLesson = 4;
    v.TotalLessons = 48;
    v.CurrentSpeed = 300;
    v.CorrectKeys = 200;
    v.WrongKeys = 0;
    v.RequiredSpeed = 60;
    v.RequiredPrecision = 85;
    MainWindowAccess::JudgeLesson(*w);
    EXPECT_EQ(v.CurrentVerdict, "Aprovado");

    const auto students = readRecords<TStudentRec>(dir.path(), StudentsFileName);
    ASSERT_EQ(students.size(), 4u);
    EXPECT_EQ(students[2].Name, "CARLA");
    EXPECT_EQ(students[2].MaxLesson, 5);
    EXPECT_EQ(students[3].Name, "DAVI");
    // With the index left at 3, the promotion would have gone to this record.
    EXPECT_EQ(students[3].MaxLesson, 9);
    EXPECT_EQ(students[1].MaxLesson, 2);
}

TEST_F(RemovalFromMainWindow, AStudentAfterTheOpenedOneLeavesTheIndexAlone) {
    // List index 3 is record 4, behind CARLA's, so her position does not change.
    removeThroughMenu(3); // DAVI
    EXPECT_EQ(w->values().StudentIndex, 3);
    EXPECT_EQ(readRecords<TStudentRec>(dir.path(), StudentsFileName).size(), 4u);
}

TEST_F(RemovalFromMainWindow, WithNoStudentOpenedEveryListedOneCanGo) {
    // Name and index are cleared together; otherwise CARLA would still count as opened and be
    // refused below.
    w->values().CurrentStudentName.clear();
    w->values().StudentIndex = 0;
    removeThroughMenu(2); // CARLA
    // The index stays at 0 although a record was removed: with no student opened there is no
    // position to move.
    EXPECT_EQ(w->values().StudentIndex, 0);
    const auto students = readRecords<TStudentRec>(dir.path(), StudentsFileName);
    ASSERT_EQ(students.size(), 4u);
    EXPECT_EQ(students[3].Name, "DAVI");
    // DAVI moves up from 4 into the place CARLA left.
    EXPECT_EQ(students[3].Id, 3);
}
