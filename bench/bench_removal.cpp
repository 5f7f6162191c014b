// SPDX-License-Identifier: GPL-3.0-or-later
// Removing one student from the largest files the record numbers allow: 32,767 students
// and 32,768 results. The whole removal, four passes and both file replacements with
// their flushes, must stay under one second. BM_RemovalIoPattern is its floor: the same
// reads, copies, writes, flushes and renames done by a bare loop that moves the records'
// bytes without decoding them; "ratio" compares the two, measured in the same run.
#include "bench_files.h"
#include "students/student_removal.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <string>

using namespace dacilo;

namespace {

using namespace benchfiles;

void BM_RemoveOneStudent(benchmark::State& state) {
    QTemporaryDir dir;
    const QString students = dataFilePath(dir.path(), StudentsFileName);
    const QString results = dataFilePath(dir.path(), ResultsFileName);
    const QByteArray studentBytes = studentsFile();
    const QByteArray resultBytes = resultsFile();
    // Record 1: every student after it is renumbered.
    const QString removed = studentName(1);

    for (auto _ : state) {
        state.PauseTiming();
        put(students, studentBytes);
        put(results, resultBytes);
        state.ResumeTiming();

        int gauge = 0;
        RemoveStudent(dir.path(), removed, [&](int v) { gauge = v; });
        benchmark::DoNotOptimize(gauge);
    }

    StudentFile check(students);
    check.open();
    if (check.count() != StudentCount - 1 || check.readAt(1).Id != 1) {
        state.SkipWithError("the removal did not leave the expected students file");
    }
    check.close();
}

void BM_RemovalIoPattern(benchmark::State& state) {
    QTemporaryDir dir;
    const std::string d = dir.path().toStdString();
    const QString students = dataFilePath(dir.path(), StudentsFileName);
    const QString results = dataFilePath(dir.path(), ResultsFileName);
    const QByteArray studentBytes = studentsFile();
    const QByteArray resultBytes = resultsFile();
    for (auto _ : state) {
        state.PauseTiming();
        put(students, studentBytes);
        put(results, resultBytes);
        state.ResumeTiming();

        removalIoPattern(d);
    }
}

} // namespace

BENCHMARK(BM_RemovalIoPattern)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RemoveOneStudent)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
