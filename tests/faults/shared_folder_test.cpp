// SPDX-License-Identifier: GPL-3.0-or-later
// Two programs on one data folder: the commands that write take turns.
#include "classroom/class_window.h"
#include "cli/commands.h"
#include "data/data_lock.h"
#include "data/errors.h"
#include "data/record_file.h"
#include "students/enrol_dialog.h"
#include "students/enrolment.h"
#include "students/student_removal.h"
#include "support/controls.h"
#include "support/data_dir.h"
#include "support/modal.h"
#include "support/records.h"

#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTextStream>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

using namespace dacilo;
using namespace testing_support;

namespace {

// Checks that programs writing to one data folder at the same time neither lose nor double a
// record, and that a write that can't get the folder's lock leaves the files as they were. Other
// programs are played by child processes of the worker, whose printed line tells a test when it
// may go on; the test process then acts as the second program or reads the files back. The same
// rounds run on one path and through two mounts of a folder, where the lock is a holder file kept
// alive by a heartbeat. The last test needs no child: it spoils the lock in several ways and
// compares the folder before and after.
const QString Worker = QStringLiteral(DACILO_FAULT_WORKER);

// Only the error channel is forwarded, so a worker's error text shows in the test's output while
// its standard output stays readable for the "held" and "started" lines. The caller owns the
// process, and destroying a QProcess that still runs kills it, so a test that returns early leaves
// no holder behind.
std::unique_ptr<QProcess> startWorker(const QStringList& args) {
    auto p = std::make_unique<QProcess>();
    p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p->start(Worker, args);
    EXPECT_TRUE(p->waitForStarted(10000)) << Worker.toStdString();
    return p;
}

} // namespace

// The checks after the rounds count on this exact start: PROMO sits at index 1, where the highest
// lesson is read back, the results are empty, and the six ranking places have 0 points, so that
// real scores of 1000 and more displace them.
static void prepareRounds(const QString& dir) {
    writeRecords(dir, StudentsFileName,
                 std::vector<TStudentRec>{studentRecord(0, "LIVRE", "", 1, 0),
                                          studentRecord(1, "PROMO", "", 1, 0)});
    writeRecords(dir, ResultsFileName, std::vector<TResultRec>{});
    writeRecords(dir, RankingFileName,
                 std::vector<TRankingRec>(6, TRankingRec{QString(), 0, QString()}));
}

// Runs copy A of the worker in dirA and copy B in dirB (the same folder, or two ways to it)
// and checks that every enrolment, promotion, score and result is there once.
static void runRoundsAndCheck(const QString& dirA, const QString& dirB, const QString& dir,
                              int Rounds) {
    // Both copies are started before either is waited for; waiting for A first would run them one
    // after the other and nothing would compete.
    auto a =
        startWorker({QStringLiteral("rounds"), dirA, QStringLiteral("A"), QString::number(Rounds)});
    auto b =
        startWorker({QStringLiteral("rounds"), dirB, QStringLiteral("B"), QString::number(Rounds)});
    for (QProcess* p : {a.get(), b.get()}) {
        ASSERT_TRUE(p->waitForFinished(240000));
        EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p->exitCode(), 0);
    }
    // Every enrolment once: each copy's own names, and each shared name by one of them.
    const auto students = readRecords<TStudentRec>(dir, StudentsFileName);
    QMap<QString, int> names;
    for (std::size_t k = 0; k < students.size(); ++k) {
        // An Id equals its position in the file. Two enrolments that both worked from the same old
        // state of the file would break this, or overwrite one another and fail the count below.
        EXPECT_EQ(students[k].Id, int(k));
        ++names[students[k].Name];
    }
    // Two prepared records plus, per round, one COMUM name, one of A's and one of B's: 602 for 200
    // rounds. Both copies try each COMUM name, but only one of them may add it.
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
    const auto results = readRecords<TResultRec>(dir, ResultsFileName);
    EXPECT_EQ(results.size(), std::size_t(2 * Rounds));
    QMap<QString, int> lessons;
    for (const TResultRec& r : results) {
        // The worker saves its results under the bare tag, with the round as the lesson, so round
        // 17 of copy A is counted under "A 17". The total above would not notice one result lost
        // and another doubled; the count per key does.
        ++lessons[r.StudentName + QLatin1Char(' ') + QString::number(r.Lesson)];
    }
    for (int i = 0; i < Rounds; ++i) {
        EXPECT_EQ(lessons.value(QStringLiteral("A %1").arg(i)), 1) << i;
        EXPECT_EQ(lessons.value(QStringLiteral("B %1").arg(i)), 1) << i;
    }

    // The ranking holds the six best of all 400 scores: A's are 1000 + 2i, B's one more.
    const auto ranking = readRecords<TRankingRec>(dir, RankingFileName);
    ASSERT_EQ(ranking.size(), 6u);
    for (int k = 0; k < 6; ++k) {
        // With 200 rounds the best score is 1000 + 398 + 1 = 1399, and each place below has one
        // point less, down to 1394.
        const int points = 1000 + 2 * (Rounds - 1) + 1 - k;
        // The parity tells the copy and the halved remainder tells the round: 1399 is odd and 399
        // / 2 gives 199, so "B 199" comes first; 1398 gives "A 199", and the sixth place, 1394,
        // gives "A 197".
        const QString tag = points % 2 ? QStringLiteral("B") : QStringLiteral("A");
        EXPECT_EQ(ranking[std::size_t(k)].Points, points) << k;
        EXPECT_EQ(ranking[std::size_t(k)].Name,
                  tag + QLatin1Char(' ') + QString::number((points - 1000) / 2))
            << k;
    }
}

TEST(SharedFolder, TwoProgramsEndingLessonsAndEnrollingAtOnceLoseAndDoubleNothing) {
    TempDataDir dir;
    prepareRounds(dir.path());
    // All three paths are the same here, so the two workers meet on the folder directly, without a
    // mount between them.
    runRoundsAndCheck(dir.path(), dir.path(), dir.path(), 200);
}

TEST(SharedFolder, AHeldFolderIsWaitedForABoundedTimeAndAKilledHolderFreesIt) {
    TempDataDir dir;
    const QByteArray before = fileBytes(dir.file(QString::fromLatin1(StudentsFileName)));
    auto holder = startWorker({QStringLiteral("hold"), dir.path(), QStringLiteral("60000")});
    // The worker prints "held" only after it has constructed its lock. Going on before that line
    // arrives could let the enrolment below get the folder first.
    ASSERT_TRUE(holder->waitForReadyRead(10000));
    ASSERT_EQ(holder->readLine().trimmed(), QByteArray("held"));

    // The enrolment dialog waits, then tells the user in the stop box.
    TForm3 enrolment(dir.path());
    control<QLineEdit>(&enrolment, "Edit1")->setText(QStringLiteral("NOVO"));
    control<QComboBox>(&enrolment, "cb1")->setCurrentIndex(0);
    SeenBox box;
    // The answer is arranged before the click because click() runs the button's handler to its
    // end, including the modal box. Its time limit has to exceed the lock wait, since the box
    // appears only after that wait has run out.
    answerNextBox(QStringLiteral("OK"), &box, DataLockWaitMs + 10000);
    QElapsedTimer waited;
    waited.start();
    control<QPushButton>(&enrolment, "button2")->click();
    EXPECT_EQ(box.title, QStringLiteral("Dacilo2"));
    EXPECT_EQ(box.text, dataLockBusyMessage() + QLatin1Char('.'));
    // The whole bounded wait, and not much more.
    EXPECT_GE(waited.elapsed(), DataLockWaitMs - 50);
    // The clock is read after the box was answered, so the margin of 5 seconds also covers showing
    // and closing it.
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
    // QTextStream buffers what is written to it, so errText can be relied on only after the flush.
    err.flush();
    EXPECT_TRUE(errText.contains(dataLockBusyMessage())) << errText.toStdString();
    EXPECT_EQ(fileBytes(lessons), lessonsBefore);
    // The refusal has to come before the import touches anything, so not even a backup of the old
    // lessons may exist.
    EXPECT_FALSE(QFile::exists(dir.file(QStringLiteral("dac001.bak"))));

    // The class view reads the folder without waiting for its holder.
    waited.restart();
    const ClassWindow turma(dir.path());
    // The holder still has the folder at this point. Half the lock wait is the limit, because a
    // window that waited for the lock would need the whole of it.
    EXPECT_LT(waited.elapsed(), DataLockWaitMs / 2);
    const QLabel* const estado = control<QLabel>(&turma, "estado");
    EXPECT_TRUE(estado->text().endsWith(QStringLiteral(" alunos"))) << estado->text().toStdString();

    // A program that dies holding the folder leaves no lock behind.
    holder->kill();
    ASSERT_TRUE(holder->waitForFinished(10000));
    waited.restart();
    // The same name that was refused above now goes in, and within a second, so the lock ended
    // with its process and did not have to time out.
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
        // ANA stands in the middle of the class, so that records before and after hers have to
        // survive the removal unchanged.
        const QByteArray name = k == 1500 ? QByteArray("ANA") : "ALUNO " + QByteArray::number(k);
        students.push_back(studentRecord(std::int16_t(k), name.constData(), "", 3, 0));
        TResultRec r;
        r.StudentName = QString::fromLatin1(name);
        r.Lesson = 1;
        r.Verdict = QStringLiteral("Aprovado");
        // Each student gets the same result twice, so a removal that stopped at the first match
        // would leave one behind.
        results.push_back(r);
        results.push_back(r);
    }
    const auto prepare = [&](const TempDataDir& dir) {
        writeRecords(dir.path(), StudentsFileName, students);
        writeRecords(dir.path(), ResultsFileName, results);
    };
    // This folder gives the reference: one undisturbed removal supplies the exact bytes that both
    // files must have afterwards. The killed runs start from the same records and are compared
    // with these bytes.
    TempDataDir done;
    prepare(done);
    const QByteArray studentsBefore = fileBytes(done.file(QString::fromLatin1(StudentsFileName)));
    const QByteArray resultsBefore = fileBytes(done.file(QString::fromLatin1(ResultsFileName)));
    RemoveStudent(done.path(), QStringLiteral("ANA"), {});
    const QByteArray studentsAfter = fileBytes(done.file(QString::fromLatin1(StudentsFileName)));
    const QByteArray resultsAfter = fileBytes(done.file(QString::fromLatin1(ResultsFileName)));

    QElapsedTimer clock;
    clock.start();
    // A second removal is timed only after the reference bytes were taken, so it can't alter them.
    // The floor of 20 ms keeps the pauses below from all shrinking to nothing on a fast disk.
    RemoveStudent(done.path(), QStringLiteral("ALUNO 7"), {});
    const qint64 oneRemoval = std::max<qint64>(clock.elapsed(), 20);

    int killedPartWay = 0;
    // The pause before the kill is an eighth of a removal times the round. If a removal takes 80
    // ms, the kills come after 0, 10, 20 and so on up to 110 ms; from round 8 on the worker has
    // had at least the measured time.
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        TempDataDir dir;
        prepare(dir);
        auto worker = startWorker({QStringLiteral("remove"), dir.path(), QStringLiteral("ANA")});
        // "started" is printed just before the removal begins, so the pause is measured from there
        // and leaves out the time the process needs to start.
        ASSERT_TRUE(worker->waitForReadyRead(10000));
        // From the start to past the end of a removal, in twelve steps.
        QThread::msleep(unsigned(oneRemoval * round / 8));
        worker->kill();
        ASSERT_TRUE(worker->waitForFinished(10000));
        const QByteArray studentsNow = fileBytes(dir.file(QString::fromLatin1(StudentsFileName)));
        const QByteArray resultsNow = fileBytes(dir.file(QString::fromLatin1(ResultsFileName)));
        // Each file must be wholly old or wholly new; a half-written one matches neither. Of the
        // four combinations left, the check further down forbids new students with old results,
        // which would leave results of a student no longer listed.
        EXPECT_TRUE(studentsNow == studentsBefore || studentsNow == studentsAfter);
        EXPECT_TRUE(resultsNow == resultsBefore || resultsNow == resultsAfter);
        // Gone from the list only with all his results.
        EXPECT_TRUE(studentsNow == studentsBefore || resultsNow == resultsAfter);
        // This is the one mixed state allowed: the results are already gone and the student is
        // still listed, so the removal can be repeated by name.
        if (studentsNow == studentsBefore && resultsNow == resultsAfter) {
            ++killedPartWay;
        }
        // Removing him again finishes the work.
        RemoveStudent(dir.path(), QStringLiteral("ANA"), {});
        EXPECT_EQ(fileBytes(dir.file(QString::fromLatin1(StudentsFileName))), studentsAfter);
        EXPECT_EQ(fileBytes(dir.file(QString::fromLatin1(ResultsFileName))), resultsAfter);
    }
    // The number is printed and not checked, because where a kill lands depends on the machine's
    // speed.
    std::cout << "kills between the results and the students: " << killedPartWay << "\n";
}

// Two machines on one file server whose locks do not reach from one to the other: two
// bindfs (FUSE) mounts of one folder, as SSHFS or NFS "nolock" give a lab.
class TwoMounts : public ::testing::Test {
protected:
    // A skip returns from here at once and the test body is not run, but TearDown still is. That
    // matters when the first mount succeeds and the second does not.
    void SetUp() override {
        if (::geteuid() != 0) {
            GTEST_SKIP() << "mounting bindfs needs root; the two-machine cases were not run";
        }
        if (QProcess::execute(
                QStringLiteral("sh"),
                {QStringLiteral("-c"), QStringLiteral("command -v bindfs >/dev/null")}) != 0) {
            GTEST_SKIP() << "bindfs is not installed (scripts/setup.sh installs it)";
        }
        // "servidor" is the real folder and the other two are empty mount points that show it. The
        // tests write through the mounts and read the outcome straight from the server's side.
        for (const char* name : {"servidor", "maquina1", "maquina2"}) {
            ASSERT_TRUE(QDir(root_.path()).mkdir(QString::fromLatin1(name)));
        }
        for (const QString& mount : {one(), two()}) {
            // No attribute caching, as the NFS client's close-to-open rule gives.
            if (QProcess::execute(
                    QStringLiteral("bindfs"),
                    {QStringLiteral("-o"),
                     QStringLiteral("attr_timeout=0,entry_timeout=0,negative_timeout=0"), server(),
                     mount}) != 0) {
                GTEST_SKIP() << "bindfs could not mount (no /dev/fuse?)";
            }
            // Only a mount that succeeded is recorded, so TearDown never tries to undo one that
            // does not exist.
            mounted_.push_back(mount);
        }
        // The tests of this fixture are about the holder file. If another kind of lock were chosen
        // for the mount, they would pass or fail for reasons that have nothing to do with it.
        ASSERT_EQ(lockKindFor(one()), LockKind::HolderFile);
    }
    // Runs before root_ is destroyed, so the mounts are detached before their folder goes. The
    // lazy option detaches a mount even if something still has a file open in it.
    void TearDown() override {
        for (const QString& mount : mounted_) {
            QProcess::execute(QStringLiteral("umount"), {QStringLiteral("-l"), mount});
        }
    }
    QString server() const { return root_.path() + QStringLiteral("/servidor"); }
    QString one() const { return root_.path() + QStringLiteral("/maquina1"); }
    QString two() const { return root_.path() + QStringLiteral("/maquina2"); }

    TempDataDir root_{false};
    QStringList mounted_;
};

TEST_F(TwoMounts, TwoMachinesEndingLessonsAndEnrollingAtOnceLoseAndDoubleNothing) {
    prepareRounds(server());
    runRoundsAndCheck(one(), two(), server(), 200);
    // Once both copies have ended normally, the last one must have taken its holder file away.
    EXPECT_FALSE(QFile::exists(server() + QLatin1Char('/') + QString::fromLatin1(HolderFileName)));
}

TEST_F(TwoMounts, ALivingHolderKeepsTheFolderAndAKilledOneIsTakenOverWithinTheBound) {
    writeRecords(server(), StudentsFileName, std::vector<TStudentRec>{});
    const auto enrol = [&](const QString& name) {
        return enrolStudent(two(), name, QString(), 0, QStringLiteral("INICIANTE"),
                            QStringLiteral("1/1/24"));
    };

    // A holder that works longer than the bound keeps the folder: its heartbeat goes on.
    const int longWork = StaleHolderMs + 2500;
    auto living = startWorker({QStringLiteral("hold"), one(), QString::number(longWork)});
    ASSERT_TRUE(living->waitForReadyRead(10000));
    ASSERT_EQ(living->readLine().trimmed(), QByteArray("held"));
    QElapsedTimer waited;
    waited.start();
    EXPECT_EQ(enrol(QStringLiteral("ESPERA")), EnrolOutcome::Saved);
    EXPECT_GE(waited.elapsed(), longWork - 500);
    ASSERT_TRUE(living->waitForFinished(10000));
    EXPECT_EQ(living->exitCode(), 0);

    // A holder killed on the other machine is taken over once its heartbeat has stopped
    // for the bound, and no later than one more look.
    auto killed = startWorker({QStringLiteral("hold"), one(), QStringLiteral("60000")});
    ASSERT_TRUE(killed->waitForReadyRead(10000));
    ASSERT_EQ(killed->readLine().trimmed(), QByteArray("held"));
    killed->kill();
    ASSERT_TRUE(killed->waitForFinished(10000));
    // A killed process can't delete its holder file. The check makes sure that the file is really
    // left over, so the next enrolment has to take it over and does not simply find the folder
    // free.
    ASSERT_TRUE(QFile::exists(server() + QLatin1Char('/') + QString::fromLatin1(HolderFileName)));
    waited.restart();
    EXPECT_EQ(enrol(QStringLiteral("DEPOIS")), EnrolOutcome::Saved);
    std::cout << "killed holder taken over after " << waited.elapsed() << " ms\n";
    // The last heartbeat may lie up to one interval before the kill, so the takeover may come that
    // much sooner than the full bound after it; the 500 ms are slack for timing.
    EXPECT_GE(waited.elapsed(), StaleHolderMs - HolderHeartbeatMs - 500);
    EXPECT_LE(waited.elapsed(), StaleHolderMs + 2 * HolderHeartbeatMs + 1000);

    const auto students = readRecords<TStudentRec>(server(), StudentsFileName);
    // The file began empty, so two records in this order show that both enrolments were kept, the
    // waiting one and the one after the takeover.
    ASSERT_EQ(students.size(), 2u);
    EXPECT_EQ(students[0].Name, QStringLiteral("ESPERA"));
    EXPECT_EQ(students[1].Name, QStringLiteral("DEPOIS"));
}

namespace {

// Stands in for the system's lock call and fails with ENOLCK, the error a file system gives when
// it has no locks to offer.
int noLocks(int) {
    errno = ENOLCK;
    return -1;
}

// Hidden and system entries are listed too, so a leftover temporary file or a broken link shows up
// as a difference. A subfolder is only marked as one; what it contains is not compared.
QMap<QString, QByteArray> folderBytes(const QString& dir) {
    QMap<QString, QByteArray> bytes;
    for (const QFileInfo& f : QDir(dir).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot |
                                                      QDir::Hidden | QDir::System)) {
        bytes[f.fileName()] = f.isFile() ? fileBytes(f.filePath()) : QByteArray("<pasta>");
    }
    return bytes;
}

} // namespace

TEST(SharedFolder, ALockThatCannotBeHadRefusesTheWritingCommandsAndWritesNothing) {
    // Its address is handed to forceKind, so it has to outlive the rounds that use it.
    const LockKind holderFile = LockKind::HolderFile;
    struct Case {
        const char* what;
        std::function<void(const QString& lock, const QString& dir)> make;
        const char* reason;
        bool needsRoot;
    };
    const std::vector<Case> cases{
        {"a folder as the lock",
         [](const QString& lock, const QString&) {
             // The path must be free first, since mkdir fails where a file already exists.
             QFile::remove(lock);
             QDir().mkdir(lock);
         },
         "dacilo2.lck, a trava da pasta de dados, é uma pasta e não um arquivo", false},
        {"another user's file",
         [](const QString& lock, const QString&) {
             writeBytes(lock, QByteArray());
             ASSERT_EQ(::chmod(QFile::encodeName(lock).constData(), 0644), 0);
             ASSERT_EQ(::chown(QFile::encodeName(lock).constData(), 65534, 65534), 0);
         },
         "dacilo2.lck, a trava da pasta de dados, pertence a outro usuário e só ele pode gravá-lo",
         true},
        {"a read-only lock",
         [](const QString& lock, const QString&) {
             writeBytes(lock, QByteArray());
             // Root normally passes permission bits, so when the tests run as root a failing open
             // can't be what brings about this refusal; the mode itself has to be noticed.
             ASSERT_EQ(::chmod(QFile::encodeName(lock).constData(), 0444), 0);
         },
         "dacilo2.lck, a trava da pasta de dados, é somente para leitura", false},
        {"a link as the lock",
         [](const QString& lock, const QString& dir) {
             // The link points to an ordinary, existing file, so it is the link that must be
             // refused and not a missing target.
             writeBytes(dir + QStringLiteral("/outro"), QByteArray());
             QFile::remove(lock);
             QFile::link(dir + QStringLiteral("/outro"), lock);
         },
         "dacilo2.lck, a trava da pasta de dados, não é um arquivo comum", false},
        {"a share whose locks fail",
         [](const QString&, const QString&) { DataFolderLock::setLockCall(noLocks); },
         "o sistema de arquivos da pasta de dados não oferece travas", false},
        {"a folder as the holder file",
         [&](const QString&, const QString& dir) {
             DataFolderLock::forceKind(&holderFile);
             QDir().mkdir(dir + QLatin1Char('/') + QString::fromLatin1(HolderFileName));
         },
         "dacilo2.dono, que diz quem grava na pasta de dados, não é um arquivo comum", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.needsRoot && ::geteuid() != 0) {
            std::cout << "not run without root (a file of another user): " << c.what << "\n";
            continue;
        }
        TempDataDir dir;
        const QString lock = dir.file(QString::fromLatin1(LockFileName));
        // The lock file that any earlier command would have left.
        writeBytes(lock, QByteArray());
        c.make(lock, dir.path());
        // Taken after the lock was spoiled, so the spoiled state belongs to what must stay: a
        // command that replaced or repaired the lock would fail the comparison too.
        const auto before = folderBytes(dir.path());
        const QString reason = QStringLiteral("Nada foi gravado: ") + QString::fromUtf8(c.reason);

        try {
            enrolStudent(dir.path(), QStringLiteral("NOVO"), QString(), 0,
                         QStringLiteral("INICIANTE"), QStringLiteral("1/1/24"));
            ADD_FAILURE() << "the enrolment went on";
        } catch (const DaciloError& e) {
            EXPECT_TRUE(e.message().startsWith(reason)) << e.message().toStdString();
        }
        // The teacher's import says the same and keeps the lessons.
        const QString source = dir.file(QStringLiteral("novas.txt"));
        writeBytes(source, "# Lição 1\nasdf\njklç\nasdf\njklç\nasdf\njklç\nfim\n");
        QString outText, errText;
        QTextStream out(&outText), err(&errText);
        EXPECT_EQ(importLessons(dir.path(), source, out, err, 300), 1);
        err.flush();
        EXPECT_TRUE(errText.contains(reason)) << errText.toStdString();
        // The source was written after the snapshot, so it has to go before the folder is
        // compared.
        QFile::remove(source);
        EXPECT_EQ(folderBytes(dir.path()), before);

        // Both settings belong to the class and not to one lock, so without this reset the next
        // case would meet the failing lock call or the forced kind.
        DataFolderLock::setLockCall(nullptr);
        DataFolderLock::forceKind(nullptr);
    }
}
