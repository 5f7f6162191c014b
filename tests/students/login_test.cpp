// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/main_window.h"
#include "practice/lesson_road.h"
#include "practice/practice_values.h"
#include "students/login_dialog.h"
#include "support/controls.h"
#include "support/data_dir.h"
#include "support/main_window_access.h"
#include "support/modal.h"
#include "support/records.h"
#include "toolkit/key_box.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace dacilo;
using testing_support::answerNextBox;
using testing_support::control;
using testing_support::SeenBox;
using testing_support::TempDataDir;
using testing_support::writeRecords;

namespace {

// Checks the login, first on the dialog alone and then from the main window with a students file.
// For the second part the fixture writes three records and builds the window; a test registers its
// answers to the login and to the lesson dialog or message that follows, and then presses the
// button that opens them. The answers must come first, since the click returns only when those
// dialogs are done. What a login changed is read from the practice values, joined into one text,
// and from the labels and buttons of the main window.
TStudentRec student(std::int16_t id, const char* name, const char* password, std::int16_t maxLesson,
                    std::int16_t level) {
    return testing_support::studentRecord(id, name, password, maxLesson, level);
}

TEST(LoginDialog, TheEntryTakesCapitalsOfTheCodePageUpToSixAndHidesThem) {
    TForm2 d;
    QLabel* const label1 = control<QLabel>(&d, "Label1");
    QLabel* const label2 = control<QLabel>(&d, "Label2");
    QComboBox* const cb1 = control<QComboBox>(&d, "Cb1");
    QLineEdit* const senha = control<QLineEdit>(&d, "t2Senha");
    QPushButton* const ok = control<QPushButton>(&d, "BitBtn1");
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Senha"));
    EXPECT_EQ(label1->text(), QStringLiteral("Selecione o nome:"));
    EXPECT_EQ(label2->text(), QStringLiteral("Entre com a senha:"));
    EXPECT_FALSE(cb1->isEditable());
    EXPECT_FALSE(ok->isEnabled());
    EXPECT_EQ(senha->echoMode(), QLineEdit::Password);
    // The style is asked with the entry passed along, so a style set for this widget alone is
    // taken into account.
    EXPECT_EQ(senha->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, senha),
              '*');
    struct Case {
        const char16_t* typed;
        const char16_t* held;
    };
    // ÿ becomes Ÿ because that capital is in Windows-1252. µ stays small, as its capital is a
    // Greek letter outside the code page, and ß stays because its usual capital form is two
    // letters. ő is refused, and the eight letters are cut to six.
    const Case cases[] = {
        {u"seg1", u"SEG1"}, {u"açaí", u"AÇAÍ"}, {u"abcdefgh", u"ABCDEF"},
        {u"aőb", u"AB"},    {u"µ€ÿ", u"µ€Ÿ"},   {u"ß-x", u"ß-X"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.typed).toStdString());
        // What is already in the entry counts towards the six, so each case starts from an empty
        // one.
        senha->clear();
        road::typeKeys(senha, QString::fromUtf16(c.typed));
        EXPECT_EQ(senha->text(), QString::fromUtf16(c.held));
    }
}

TEST(LoginDialog, OkComesOnlyWithAPickedNameAndTheAnswerBelongsToOneShowing) {
    TForm2 d;
    QComboBox* const cb1 = control<QComboBox>(&d, "Cb1");
    QPushButton* const ok = control<QPushButton>(&d, "BitBtn1");
    QPushButton* const cancel = control<QPushButton>(&d, "BitBtn2");
    cb1->addItems({QStringLiteral("LIVRE"), QStringLiteral("ANA")});
    // Adding items to an empty combo box makes the first one current; this goes back to having no
    // name picked.
    cb1->setCurrentIndex(-1);
    EXPECT_FALSE(ok->isEnabled());
    road::pickName(&d, 1);
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_EQ(cb1->currentText(), QStringLiteral("ANA"));

    // exec blocks, so the click is queued first and runs once the dialog's event loop has started.
    QTimer::singleShot(0, &d, [&] { ok->click(); });
    d.exec();
    EXPECT_TRUE(d.answeredOk());
    // The showing before this one was answered with OK. Closing must give false, so the answer has
    // to be reset and not carried over from one exec to the next.
    QTimer::singleShot(0, &d, [&] { d.close(); });
    d.exec();
    EXPECT_FALSE(d.answeredOk());
    QTimer::singleShot(0, &d, [&] { cancel->click(); });
    d.exec();
    EXPECT_FALSE(d.answeredOk());
}

TEST(LoginDialog, ANamePickedFromTheListSendsTheFocusToThePassword) {
    TForm2 d;
    QComboBox* const cb1 = control<QComboBox>(&d, "Cb1");
    QLineEdit* const senha = control<QLineEdit>(&d, "t2Senha");
    cb1->addItems({QStringLiteral("LIVRE"), QStringLiteral("ANA"), QStringLiteral("BETO")});
    cb1->setCurrentIndex(-1);
    d.show();
    // QApplication::focusWidget, used below, reports a widget only while one of the program's
    // windows is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    cb1->setFocus();
    // The arrow keys on the closed list step through the names and keep the focus there.
    QTest::keyClick(cb1, Qt::Key_Down);
    // From no selection, the first Down reaches LIVRE and the second ANA.
    QTest::keyClick(cb1, Qt::Key_Down);
    EXPECT_EQ(cb1->currentText(), QStringLiteral("ANA"));
    EXPECT_EQ(QApplication::focusWidget(), cb1);
    // Opened with the keyboard and picked with Enter, the name sends the focus on.
    QTest::keyClick(cb1, Qt::Key_Down, Qt::AltModifier);
    // The list has to be open before it gets keys: from here on they go to its view, not to the
    // combo box.
    ASSERT_TRUE(testing_support::waitFor([&] { return cb1->view()->isVisible(); }, 2000));
    QTest::keyClick(cb1->view(), Qt::Key_Down);
    QTest::keyClick(cb1->view(), Qt::Key_Return);
    EXPECT_EQ(cb1->currentText(), QStringLiteral("BETO"));
    // The focus may move a little after Enter is handled, so it is awaited. The typing below goes
    // to whichever widget has it.
    ASSERT_TRUE(
        testing_support::waitFor([&] { return QApplication::focusWidget() == senha; }, 2000));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("abc"));
    EXPECT_EQ(senha->text(), QStringLiteral("ABC"));
    // Enter then confirms.
    QTest::keyClick(senha, Qt::Key_Return);
    EXPECT_TRUE(d.answeredOk());
}

// The practice account (empty password), a student who may take lessons 1 to 3 at
// level 2, and one whose stored password has small letters.
class LoginTest : public ::testing::Test {
protected:
    // Declared before the window, so the directory is removed after the window is destroyed.
    TempDataDir dir;
    std::unique_ptr<TForm1> w;

    void SetUp() override {
        // Each record's number equals its position, and that is also its index in the login list:
        // LIVRE 0, ANA 1, BETO 2. The tests pick names by these numbers.
        writeRecords<TStudentRec>(dir.path(), StudentsFileName,
                                  {student(0, "LIVRE", "", 1, 0), student(1, "ANA", "SEG1", 3, 2),
                                   student(2, "BETO", "abc", 2, 1)});
        w = std::make_unique<TForm1>(TForm1::StartOptions{false});
    }
    void TearDown() override {
        // TearDown runs before the members are destroyed, so the window and its timers still exist
        // here.
        control<QTimer>(w.get(), "Timer1")->stop();
        control<QTimer>(w.get(), "Timer2")->stop();
    }

    // A successful login of ANA; lesson 2 is chosen in the lesson dialog.
    void openAna() {
        // The small letters are turned into SEG1 by the entry, which then matches the stored
        // password. Index 1 is ANA.
        road::answerNextLogin(1, QStringLiteral("seg1"));
        road::chooseInNextLessonDialog(2);
        control<QPushButton>(w.get(), "bAbrir")->click();
        // A failed ASSERT leaves this helper, not the test that called it; the caller goes on,
        // with the failure recorded.
        ASSERT_EQ(w->values().CurrentStudentName, QStringLiteral("ANA"));
    }

    // The values a login writes, as one text to compare.
    QString opened() const {
        // Gives "ANA level 2 lesson 2 index 1" after openAna, and " level 0 lesson 0 index 0" as
        // long as no student has been opened.
        const PracticeValues& v = w->values();
        return QStringLiteral("%1 level %2 lesson %3 index %4")
            .arg(v.CurrentStudentName)
            .arg(v.CurrentLevel)
            .arg(v.CurrentLesson)
            .arg(v.StudentIndex);
    }
};

TEST_F(LoginTest, TheListHoldsEveryStudentInRecordOrderWithNoNamePicked) {
    QStringList names;
    // Both start with values the test rejects, so a login dialog that did not appear cannot pass
    // for a correct one.
    int picked = 0;
    bool okEnabled = true;
    testing_support::onNextDialog<TForm2>([&](TForm2* d) {
        const QComboBox* const cb1 = control<QComboBox>(d, "Cb1");
        for (int k = 0; k < cb1->count(); ++k) {
            names << cb1->itemText(k);
        }
        picked = cb1->currentIndex();
        okEnabled = control<QPushButton>(d, "BitBtn1")->isEnabled();
        control<QPushButton>(d, "BitBtn2")->click();
    });
    control<QPushButton>(w.get(), "bAbrir")->click();
    EXPECT_EQ(names, (QStringList{"LIVRE", "ANA", "BETO"}));
    EXPECT_EQ(picked, -1);
    EXPECT_FALSE(okEnabled);
    // The list is already read, and the file must not stay open once the login is over.
    EXPECT_FALSE(w->studentsFile().isOpen());
}

TEST_F(LoginTest, TheRightPasswordOpensTheStudentAndHisLessonDialog) {
    QString nameShown, lessonShown;
    road::answerNextLogin(1, QStringLiteral("seg1"));
    // Runs while the lesson dialog is up, the one moment when the labels show the state between
    // the login and the choice of a lesson.
    road::chooseInNextLessonDialog(2, [&](TForm4*) {
        nameShown = control<QLabel>(w.get(), "P_Name")->text();
        lessonShown = control<QLabel>(w.get(), "P_licao")->text();
    });
    control<QPushButton>(w.get(), "bAbrir")->click();
    // Before the lesson dialog the panels name the student and his highest lesson.
    EXPECT_EQ(nameShown, QStringLiteral("Nome : ANA"));
    EXPECT_EQ(lessonShown, QStringLiteral("Licao 3"));
    // Lesson 2 is the one chosen; the 3 shown before was the highest this student may take.
    EXPECT_EQ(opened(), QStringLiteral("ANA level 2 lesson 2 index 1"));
    EXPECT_EQ(control<QLabel>(w.get(), "P_licao")->text(), QStringLiteral("Lição: 2"));
    // Level 2 in the record, counted from 0, is the third level name.
    EXPECT_EQ(control<QLabel>(w.get(), "PNivel")->text(), QStringLiteral("INTERMEDIARIO"));
    // The commands of a student who is not typing.
    EXPECT_TRUE(control<QPushButton>(w.get(), "bIniciar")->isEnabled());
    EXPECT_TRUE(control<QPushButton>(w.get(), "b_Relat")->isEnabled());
    EXPECT_FALSE(control<QPushButton>(w.get(), "bPausar")->isEnabled());
    EXPECT_FALSE(control<KeyBox>(w.get(), "txtLetra")->isEnabled());
    EXPECT_FALSE(w->values().NeedsLesson);
}

TEST_F(LoginTest, ThePracticeAccountOpensWithAnEmptyEntry) {
    road::answerNextLogin(0, QString());
    road::chooseInNextLessonDialog(0);
    control<QPushButton>(w.get(), "bAbrir")->click();
    // The record allows lesson 1 at most, yet the practice account ends up on lesson 48: its limit
    // does not come from MaxLesson.
    EXPECT_EQ(opened(), QStringLiteral("LIVRE level 0 lesson 48 index 0"));
    EXPECT_EQ(control<QLabel>(w.get(), "P_Name")->text(), QStringLiteral("Nome : LIVRE"));
    EXPECT_TRUE(control<QPushButton>(w.get(), "bIniciar")->isEnabled());
    // Unlike for ANA, this button stays disabled for the practice account, while starting is
    // allowed.
    EXPECT_FALSE(control<QPushButton>(w.get(), "b_Relat")->isEnabled());
}

TEST_F(LoginTest, AWrongPasswordOpensNothingAndKeepsTheOpenedStudent) {
    // With a student already open, a failed login that cleared or replaced the values would be
    // noticed.
    openAna();
    const QString before = opened();
    struct Case {
        const char* name;
        int index;
        const char* typed;
    };
    // "seg1" is right for ANA but is tried on LIVRE, whose password is empty. "abc" arrives as ABC
    // and does not match the stored small letters, so the comparison is case sensitive. "SEG"
    // shows that the whole password must match.
    const Case cases[] = {
        {"another student's password", 0, "seg1"},
        {"a stored password with small letters", 2, "abc"},
        {"a prefix", 1, "SEG"},
        {"an empty entry", 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SeenBox seen;
        road::answerNextLogin(c.index, QString::fromLatin1(c.typed));
        answerNextBox(QStringLiteral("&OK"), &seen);
        {
            // Watches for a lesson dialog just for this block. Processing events before it ends
            // catches one that would open a moment after the click has returned.
            const testing_support::NoModal<TForm4> noLessonDialog;
            control<QPushButton>(w.get(), "bAbrir")->click();
            QCoreApplication::processEvents();
        }
        EXPECT_EQ(seen.title, QStringLiteral("Information"));
        EXPECT_EQ(seen.text, QStringLiteral("Senha incorreto!!"));
        EXPECT_EQ(opened(), before);
        EXPECT_EQ(control<QLabel>(w.get(), "P_Name")->text(), QStringLiteral("Nome : ANA"));
        EXPECT_EQ(control<QLabel>(w.get(), "P_licao")->text(), QStringLiteral("Lição: 2"));
    }
}

TEST_F(LoginTest, CancelAndTheCloseBoxOpenNothing) {
    openAna();
    const QString before = opened();
    testing_support::onNextDialog<TForm2>([&](TForm2* d) {
        road::pickName(d, 2);
        QTest::keyClicks(control<QLineEdit>(d, "t2Senha"), QStringLiteral("abc"));
        control<QPushButton>(d, "BitBtn2")->click();
    });
    control<QPushButton>(w.get(), "bAbrir")->click();
    EXPECT_EQ(opened(), before);
    testing_support::onNextDialog<TForm2>([&](TForm2* d) {
        // LIVRE has an empty password and the entry is left empty, so OK would have logged in. The
        // unchanged values show that closing the window does not count as OK.
        road::pickName(d, 0);
        d->close();
    });
    control<QPushButton>(w.get(), "bAbrir")->click();
    EXPECT_EQ(opened(), before);
    EXPECT_EQ(control<QLabel>(w.get(), "P_Name")->text(), QStringLiteral("Nome : ANA"));
}

TEST_F(LoginTest, AnEmptyStudentsFileLeavesOnlyCancel) {
    // Replaces the file after SetUp has built the window; the empty list below shows that the
    // names are read when the login opens.
    writeRecords<TStudentRec>(dir.path(), StudentsFileName, {});
    int count = -1;
    bool okAfterKeys = true;
    testing_support::onNextDialog<TForm2>([&](TForm2* d) {
        QComboBox* const cb1 = control<QComboBox>(d, "Cb1");
        count = cb1->count();
        // With no names there is nothing to step to, so the key must not enable OK. The flag
        // starts as true so that a handler that did not run fails the test.
        QTest::keyClick(cb1, Qt::Key_Down);
        okAfterKeys = control<QPushButton>(d, "BitBtn1")->isEnabled();
        control<QPushButton>(d, "BitBtn2")->click();
    });
    control<QPushButton>(w.get(), "bAbrir")->click();
    EXPECT_EQ(count, 0);
    EXPECT_FALSE(okAfterKeys);
    EXPECT_EQ(opened(), QStringLiteral(" level 0 lesson 0 index 0"));
}

TEST_F(LoginTest, AMissingStudentsFileIsReportedAndOpensNothing) {
    // Removed when the window already exists, so the error comes up on opening the login and not
    // at the start of the program.
    QFile::remove(dir.file(QStringLiteral("dac002.dbx")));
    SeenBox seen;
    answerNextBox(QStringLiteral("OK"), &seen);
    // Uses the menu action here, where the other tests press the button.
    control<QAction>(w.get(), "mAbrir")->trigger();
    EXPECT_EQ(seen.title, QStringLiteral("Dacilo2"));
    EXPECT_EQ(seen.text, QStringLiteral("File not found."));
    EXPECT_EQ(opened(), QStringLiteral(" level 0 lesson 0 index 0"));
}

} // namespace
