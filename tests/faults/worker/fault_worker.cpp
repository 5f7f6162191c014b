// SPDX-License-Identifier: GPL-3.0-or-later
// A second program on the same data folder, for the tests: it runs the same operations as
// the program's commands, many times over, while the test runs another copy of it.
//
//   fault_worker rounds DIR TAG N   N rounds of: enrol "COMUM i" (the other copy tries the
//                                   same name), enrol "TAG i", enter TAG i's score into the
//                                   ranking, raise PROMO's highest lesson to i + 1, append
//                                   a result of TAG for lesson i
//   fault_worker hold DIR MS        holds the folder's lock for MS milliseconds
//   fault_worker remove DIR NAME    removes a student, saying "started" first
//   fault_worker enrol DIR NAME     enrols a student as the enrolment dialog does
//   fault_worker result DIR NAME L  saves a passed result of lesson L, as a lesson's end does
#include "data/data_lock.h"
#include "data/errors.h"
#include "data/record_file.h"
#include "practice/evaluation.h"
#include "ranking/ranking_update.h"
#include "students/enrolment.h"
#include "students/student_removal.h"

#include <QCoreApplication>
#include <QString>
#include <chrono>
#include <cstdio>
#include <thread>

using namespace dacilo;

namespace {

// The scores of the two copies never meet: A's are even, B's odd.
std::uint16_t scoreOf(const QString& tag, int round) {
    return std::uint16_t(1000 + 2 * round + (tag == QStringLiteral("B") ? 1 : 0));
}

int promoIndex(const QString& dir) {
    StudentFile students(dir, StudentsFileName);
    students.open();
    const auto all = students.readAll();
    students.close();
    for (const TStudentRec& s : all) {
        if (s.Name == QStringLiteral("PROMO")) {
            return s.Id;
        }
    }
    throw DaciloError(QStringLiteral("no PROMO"));
}

void rounds(const QString& dir, const QString& tag, int n) {
    const std::int16_t promo = std::int16_t(promoIndex(dir));
    for (int i = 0; i < n; ++i) {
        const QString date = QStringLiteral("1/1/24");
        enrolStudent(dir, QStringLiteral("COMUM %1").arg(i), QString(), 0,
                     QStringLiteral("INICIANTE"), date);
        enrolStudent(dir, QStringLiteral("%1 %2").arg(tag).arg(i), QString(), 0,
                     QStringLiteral("INICIANTE"), date);
        RankingFile ranking(dir, RankingFileName);
        updateRanking(ranking, QStringLiteral("%1 %2").arg(tag).arg(i), scoreOf(tag, i), date);
        StudentFile students(dir, StudentsFileName);
        promoteStudent(students, promo, std::int16_t(i + 1));
        LessonFigures f;
        f.studentName = tag;
        f.lesson = std::int16_t(i);
        f.speed = 100;
        f.correctKeys = 400;
        f.verdict = PassedVerdict;
        ResultFile results(dir, ResultsFileName);
        appendResult(results, makeResultRecord(f, date));
    }
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    try {
        if (args.size() == 5 && args[1] == QStringLiteral("rounds")) {
            rounds(args[2], args[3], args[4].toInt());
            return 0;
        }
        if (args.size() == 4 && args[1] == QStringLiteral("remove")) {
            std::printf("started\n");
            std::fflush(stdout);
            RemoveStudent(args[2], args[3], {});
            return 0;
        }
        if (args.size() == 4 && args[1] == QStringLiteral("enrol")) {
            return enrolStudent(args[2], args[3], QString(), 0, QStringLiteral("INICIANTE"),
                                QStringLiteral("1/2/24")) == EnrolOutcome::Saved
                       ? 0
                       : 1;
        }
        if (args.size() == 5 && args[1] == QStringLiteral("result")) {
            LessonFigures f;
            f.studentName = args[3];
            f.lesson = std::int16_t(args[4].toInt());
            f.speed = 120;
            f.correctKeys = 400;
            f.verdict = PassedVerdict;
            ResultFile results(args[2], ResultsFileName);
            appendResult(results, makeResultRecord(f, QStringLiteral("1/2/24")));
            return 0;
        }
        if (args.size() == 4 && args[1] == QStringLiteral("hold")) {
            const DataFolderLock lock(args[2]);
            std::printf("held\n");
            std::fflush(stdout);
            std::this_thread::sleep_for(std::chrono::milliseconds(args[3].toInt()));
            return 0;
        }
    } catch (const DaciloError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    std::fprintf(
        stderr,
        "usage: fault_worker rounds DIR TAG N | hold DIR MS | remove DIR NAME | enrol DIR NAME | "
        "result DIR NAME LESSON\n");
    return 2;
}
