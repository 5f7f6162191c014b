// SPDX-License-Identifier: GPL-3.0-or-later
// Two programs on one data folder: the commands that write take turns.
#include "cli/commands.h"
#include "data/data_lock.h"
#include "data/errors.h"
#include "data/record_file.h"
#include "students/enrol_dialog.h"
#include "students/enrolment.h"
#include "students/student_removal.h"
#include "support/data_dir.h"
#include "support/modal.h"
#include "support/records.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMap>
#include <QProcess>
#include <QPushButton>
#include <QTextStream>
#include <QThread>
#include <algorithm>
#include <gtest/gtest.h>
#include <iostream>
#include <memory>

using namespace dacilo;
using namespace testing_support;

namespace {

const QString Worker = QStringLiteral(DACILO_FAULT_WORKER);

std::unique_ptr<QProcess> startWorker(const QStringList& args) {
    auto p = std::make_unique<QProcess>();
    p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p->start(Worker, args);
    EXPECT_TRUE(p->waitForStarted(10000)) << Worker.toStdString();
    return p;
}

} // namespace

TEST(SharedFolder, TwoProgramsEndingLessonsAndEnrollingAtOnceLoseAndDoubleNothing) {
    constexpr int Rounds = 200;
    TempDataDir dir;
    writeRecords(dir.path(), StudentsFileName,
                 std::vector<TStudentRec>{studentRecord(0, "LIVRE", "", 1, 0),
                                          studentRecord(1, "PROMO", "", 1, 0)});
    writeRecords(dir.path(), ResultsFileName, std::vector<TResultRec>{});
    writeRecords(dir.path(), RankingFileName,
                 std::vector<TRankingRec>(6, TRankingRec{QString(), 0, QString()}));

    auto a = startWorker(
        {QStringLiteral("rounds"), dir.path(), QStringLiteral("A"), QString::number(Rounds)});
    auto b = startWorker(
        {QStringLiteral("rounds"), dir.path(), QStringLiteral("B"), QString::number(Rounds)});
    for (QProcess* p : {a.get(), b.get()}) {
        ASSERT_TRUE(p->waitForFinished(240000));
        EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p->exitCode(), 0);
    }

    // Every enrolment once: each copy's own names, and each shared name by one of them.
    const auto students = readRecords<TStudentRec>(dir.path(), StudentsFileName);
    QMap<QString, int> names;
    for (std::size_t k = 0; k < students.size(); ++k) {
        EXPECT_EQ(students[k].Id, int(k));
        ++names[students[k].Name];
    }
    EXPECT_EQ(students.size(), std::size_t(2 + 3 * Rounds));
    for (int i = 0; i < Rounds; ++i) {
        for (const QString& name : {QStringLiteral("COMUM %1").arg(i),
                                    QStringLiteral("A %1").arg(i), QStringLiteral("B %1").arg(i)}) {
            EXPECT_EQ(names.value(name), 1) << name.toStdString();
        }
    }
    // The promotions of both only ever raised the highest lesson.
    EXPECT_EQ(students[1].MaxLesson, Rounds);

    // Every result once.
    const auto results = readRecords<TResultRec>(dir.path(), ResultsFileName);
    EXPECT_EQ(results.size(), std::size_t(2 * Rounds));
    QMap<QString, int> lessons;
    for (const TResultRec& r : results) {
        ++lessons[r.StudentName + QLatin1Char(' ') + QString::number(r.Lesson)];
    }
    for (int i = 0; i < Rounds; ++i) {
        EXPECT_EQ(lessons.value(QStringLiteral("A %1").arg(i)), 1) << i;
        EXPECT_EQ(lessons.value(QStringLiteral("B %1").arg(i)), 1) << i;
    }

    // The ranking holds the six best of all 400 scores: A's are 1000 + 2i, B's one more.
    const auto ranking = readRecords<TRankingRec>(dir.path(), RankingFileName);
    ASSERT_EQ(ranking.size(), 6u);
    for (int k = 0; k < 6; ++k) {
        const int points = 1000 + 2 * (Rounds - 1) + 1 - k;
        const QString tag = points % 2 ? QStringLiteral("B") : QStringLiteral("A");
        EXPECT_EQ(ranking[std::size_t(k)].Points, points) << k;
        EXPECT_EQ(ranking[std::size_t(k)].Name,
                  tag + QLatin1Char(' ') + QString::number((points - 1000) / 2))
            << k;
    }
}

TEST(SharedFolder, AHeldFolderIsWaitedForABoundedTimeAndAKilledHolderFreesIt) {
    TempDataDir dir;
    const QByteArray before = fileBytes(dir.file(QString::fromLatin1(StudentsFileName)));
    auto holder = startWorker({QStringLiteral("hold"), dir.path(), QStringLiteral("60000")});
    ASSERT_TRUE(holder->waitForReadyRead(10000));
    ASSERT_EQ(holder->readLine().trimmed(), QByteArray("held"));

    // The enrolment dialog waits, then tells the user in the stop box.
    TForm3 enrolment(dir.path());
    enrolment.Edit1->setText(QStringLiteral("NOVO"));
    enrolment.cb1->setCurrentIndex(0);
    SeenBox box;
    answerNextBox(QStringLiteral("OK"), &box, DataLockWaitMs + 10000);
    QElapsedTimer waited;
    waited.start();
    enrolment.button2->click();
    EXPECT_EQ(box.title, QStringLiteral("Dacilo2"));
    EXPECT_EQ(box.text, dataLockBusyMessage() + QLatin1Char('.'));
    // The whole bounded wait, and not much more.
    EXPECT_GE(waited.elapsed(), DataLockWaitMs - 50);
    EXPECT_LT(waited.elapsed(), DataLockWaitMs + 5000);
    EXPECT_EQ(fileBytes(dir.file(QString::fromLatin1(StudentsFileName))), before);

    // The teacher's lesson import waits for the folder too, and changes nothing then.
    const QString lessons = dir.file(QString::fromLatin1(LessonsFileName));
    const QByteArray lessonsBefore = fileBytes(lessons);
    const QString source = dir.file(QStringLiteral("novas.txt"));
    {
        QFile text(source);
        ASSERT_TRUE(text.open(QIODevice::WriteOnly));
        text.write("# Lição 1\nasdf\njklç\nasdf\njklç\nasdf\njklç\nfim\n");
    }
    QString outText, errText;
    QTextStream out(&outText), err(&errText);
    EXPECT_EQ(importLessons(dir.path(), source, out, err, 300), 1);
    err.flush();
    EXPECT_TRUE(errText.contains(dataLockBusyMessage())) << errText.toStdString();
    EXPECT_EQ(fileBytes(lessons), lessonsBefore);
    EXPECT_FALSE(QFile::exists(dir.file(QStringLiteral("dac001.bak"))));

    // A program that dies holding the folder leaves no lock behind.
    holder->kill();
    ASSERT_TRUE(holder->waitForFinished(10000));
    waited.restart();
    EXPECT_EQ(enrolStudent(dir.path(), QStringLiteral("NOVO"), QString(), 0,
                           QStringLiteral("INICIANTE"), QStringLiteral("1/1/24")),
              EnrolOutcome::Saved);
    EXPECT_LT(waited.elapsed(), 1000);
}

TEST(SharedFolder, ARemovalKilledAnywhereLeavesTheStudentListedOrGoneWithAllHisResults) {
    // A large class, so that the kills fall into every pass of the removal.
    std::vector<TStudentRec> students{studentRecord(0, "LIVRE", "", 1, 0)};
    std::vector<TResultRec> results;
    for (int k = 1; k < 4000; ++k) {
        const QByteArray name = k == 1500 ? QByteArray("ANA") : "ALUNO " + QByteArray::number(k);
        students.push_back(studentRecord(std::int16_t(k), name.constData(), "", 3, 0));
        TResultRec r;
        r.StudentName = QString::fromLatin1(name);
        r.Lesson = 1;
        r.Verdict = QStringLiteral("Aprovado");
        results.push_back(r);
        results.push_back(r);
    }
    const auto prepare = [&](const TempDataDir& dir) {
        writeRecords(dir.path(), StudentsFileName, students);
        writeRecords(dir.path(), ResultsFileName, results);
    };
    TempDataDir done;
    prepare(done);
    const QByteArray studentsBefore = fileBytes(done.file(QString::fromLatin1(StudentsFileName)));
    const QByteArray resultsBefore = fileBytes(done.file(QString::fromLatin1(ResultsFileName)));
    RemoveStudent(done.path(), QStringLiteral("ANA"), {});
    const QByteArray studentsAfter = fileBytes(done.file(QString::fromLatin1(StudentsFileName)));
    const QByteArray resultsAfter = fileBytes(done.file(QString::fromLatin1(ResultsFileName)));

    QElapsedTimer clock;
    clock.start();
    RemoveStudent(done.path(), QStringLiteral("ALUNO 7"), {});
    const qint64 oneRemoval = std::max<qint64>(clock.elapsed(), 20);

    int killedPartWay = 0;
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        TempDataDir dir;
        prepare(dir);
        auto worker = startWorker({QStringLiteral("remove"), dir.path(), QStringLiteral("ANA")});
        ASSERT_TRUE(worker->waitForReadyRead(10000));
        // From the start to past the end of a removal, in twelve steps.
        QThread::msleep(unsigned(oneRemoval * round / 8));
        worker->kill();
        ASSERT_TRUE(worker->waitForFinished(10000));
        const QByteArray studentsNow = fileBytes(dir.file(QString::fromLatin1(StudentsFileName)));
        const QByteArray resultsNow = fileBytes(dir.file(QString::fromLatin1(ResultsFileName)));
        EXPECT_TRUE(studentsNow == studentsBefore || studentsNow == studentsAfter);
        EXPECT_TRUE(resultsNow == resultsBefore || resultsNow == resultsAfter);
        // Gone from the list only with all his results.
        EXPECT_TRUE(studentsNow == studentsBefore || resultsNow == resultsAfter);
        if (studentsNow == studentsBefore && resultsNow == resultsAfter) {
            ++killedPartWay;
        }
        // Removing him again finishes the work.
        RemoveStudent(dir.path(), QStringLiteral("ANA"), {});
        EXPECT_EQ(fileBytes(dir.file(QString::fromLatin1(StudentsFileName))), studentsAfter);
        EXPECT_EQ(fileBytes(dir.file(QString::fromLatin1(ResultsFileName))), resultsAfter);
    }
    std::cout << "kills between the results and the students: " << killedPartWay << "\n";
}
