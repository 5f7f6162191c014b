// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/main_window.h"
#include "data/date_text.h"
#include "data/record_file.h"
#include "practice/lesson_dialog.h"
#include "practice/practice_values.h"
#include "students/enrol_dialog.h"
#include "students/login_dialog.h"
#include "support/controls.h"
#include "support/data_dir.h"
#include "support/main_window_access.h"
#include "support/modal.h"

#include <QAction>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest/QTest>
#include <gtest/gtest.h>

using namespace dacilo;
using testing_support::answerNextBox;
using testing_support::control;
using testing_support::fileBytes;
using testing_support::MainWindowAccess;
using testing_support::readRecords;
using testing_support::SeenBox;
using testing_support::TempDataDir;

namespace {

// Types text the way a keyboard delivers it: one key event per character, with its text
// (accented letters included).
void typeInto(QWidget* w, const QString& text) {
    // sendEvent delivers directly and returns after the widget has handled the event, so neither
    // focus nor an event loop is needed and the text can be checked at once. The key code is 0:
    // the widget has just the text to go by.
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &release);
    }
}

// A dead-key composition as the input method commits it.
void commitInto(QWidget* w, const QString& text) {
    // A commit reaches the widget through its input method handler and not as a key press, so the
    // filter for letters has to work on this path as well.
    QInputMethodEvent e;
    e.setCommitString(text);
    QApplication::sendEvent(w, &e);
}

QByteArray encoded(const TStudentRec& rec) {
    // encode gets a bare pointer and no length, so the buffer must already be one full record
    // long. Starting from zeros gives a defined value to bytes that encode might leave alone.
    QByteArray bytes(int(TStudentRec::Size), '\0');
    rec.encode(reinterpret_cast<std::uint8_t*>(bytes.data()));
    return bytes;
}

// Shows a fresh dialog on a fresh data directory for each test. Members are built in the order
// written: dir before d, which takes its path, and d before the pointers looked up in it.
// Destruction runs the other way, so the dialog goes before its directory. The widgets belong to
// the dialog. Keep this order when adding members.
class Enrolment : public ::testing::Test {
protected:
    TempDataDir dir;
    TForm3 d{dir.path()};
    QLineEdit* const edit1 = control<QLineEdit>(&d, "Edit1");
    QComboBox* const cb1 = control<QComboBox>(&d, "cb1");
    QLineEdit* const edit2 = control<QLineEdit>(&d, "Edit2");
    QLabel* const label1 = control<QLabel>(&d, "Label1");
    QLabel* const label2 = control<QLabel>(&d, "Label2");
    QLabel* const label3 = control<QLabel>(&d, "Label3");
    QPushButton* const novo = control<QPushButton>(&d, "button1");
    QPushButton* const salvar = control<QPushButton>(&d, "button2");
    QPushButton* const sair = control<QPushButton>(&d, "button3");
    QString students() const { return dir.file(QString::fromLatin1(StudentsFileName)); }

    void SetUp() override {
        d.show();
        // A failed assertion in SetUp keeps the test body from running, so the tests can count on
        // a dialog that is on screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    }

    // Fills the dialog as a user would and presses "Salvar"; returns the box it showed.
    SeenBox save(const QString& name, int level, const QString& password = {}) {
        // Cleared first because the dialog may keep its entries after a save, and new keys would
        // be added to them. Typing instead of setText sends the name through the same filter as a
        // user's keys. A level of -1 leaves nothing selected.
        edit1->clear();
        edit1->setFocus();
        typeInto(edit1, name);
        cb1->setCurrentIndex(level);
        edit2->clear();
        typeInto(edit2, password);
        SeenBox seen;
        // Registered before the click, which does not return until the box is answered; seen is
        // filled by then.
        answerNextBox(QStringLiteral("&OK"), &seen);
        salvar->click();
        return seen;
    }
};

} // namespace

TEST_F(Enrolment, StartsEmptyWithTheFiveLevelsInOrder) {
    EXPECT_EQ(d.windowTitle(), "Inserir novos alunos");
    EXPECT_EQ(cb1->currentIndex(), -1);
    EXPECT_FALSE(cb1->isEditable());
    QStringList levels;
    for (int i = 0; i < cb1->count(); ++i) {
        levels << cb1->itemText(i);
    }
    // The order is part of the file format: the index picked here is stored as Level. Index 3, for
    // example, is saved as 3 together with the name AVANÇADO.
    EXPECT_EQ(levels,
              (QStringList{"INICIANTE", "BASICO", "INTERMEDIARIO", "AVANÇADO", "PROFISSIONAL"}));
    EXPECT_EQ(label1->text(), "Nome:");
    EXPECT_EQ(label2->text(), "Nivel:");
    EXPECT_EQ(label3->text(), "Senha:");
    EXPECT_EQ(novo->text(), "Novo");
    EXPECT_EQ(salvar->text(), "Salvar");
    EXPECT_EQ(sair->text(), "&Sair");
    EXPECT_EQ(sair->accessibleName(), "Sair");
}

TEST_F(Enrolment, FirstSaveAppendsRecordOneWithItsOwnNumber) {
    // A new data directory already holds one record, the practice account LIVRE with number 0, so
    // the first student saved becomes record 1.
    const QByteArray before = fileBytes(students());
    const SeenBox seen = save(QStringLiteral("maria"), 3, QStringLiteral("ab1"));
    EXPECT_EQ(seen.title, "Information");
    EXPECT_EQ(seen.text, "Os dados foram gravados com sucesso!!");

    // Typed in small letters, expected in capitals: "maria" becomes MARIA and "ab1" becomes AB1.
    // MaxLesson 1 lets a new student begin at the first lesson.
    TStudentRec expected;
    expected.Id = 1;
    expected.Name = QStringLiteral("MARIA");
    expected.Password = QStringLiteral("AB1");
    expected.MaxLesson = 1;
    expected.Created = todayText();
    expected.Level = 3;
    expected.LevelName = QStringLiteral("AVANÇADO");
    // Compares the whole file: the old bytes must be untouched and followed by exactly one new
    // record. Hex makes a difference readable in the failure message.
    EXPECT_EQ(fileBytes(students()).toHex(), (before + encoded(expected)).toHex());

    // The entries stay as they were for another look; saving again is a duplicate.
    EXPECT_EQ(edit1->text(), "MARIA");
    EXPECT_EQ(cb1->currentIndex(), 3);
    SeenBox again;
    answerNextBox(QStringLiteral("&OK"), &again);
    salvar->click();
    EXPECT_EQ(again.text, "Este nome já existe!!");
    // Two records, LIVRE and MARIA: the second click added nothing.
    EXPECT_EQ(fileBytes(students()).size(), 2 * int(TStudentRec::Size));
}

TEST_F(Enrolment, RefusalsWriteNothing) {
    struct Case {
        QString name;
        int level;
        QString title, text;
        QString nameAfter;
    };
    // Each refusal has one cause: the first case has a level but no name, the second a name but no
    // level. A missing level keeps the name for another try, while a duplicate clears it. "livre"
    // is capitalised on entry and so meets LIVRE, and its different level does not make it a new
    // student.
    const std::vector<Case> cases{
        {"", 2, "Warning", "Digite o nome do aluno!!", ""},
        {"ANA", -1, "Warning", "Selecione o nível!!", "ANA"},
        // The practice account is a name like any other.
        {"LIVRE", 0, "Information", "Este nome já existe!!", ""},
        {"livre", 4, "Information", "Este nome já existe!!", ""},
    };
    // Taken once for the whole loop, so a write in an earlier case would also fail the later ones.
    const QByteArray before = fileBytes(students());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString() + " for '" + c.name.toStdString() + "'");
        const SeenBox seen = save(c.name, c.level);
        EXPECT_EQ(seen.title, c.title);
        EXPECT_EQ(seen.text, c.text);
        EXPECT_EQ(edit1->text(), c.nameAfter);
        EXPECT_EQ(fileBytes(students()), before);
    }
}

TEST_F(Enrolment, NamesAreStoredExactlyAsTyped) {
    // Only an empty name is refused; a trailing blank makes another name.
    for (const QString& name : {QStringLiteral("   "), QStringLiteral("ANA"),
                                QStringLiteral("ANA "), QStringLiteral("joão ç")}) {
        EXPECT_EQ(save(name, 0).text, "Os dados foram gravados com sucesso!!")
            << name.toStdString();
    }
    const auto all = readRecords<TStudentRec>(dir.path(), StudentsFileName);
    // LIVRE plus the four names saved above. Asserted because the loop below reads five elements.
    ASSERT_EQ(all.size(), 5u);
    const QStringList names{"LIVRE", "   ", "ANA", "ANA ", "JOÃO Ç"};
    for (int k = 0; k < 5; ++k) {
        // The number equals the position in the file, counted from 0: "ANA" is 2 and "ANA " is 3.
        EXPECT_EQ(all[k].Id, k);
        EXPECT_EQ(all[k].Name, names[k]);
    }
}

TEST_F(Enrolment, EntriesTakeCapitalsOnlyWhatTheFileCanHold) {
    struct Case {
        const char* what;
        QString typed;
        QString committed; // from the input method after the typed keys
        QString name;      // Edit1 afterwards
    };
    // Refused characters drop out and the rest stays: of "aőb" the ő is lost, and the committed Ω
    // adds nothing, which leaves AB. Of 35 x, the first 30 are kept.
    const std::vector<Case> cases{
        {"lower case arrives as capitals", "silva", "", "SILVA"},
        {"accented letters", "çé", "ã", "ÇÉÃ"},
        {"characters beyond Windows-1252 are refused", "aőb", "Ω", "AB"},
        {"the euro sign is in the code page", "€1", "", "€1"},
        {"at most 30 characters", QString(35, QLatin1Char('x')), "", QString(30, QLatin1Char('X'))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        edit1->clear();
        edit1->setFocus();
        typeInto(edit1, c.typed);
        // Without this check a case with keys alone would also send an empty commit.
        if (!c.committed.isEmpty()) {
            commitInto(edit1, c.committed);
        }
        EXPECT_EQ(edit1->text(), c.name);
    }

    // The cursor stays where the user typed.
    edit1->clear();
    typeInto(edit1, QStringLiteral("ac"));
    // With "AC" entered, the b goes in at position 1 and the cursor must end at 2. Writing the
    // capitals back with setText would move it to the end, position 3.
    edit1->setCursorPosition(1);
    typeInto(edit1, QStringLiteral("b"));
    EXPECT_EQ(edit1->text(), "ABC");
    EXPECT_EQ(edit1->cursorPosition(), 2);

    // The password: capitals, six at most, each shown as "*".
    edit2->setFocus();
    // Six letters fit: s, e, n, h, a and 1. The 2 is over the limit, and ő would be refused in any
    // case.
    typeInto(edit2, QStringLiteral("senha12ő"));
    EXPECT_EQ(edit2->text(), "SENHA1");
    EXPECT_EQ(edit2->displayText(), "******");
}

TEST_F(Enrolment, NovoClearsTheEntriesAndGoesBackToTheName) {
    typeInto(edit1, QStringLiteral("ana"));
    cb1->setCurrentIndex(2);
    typeInto(edit2, QStringLiteral("x"));
    // Puts the focus away from the name first, so that finding it there afterwards is the work of
    // the button; click() by itself does not move the focus.
    edit2->setFocus();
    novo->click();
    EXPECT_EQ(edit1->text(), "");
    EXPECT_EQ(edit2->text(), "");
    EXPECT_EQ(cb1->currentIndex(), -1);
    // Asks the dialog for its own focus widget, which works even when the window is not the active
    // one.
    EXPECT_EQ(d.focusWidget(), edit1);
}

TEST_F(Enrolment, EnterSaves) {
    EXPECT_TRUE(salvar->isDefault());
    typeInto(edit1, QStringLiteral("rui"));
    cb1->setCurrentIndex(0);
    edit2->setFocus();
    typeInto(edit2, QStringLiteral("x1"));
    SeenBox seen;
    answerNextBox(QStringLiteral("&OK"), &seen);
    // The key goes to the password entry, not to the button: a dialog passes Enter on to its
    // default button.
    QTest::keyClick(edit2, Qt::Key_Return);
    EXPECT_EQ(seen.text, "Os dados foram gravados com sucesso!!");
    EXPECT_EQ(fileBytes(students()).size(), 2 * int(TStudentRec::Size));
    EXPECT_TRUE(d.isVisible());
}

TEST_F(Enrolment, SairCloses) {
    sair->click();
    EXPECT_FALSE(d.isVisible());
}

TEST(EnrolmentFile, MissingStudentsFileShowsTheErrorBox) {
    TempDataDir dir;
    // The directory comes with a students file, so the test has to remove it to get this failure.
    QFile::remove(dir.file(QString::fromLatin1(StudentsFileName)));
    TForm3 d(dir.path());
    QLineEdit* const edit1 = control<QLineEdit>(&d, "Edit1");
    QComboBox* const cb1 = control<QComboBox>(&d, "cb1");
    QPushButton* const salvar = control<QPushButton>(&d, "button2");
    edit1->setText(QStringLiteral("ANA"));
    cb1->setCurrentIndex(0);
    SeenBox seen;
    // The error box labels its button "OK" without the ampersand that the dialog's own messages
    // carry; the helper is given the label to press.
    answerNextBox(QStringLiteral("OK"), &seen);
    salvar->click();
    EXPECT_EQ(seen.title, "Dacilo2");
    EXPECT_EQ(seen.text, "File not found.");
    // A failed save must not leave a new file behind.
    EXPECT_FALSE(QFile::exists(dir.file(QString::fromLatin1(StudentsFileName))));
}

// From the main window: "Novo" and its menu item open the dialog on the data directory;
// a student saved with an empty password then logs in with an empty entry.
TEST(EnrolmentFromMainWindow, EmptyPasswordOpensTheLogin) {
    TempDataDir dir;
    TForm1 w(TForm1::StartOptions{false});

    bool menuOpened = false;
    testing_support::onNextDialog<TForm3>([&](TForm3* d) {
        // Shows that the handler ran; without it a menu item that opens nothing would go
        // unnoticed.
        menuOpened = true;
        control<QPushButton>(d, "button3")->click();
    });
    control<QAction>(&w, "Continuar1")->trigger();
    EXPECT_TRUE(menuOpened);

    SeenBox saved;
    testing_support::onNextDialog<TForm3>([&](TForm3* d) {
        control<QLineEdit>(d, "Edit1")->setText(QStringLiteral("JOSE"));
        control<QComboBox>(d, "cb1")->setCurrentIndex(1);
        // Two modal levels: the box is answered inside the click on "Salvar", and then "Sair"
        // closes the dialog so that the click on the main window can return.
        answerNextBox(QStringLiteral("&OK"), &saved);
        control<QPushButton>(d, "button2")->click();
        control<QPushButton>(d, "button3")->click();
    });
    control<QPushButton>(&w, "Button1")->click();
    EXPECT_EQ(saved.text, "Os dados foram gravados com sucesso!!");
    const auto all = readRecords<TStudentRec>(dir.path(), StudentsFileName);
    // LIVRE and JOSE; the lines below read element 1.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1].Password, "");
    EXPECT_EQ(all[1].LevelName, "BASICO");

    testing_support::onNextDialog<TForm2>([&](TForm2* login) {
        control<QComboBox>(login, "Cb1")->setCurrentIndex(1);
        QPushButton* const ok = control<QPushButton>(login, "BitBtn1");
        // Setting the index from code does not emit QComboBox::activated as a user's choice does,
        // so the test enables the button itself. Index 1 is JOSE, the second record.
        ok->setEnabled(true);
        ok->click();
    });
    // Both handlers are in place before the next call, because the lesson dialog follows the login
    // within it.
    testing_support::onNextDialog<TForm4>(
        [&](TForm4* lessons) { control<QPushButton>(lessons, "BitBtn1")->click(); });
    MainWindowAccess::bAbrirClick(w);
    EXPECT_EQ(w.values().CurrentStudentName, "JOSE");
    EXPECT_EQ(w.values().StudentIndex, 1);
    EXPECT_EQ(w.values().CurrentLevel, 1);
}
