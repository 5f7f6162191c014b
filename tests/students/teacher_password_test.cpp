// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's password: the file keeps only a hash, a wrong password changes nothing,
// and with it set the removal asks for it behind a question whose default is No.
#include "cli/class_lab_commands.h"
#include "data/record_file.h"
#include "students/removal_dialog.h"
#include "students/teacher_password.h"
#include "students/teacher_password_dialog.h"
#include "support/controls.h"
#include "support/data_dir.h"
#include "support/modal.h"
#include "support/records.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest/QTest>
#include <deque>
#include <gtest/gtest.h>

using namespace dacilo;
using namespace testing_support;

namespace {

// Drives the command line and the removal dialog against real record files in a temporary
// directory, and judges them by exit code, messages and the contents of the files. The fixture
// writes three pupils and two results of ANA before a test starts; run() feeds scripted answers to
// a command's questions, while the dialog tests set watches for the modal windows before the click
// that opens them. Where a step must be refused, the bytes taken before it are compared with those
// after it, which shows that nothing was written and not merely that the step reported a failure.
TStudentRec student(int id, const char* name, const char* password) {
    return studentRecord(std::int16_t(id), name, password, 1, 0);
}

class TeacherPassword : public ::testing::Test {
protected:
    TempDataDir dir;
    // TempDataDir has copied the installation's files by now; pupils and results are replaced
    // here, so the tests do not depend on what is installed.
    void SetUp() override {
        writeRecords(dir.path(), StudentsFileName,
                     std::vector<TStudentRec>{student(0, "LIVRE", ""), student(1, "ANA", "GATO"),
                                              student(2, "BETO", "")});
        TResultRec r;
        r.StudentName = QStringLiteral("ANA");
        r.Lesson = 1;
        r.Verdict = QStringLiteral("Aprovado");
        // ANA gets two equal results, so that a removal which deletes only the first one would be
        // noticed.
        writeRecords(dir.path(), ResultsFileName, std::vector<TResultRec>{r, r});
    }
    QByteArray bytes(const char* name) const {
        return fileBytes(dir.file(QString::fromLatin1(name)));
    }

    // Runs a command whose questions get the answers in turn.
    int run(const QStringList& args, std::deque<QByteArray> answers, QString* errText = nullptr) {
        QString o, e;
        QTextStream out(&o), err(&e);
        const auto code = runClassLabCommand(args, dir.path(), out, err,
                                             [&](const QString&) -> std::optional<QByteArray> {
                                                 // A question beyond the scripted answers gets none
                                                 // at all. Answers left over are dropped with the
                                                 // deque, so a command that stops at a wrong first
                                                 // password can still be given the full list.
                                                 if (answers.empty()) {
                                                     return std::nullopt;
                                                 }
                                                 QByteArray a = answers.front();
                                                 answers.pop_front();
                                                 return a;
                                             });
        // The stream buffers its text; without the flush the string could still be empty when it
        // is copied for the caller.
        err.flush();
        if (errText) {
            *errText = e;
        }
        EXPECT_TRUE(code.has_value());
        // No test here expects -1, so a missing exit code also fails the caller's own comparison.
        return code.value_or(-1);
    }
};

} // namespace

TEST_F(TeacherPassword, TheFileHoldsAnArgon2idHashAndWrongPasswordsChangeNothing) {
    EXPECT_FALSE(teacherPasswordSet(dir.path()));
    // Two different answers set nothing.
    EXPECT_EQ(run({QStringLiteral("--senha-professor")}, {"Segredo da 5A", "segredo da 5a"}), 1);
    EXPECT_FALSE(teacherPasswordSet(dir.path()));

    EXPECT_EQ(run({QStringLiteral("--senha-professor")}, {"Segredo da 5A", "Segredo da 5A"}), 0);
    const QByteArray stored = bytes(TeacherPasswordFileName);
    EXPECT_TRUE(stored.startsWith("$argon2id$")) << stored.constData();
    // The password must not be readable in the file in any simple form: whole, its first word
    // alone, or encoded as Base64 or hexadecimal.
    for (const QByteArray& form :
         {QByteArray("Segredo da 5A"), QByteArray("Segredo"),
          QByteArray("Segredo da 5A").toBase64(), QByteArray("Segredo da 5A").toHex()}) {
        EXPECT_FALSE(stored.contains(form)) << form.constData();
    }
    EXPECT_TRUE(teacherPasswordMatches(dir.path(), "Segredo da 5A"));
    EXPECT_FALSE(teacherPasswordMatches(dir.path(), "Segredo da 5a"));

    // The same password twice gives two different hashes (a salt of its own).
    setTeacherPassword(dir.path(), "Segredo da 5A");
    // setTeacherPassword replaces the hash without asking for the current password, unlike the
    // command; the hash compared with here is the one the command wrote.
    EXPECT_NE(bytes(TeacherPasswordFileName), stored);
    const QByteArray current = bytes(TeacherPasswordFileName);

    // Changing it needs the current one; a wrong one changes nothing.
    QString err;
    // Once a password is set, the command's first question is for the current one, so three
    // answers are given where two were enough before.
    EXPECT_EQ(run({QStringLiteral("--senha-professor")}, {"chute", "Novo", "Novo"}, &err), 1);
    EXPECT_TRUE(err.contains(QStringLiteral("senha do professor incorreta"))) << err.toStdString();
    EXPECT_EQ(bytes(TeacherPasswordFileName), current);

    // A pupil's password is given back only with the teacher's; his results stay.
    const QByteArray students = bytes(StudentsFileName);
    const QByteArray results = bytes(ResultsFileName);
    // Four refusals follow: a wrong teacher's password, a repetition that differs in its last
    // character (RAT0 ends in a zero), a name that is not enrolled, and a new password that is not
    // accepted. The pupils' file is compared once, after all four.
    EXPECT_EQ(run({QStringLiteral("--redefinir-senha"), QStringLiteral("ANA")},
                  {"chute", "RATO", "RATO"}),
              1);
    EXPECT_EQ(run({QStringLiteral("--redefinir-senha"), QStringLiteral("ANA")},
                  {"Segredo da 5A", "RATO", "RAT0"}),
              1);
    EXPECT_EQ(run({QStringLiteral("--redefinir-senha"), QStringLiteral("NINGUEM")},
                  {"Segredo da 5A", "RATO", "RATO"}),
              1);
    EXPECT_EQ(run({QStringLiteral("--redefinir-senha"), QStringLiteral("ANA")},
                  {"Segredo da 5A", "senha longa", "senha longa"}),
              1);
    EXPECT_EQ(bytes(StudentsFileName), students);
    // The new password is typed in lower case and must be stored in capitals, as the check for
    // RATO below shows.
    EXPECT_EQ(run({QStringLiteral("--redefinir-senha"), QStringLiteral("ANA")},
                  {"Segredo da 5A", "rato", "rato"}),
              0);
    const auto after = readRecords<TStudentRec>(dir.path(), StudentsFileName);
    ASSERT_EQ(after.size(), 3u);
    EXPECT_EQ(after[1].Name, QStringLiteral("ANA"));
    EXPECT_EQ(after[1].Password, QStringLiteral("RATO"));
    // BETO still has no password, so the reset touched ANA's record alone.
    EXPECT_EQ(after[2].Password, QString());
    EXPECT_EQ(bytes(ResultsFileName), results);

    // The name as a teacher types it, in lower case, is the enrolled one.
    EXPECT_EQ(run({QStringLiteral("--redefinir-senha"), QStringLiteral("ana")},
                  {"Segredo da 5A", "gato", "gato"}),
              0);
    EXPECT_EQ(readRecords<TStudentRec>(dir.path(), StudentsFileName)[1].Password,
              QStringLiteral("GATO"));
}

TEST_F(TeacherPassword, WithoutOneNoPupilPasswordIsResetAndTheRemovalAsksAsBefore) {
    const QByteArray students = bytes(StudentsFileName);
    QString err;
    // The two answers would do for a new password and its repetition; the command must still fail,
    // and its error must name the option that sets the teacher's password first.
    EXPECT_EQ(
        run({QStringLiteral("--redefinir-senha"), QStringLiteral("ANA")}, {"RATO", "RATO"}, &err),
        1);
    EXPECT_TRUE(err.contains(QStringLiteral("--senha-professor"))) << err.toStdString();
    EXPECT_EQ(bytes(StudentsFileName), students);

    TForm8 d(dir.path(), QString());
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    // Index 0 of the list is ANA, who is record 1 of the file: the record LIVRE is not offered for
    // removal.
    control<QComboBox>(&d, "cb1")->setCurrentIndex(0);
    QString defaultButton;
    // Both watches are set before the click, since the boxes are shown and answered while click()
    // runs. The one for the question comes first: answerNextBox reports a failure on a message box
    // without its button, so it must not be the one to meet the question.
    onNextModal([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (!box) {
            return false;
        }
        // The text is read before the click, while the box is certain to exist, and is compared
        // only after the dialog has finished.
        defaultButton = box->defaultButton()->text();
        box->defaultButton()->click();
        return true;
    });
    answerNextBox(QStringLiteral("&OK"));
    control<QPushButton>(&d, "BitBtn1")->click();
    // Without a teacher's password the default button still removes the pupil: three records
    // become two.
    EXPECT_EQ(defaultButton, QStringLiteral("&Yes"));
    EXPECT_EQ(readRecords<TStudentRec>(dir.path(), StudentsFileName).size(), 2u);
}

TEST_F(TeacherPassword, WithOneTheRemovalDefaultsToNoAndNeedsTheRightPassword) {
    setTeacherPassword(dir.path(), "Segredo da 5A");
    const QByteArray students = bytes(StudentsFileName);
    const QByteArray results = bytes(ResultsFileName);
    TForm8 d(dir.path(), QString());
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    control<QComboBox>(&d, "cb1")->setCurrentIndex(0);

    // Enter on the question: its default button, No.
    QString defaultButton;
    // Only one watch is set: after No neither a password dialog nor a closing message is expected,
    // and a modal window that showed all the same would have nobody to answer it here.
    onNextModal([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (!box) {
            return false;
        }
        defaultButton = box->defaultButton()->text();
        box->defaultButton()->click();
        return true;
    });
    control<QPushButton>(&d, "BitBtn1")->click();
    EXPECT_EQ(defaultButton, QStringLiteral("&No"));
    EXPECT_EQ(bytes(StudentsFileName), students);

    // Yes, then a wrong password, then the right one.
    for (const char* typed : {"segredo da 5a", "Segredo da 5A"}) {
        SCOPED_TRACE(typed);
        const bool right = QByteArray(typed) == "Segredo da 5A";
        answerNextBox(QStringLiteral("&Yes"));
        // typed is captured by value, as the handler runs later, from a watch's timer.
        onNextDialog<TeacherPasswordDialog>([typed](TeacherPasswordDialog* p) {
            control<QLineEdit>(p, "senha")->setText(QString::fromUtf8(typed));
            control<QPushButton>(p, "okButton")->click();
        });
        // The watch fills told through a pointer, so told has to live until the last box is
        // answered, which happens inside the click below.
        SeenBox told;
        // The two closing boxes label their button differently, and answerNextBox compares the
        // text exactly, ampersand included. The password dialog in between is no message box, so
        // this watch passes over it.
        answerNextBox(right ? QStringLiteral("&OK") : QStringLiteral("OK"), &told);
        control<QPushButton>(&d, "BitBtn1")->click();
        if (!right) {
            EXPECT_EQ(told.title, QStringLiteral("Dacilo2"));
            EXPECT_EQ(told.text, QStringLiteral("Senha do professor incorreta. Nada foi mudado."));
            EXPECT_EQ(bytes(StudentsFileName), students);
            EXPECT_EQ(bytes(ResultsFileName), results);
        } else {
            EXPECT_EQ(told.text,
                      QStringLiteral("O nome do aluno e todos os seus dados foram apagados!!"));
            // LIVRE and BETO remain, with BETO moved up from record 2 to record 1; both of ANA's
            // results are gone as well.
            const auto left = readRecords<TStudentRec>(dir.path(), StudentsFileName);
            ASSERT_EQ(left.size(), 2u);
            EXPECT_EQ(left[1].Name, QStringLiteral("BETO"));
            EXPECT_TRUE(readRecords<TResultRec>(dir.path(), ResultsFileName).empty());
        }
    }
}
