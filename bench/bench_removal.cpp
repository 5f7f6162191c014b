// Removing one student from the largest files the record numbers allow: 32,767 students
// and 32,768 results. The whole removal, four passes and both file replacements with
// their flushes, must stay under one second.
#include "data/record_file.h"
#include "data/records.h"
#include "students/student_removal.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <stdexcept>

using namespace dacilo;

namespace {

constexpr int StudentCount = 32767;
constexpr int ResultCount = 32768;

QString studentName(int k) {
    return k == 0 ? QStringLiteral("LIVRE") : QStringLiteral("ALUNO %1").arg(k, 5, 10, QChar('0'));
}

template <class Rec> QByteArray append(QByteArray bytes, const Rec& rec) {
    const qsizetype at = bytes.size();
    bytes.resize(at + qsizetype(Rec::Size));
    rec.encode(reinterpret_cast<std::uint8_t*>(bytes.data() + at));
    return bytes;
}

QByteArray studentsFile() {
    QByteArray bytes;
    bytes.reserve(qsizetype(StudentCount * TStudentRec::Size));
    for (int k = 0; k < StudentCount; ++k) {
        TStudentRec s;
        s.Id = std::int16_t(k);
        s.Name = studentName(k);
        s.Password = QStringLiteral("SENHA");
        s.MaxLesson = std::int16_t(1 + k % 48);
        s.Created = QStringLiteral("12/23/26");
        s.Level = std::int16_t(k % 5);
        s.LevelName = QStringLiteral("AVANÇADO");
        bytes = append(std::move(bytes), s);
    }
    return bytes;
}

// Every enrolled student has a result; the first ones have two.
QByteArray resultsFile() {
    QByteArray bytes;
    bytes.reserve(qsizetype(ResultCount * TResultRec::Size));
    for (int i = 0; i < ResultCount; ++i) {
        TResultRec r;
        r.StudentName = studentName(1 + i % (StudentCount - 1));
        r.Lesson = std::int16_t(1 + i % 48);
        r.Date = QStringLiteral("12/23/26");
        r.Speed = std::int16_t(100 + i % 200);
        r.Precision = 90.5f;
        r.Seconds = std::int16_t(i % 60);
        r.Minutes = 2;
        r.Verdict = QStringLiteral("Aprovado");
        bytes = append(std::move(bytes), r);
    }
    return bytes;
}

void put(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) {
        throw std::runtime_error("cannot write the benchmark's data files");
    }
}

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

} // namespace

BENCHMARK(BM_RemoveOneStudent)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
