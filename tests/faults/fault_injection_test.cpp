// SPDX-License-Identifier: GPL-3.0-or-later
// Every command that writes, with a failing disk at each of its calls in turn: every file
// it touches is afterwards its old self or its new self, whole, and nothing stored before
// is lost.
#include "cli/commands.h"
#include "data/errors.h"
#include "data/record_file.h"
#include "keystats/key_stats_file.h"
#include "practice/evaluation.h"
#include "progress/report.h"
#include "ranking/ranking_update.h"
#include "students/enrolment.h"
#include "students/student_removal.h"
#include "support/data_dir.h"
#include "support/fault_plan.h"
#include "support/records.h"

#include <QDir>
#include <QMap>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>

using namespace dacilo;
using namespace testing_support;

namespace {

const QString ReportName = QStringLiteral("relatorio.rpt");
// The teacher's files: lessons to import, and the exports of an earlier day.
const QString LessonSourceName = QStringLiteral("novas.txt");
const QString LessonExportName = QStringLiteral("licoes.txt");
const QString ResultsExportName = QStringLiteral("resultados.csv");

QByteArray threeLessons() {
    QByteArray text;
    for (const char* first : {"asdf", "jklç", "fjfj"}) {
        text += QByteArray("# lição\n");
        for (int k = 0; k < 7; ++k) {
            text += QByteArray(first) + ' ' + QByteArray::number(k) + '\n';
        }
    }
    return text;
}

// A teacher's command run as the command line runs it; a failure throws what it said.
void teacherCommand(const std::function<int(QTextStream&, QTextStream&)>& command) {
    QString outText;
    QString errText;
    QTextStream out(&outText);
    QTextStream err(&errText);
    const int code = command(out, err);
    err.flush();
    if (code != 0) {
        throw DaciloError(errText);
    }
}

// A lesson's keystroke statistics: two characters, one of them with a confusion.
LessonKeyStats keyStatsOf(const char* name) {
    LessonKeyStats s;
    s.student = QString::fromLatin1(name);
    s.lesson = 5;
    s.attempt = 1;
    CharStats a;
    a.ch = u'a';
    a.asked = 40;
    a.wrong = 2;
    a.confusions[0] = {u's', 2};
    CharStats c;
    c.ch = u'ç';
    c.asked = 9;
    s.chars = {a, c};
    return s;
}

// The class's data: ANA (record 1, highest lesson 5) with three results, BETO with two,
// a ranking of 12000 down to 7000, and a report saved before.
void prepare(const TempDataDir& dir) {
    writeRecords(dir.path(), StudentsFileName,
                 std::vector<TStudentRec>{studentRecord(0, "LIVRE", "", 1, 0),
                                          studentRecord(1, "ANA", "A", 5, 1),
                                          studentRecord(2, "BETO", "", 2, 0)});
    std::vector<TResultRec> results;
    for (const auto& [name, lesson] : std::vector<std::pair<const char*, int>>{
             {"ANA", 3}, {"BETO", 1}, {"ANA", 4}, {"ANA", 5}, {"BETO", 2}}) {
        LessonFigures f;
        f.studentName = QString::fromLatin1(name);
        f.lesson = std::int16_t(lesson);
        f.speed = 120;
        f.correctKeys = 400;
        f.wrongKeys = 20;
        f.minutes = 3;
        f.verdict = PassedVerdict;
        results.push_back(makeResultRecord(f, QStringLiteral("2/3/24")));
    }
    writeRecords(dir.path(), ResultsFileName, results);
    std::vector<TRankingRec> ranking;
    for (int k = 0; k < 6; ++k) {
        ranking.push_back({QStringLiteral("R%1").arg(k), std::uint16_t(12000 - 1000 * k),
                           QStringLiteral("1/1/24")});
    }
    writeRecords(dir.path(), RankingFileName, ranking);
    saveReportFile(dir.file(ReportName), {QStringLiteral("Dacilo 2.0 "), QStringLiteral("old")});
    // An import of an earlier day left its backup; the exports of that day are there too.
    TLessonRec earlier;
    earlier.Number = 1;
    earlier.Lines.fill(QStringLiteral("earlier lesson"));
    writeRecords<TLessonRec>(dir.path(), LessonsBackupFileName, {earlier});
    writeBytes(dir.file(LessonSourceName), threeLessons());
    writeBytes(dir.file(LessonExportName), "# old export\n");
    writeBytes(dir.file(ResultsExportName), "old,export\r\n");
    for (const char* name : {"ANA", "BETO", "ANA"}) {
        appendKeyStats(dir.path(), keyStatsOf(name));
    }
}

// The end of ANA's lesson 5, passed with a score that takes place 3: the ranking, the
// promotion and the result record, in the order the main window runs them.
void endLesson(const QString& dataDir) {
    RankingFile ranking(dataDir, RankingFileName);
    updateRanking(ranking, QStringLiteral("ANA"), 10500, QStringLiteral("4/5/24"));
    StudentFile students(dataDir, StudentsFileName);
    promoteStudent(students, 1, 6);
    LessonFigures f;
    f.studentName = QStringLiteral("ANA");
    f.lesson = 5;
    f.speed = 110;
    f.correctKeys = 420;
    f.wrongKeys = 7;
    f.minutes = 3;
    f.seconds = 52;
    f.verdict = PassedVerdict;
    ResultFile results(dataDir, ResultsFileName);
    appendResult(results, makeResultRecord(f, QStringLiteral("4/5/24")));
}

struct Command {
    const char* name;
    std::function<void(const QString&)> run;
    // The files it changes, in the order it changes them: a later one is new only when
    // every earlier one is.
    QStringList files;
    // Run again after a failure, it completes the work (an end of lesson would enter its
    // score twice, so it is not run again).
    bool repeatable = true;
    // A folder that takes no new file.
    bool noNewFile = false;
};

const Command Commands[] = {
    {"Enrolment",
     [](const QString& d) {
         enrolStudent(d, QStringLiteral("NOVO"), QStringLiteral("X"), 2,
                      QStringLiteral("INTERMEDIARIO"), QStringLiteral("4/5/24"));
     },
     {QString::fromLatin1(StudentsFileName)}},
    {"EndOfLesson",
     endLesson,
     {QString::fromLatin1(RankingFileName), QString::fromLatin1(StudentsFileName),
      QString::fromLatin1(ResultsFileName)},
     false},
    // The results go first: the student leaves the list only once his results are gone.
    {"Removal",
     [](const QString& d) { RemoveStudent(d, QStringLiteral("ANA"), {}); },
     {QString::fromLatin1(ResultsFileName), QString::fromLatin1(StudentsFileName),
      QString::fromLatin1(KeyStatsFileName)}},
    {"KeyStatsAppend",
     [](const QString& d) { appendKeyStats(d, keyStatsOf("BETO")); },
     {QString::fromLatin1(KeyStatsFileName)}},
    {"ReportSaveOverAnOldOne",
     [](const QString& d) {
         saveReportFile(dataFilePath(d, ReportName),
                        {QStringLiteral("Dacilo 2.0 "), QStringLiteral("a longer new report")});
     },
     {ReportName}},
    {"ReportSaveInPlace",
     [](const QString& d) {
         saveReportFile(dataFilePath(d, ReportName), {QStringLiteral("in place, longer")});
     },
     {ReportName},
     true,
     true},
    // The backup takes the old lessons only when the new ones will take their place.
    {"LessonImport",
     [](const QString& d) {
         teacherCommand([&](QTextStream& out, QTextStream& err) {
             return importLessons(d, dataFilePath(d, LessonSourceName), out, err);
         });
     },
     {QString::fromLatin1(LessonsBackupFileName), QString::fromLatin1(LessonsFileName)}},
    {"LessonExport",
     [](const QString& d) {
         teacherCommand([&](QTextStream& out, QTextStream& err) {
             return exportLessons(d, dataFilePath(d, LessonExportName), out, err);
         });
     },
     {LessonExportName}},
    {"LessonExportInPlace",
     [](const QString& d) {
         teacherCommand([&](QTextStream& out, QTextStream& err) {
             return exportLessons(d, dataFilePath(d, LessonExportName), out, err);
         });
     },
     {LessonExportName},
     true,
     true},
    {"ResultsExport",
     [](const QString& d) {
         teacherCommand([&](QTextStream& out, QTextStream& err) {
             return exportResults(d, dataFilePath(d, ResultsExportName), out, err);
         });
     },
     {ResultsExportName}},
    {"ResultsExportInPlace",
     [](const QString& d) {
         teacherCommand([&](QTextStream& out, QTextStream& err) {
             return exportResults(d, dataFilePath(d, ResultsExportName), out, err);
         });
     },
     {ResultsExportName},
     true,
     true},
};

QMap<QString, QByteArray> filesOf(const TempDataDir& dir, const QStringList& names) {
    QMap<QString, QByteArray> files;
    for (const QString& name : names) {
        files.insert(name, fileBytes(dir.file(name)));
    }
    return files;
}

// Every file but the lock and the removal's two copies, which hold nothing of their own.
QStringList lastingFiles(const TempDataDir& dir) {
    QStringList names = QDir(dir.path()).entryList(QDir::Files);
    names.removeAll(QString::fromLatin1(LockFileName));
    names.removeAll(QString::fromLatin1(StudentsCopyFileName));
    names.removeAll(QString::fromLatin1(ResultsCopyFileName));
    return names;
}

// Runs a command in a prepared folder under a plan; true when it failed.
bool runUnder(const Command& c, const TempDataDir& dir, FaultPlan& plan) {
    if (c.noNewFile) {
        plan.failOnFile(sys::Call::Open, QStringLiteral(".novo0"), EACCES);
    }
    try {
        c.run(dir.path());
    } catch (const DaciloError&) {
        return true;
    }
    return false;
}

} // namespace

TEST(FaultInjection, EveryWritePointOfEveryCommandLeavesEachFileOldOrNew) {
    int pointsInAll = 0;
    for (const Command& c : Commands) {
        SCOPED_TRACE(c.name);
        // A clean run gives the new content and the number of calls that may fail.
        TempDataDir clean;
        prepare(clean);
        const auto before = filesOf(clean, lastingFiles(clean));
        const QStringList names = lastingFiles(clean);
        int points = 0;
        {
            FaultPlan counting;
            ASSERT_FALSE(runUnder(c, clean, counting));
            points = counting.calls();
        }
        const auto after = filesOf(clean, names);
        for (const QString& f : c.files) {
            ASSERT_NE(before[f], after[f]) << "the command does not change " << f.toStdString();
        }
        ASSERT_GT(points, 0);
        pointsInAll += points;
        std::cout << c.name << ": " << points << " write points\n";

        for (const Fault fault : {Fault::NoSpace, Fault::IoFailure, Fault::ShortWrite}) {
            for (int n = 1; n <= points; ++n) {
                SCOPED_TRACE(std::string(faultName(fault)) + " at call " + std::to_string(n));
                TempDataDir dir;
                prepare(dir);
                bool failed = false;
                {
                    FaultPlan plan;
                    plan.failAt(n, fault);
                    failed = runUnder(c, dir, plan);
                    ASSERT_GT(plan.failures(), 0);
                }
                // No file came or went, and every file is old or new, whole.
                EXPECT_EQ(lastingFiles(dir), names);
                const auto now = filesOf(dir, names);
                bool earlierNew = true;
                for (const QString& f : names) {
                    if (!c.files.contains(f)) {
                        EXPECT_EQ(now[f], before[f]) << f.toStdString() << " changed";
                    }
                }
                for (const QString& f : c.files) {
                    const bool isNew = now[f] == after[f];
                    EXPECT_TRUE(isNew || now[f] == before[f]) << f.toStdString() << " is torn";
                    // What comes later in a command is never done before what comes first.
                    EXPECT_TRUE(earlierNew || !isNew) << f.toStdString() << " is new too early";
                    earlierNew = isNew;
                }
                if (!failed) {
                    // A failure the command got over (a new file that could not be made
                    // gives way to a rewrite in place) must still give the whole result.
                    EXPECT_EQ(now, after);
                }
                // Whatever was left undone, doing the command again completes it.
                if (failed && c.repeatable) {
                    FaultPlan again;
                    EXPECT_FALSE(runUnder(c, dir, again));
                    EXPECT_EQ(filesOf(dir, names), after);
                }
            }
        }
    }
    std::cout << "write points in all: " << pointsInAll << "\n";
}
