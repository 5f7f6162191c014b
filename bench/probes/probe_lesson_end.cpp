// SPDX-License-Identifier: GPL-3.0-or-later
// One pupil's program at the end of a lesson, for the lesson-end benchmark: it says
// "ready", waits for "go" on its standard input, then writes what the main window writes
// when a lesson ends (the ranking, the promotion, the result, each under the folder's
// exclusion) and prints the monotonic clock in nanoseconds when it is done.
//
//   probe_lesson_end DIR STUDENT_INDEX NAME [arquivo]   (arquivo: the holder-file lock)
#include "data/data_lock.h"
#include "data/errors.h"
#include "data/record_file.h"
#include "practice/evaluation.h"
#include "ranking/ranking_update.h"

#include <QCoreApplication>
#include <cstdio>
#include <ctime>

using namespace dacilo;

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4) {
        std::fprintf(stderr, "usage: probe_lesson_end DIR STUDENT_INDEX NAME [arquivo]\n");
        return 2;
    }
    const LockKind holderFile = LockKind::HolderFile;
    if (args.size() > 4 && args[4] == QStringLiteral("arquivo")) {
        DataFolderLock::forceKind(&holderFile);
    }
    const QString dir = args[1];
    const auto index = std::int16_t(args[2].toInt());
    const QString name = args[3];
    std::printf("ready\n");
    std::fflush(stdout);
    char go[8];
    if (!std::fgets(go, sizeof go, stdin)) {
        return 1;
    }
    try {
        const QString date = QStringLiteral("1/2/27");
        RankingFile ranking(dir, RankingFileName);
        updateRanking(ranking, name, std::uint16_t(1000 + index), date);
        StudentFile students(dir, StudentsFileName);
        promoteStudent(students, index, 2);
        LessonFigures f;
        f.studentName = name;
        f.lesson = 1;
        f.speed = 120;
        f.correctKeys = 400;
        f.verdict = PassedVerdict;
        ResultFile results(dir, ResultsFileName);
        appendResult(results, makeResultRecord(f, date));
    } catch (const DaciloError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    timespec done{};
    clock_gettime(CLOCK_MONOTONIC, &done);
    std::printf("%lld\n", static_cast<long long>(done.tv_sec) * 1000000000LL + done.tv_nsec);
    std::fflush(stdout);
    return 0;
}
