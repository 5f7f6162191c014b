// SPDX-License-Identifier: GPL-3.0-or-later
// Removing one student from the largest files the record numbers allow: 32,767 students
// and 32,768 results. The whole removal, four passes and both file replacements with
// their flushes, must stay under one second. BM_RemovalIoPattern is its floor: the same
// reads, copies, writes, flushes and renames done by a bare loop that moves the records'
// bytes without decoding them; "ratio" compares the two, measured in the same run.
#include "data/record_file.h"
#include "data/records.h"
#include "students/student_removal.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <fcntl.h>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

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

// The removal's own system calls: each file read whole, its kept records written to the
// copy, the copy read back and written to a new live file that is flushed, renamed over
// the old one, and whose directory is flushed.
std::string readWhole(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    ::fstat(fd, &st);
    std::string bytes(std::size_t(st.st_size), '\0');
    if (::pread(fd, bytes.data(), bytes.size(), 0) != ssize_t(bytes.size())) {
        throw std::runtime_error("short read");
    }
    ::close(fd);
    return bytes;
}

void writeWhole(const std::string& path, const std::string& bytes, bool flush) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    struct stat st {};
    ::fstat(fd, &st);
    if (::pwrite(fd, bytes.data(), bytes.size(), 0) != ssize_t(bytes.size())) {
        throw std::runtime_error("short write");
    }
    if (flush) {
        ::fsync(fd);
    }
    ::close(fd);
}

void replaceWhole(const std::string& dir, const std::string& live, const std::string& bytes) {
    const std::string fresh = live + ".new";
    writeWhole(fresh, bytes, true);
    ::rename(fresh.c_str(), live.c_str());
    const int d = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ::fsync(d);
    ::close(d);
}

// Every record but the one at index skip.
std::string keptRecords(const std::string& all, std::size_t size, std::size_t skip) {
    std::string kept;
    kept.reserve(all.size());
    for (std::size_t at = 0; at + size <= all.size(); at += size) {
        if (at / size != skip) {
            kept.append(all, at, size);
        }
    }
    return kept;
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

        const std::string s = readWhole(d + "/dac002.dbx");
        writeWhole(d + "/dac006.dbx", keptRecords(s, TStudentRec::Size, 1), false);
        replaceWhole(d, d + "/dac002.dbx", readWhole(d + "/dac006.dbx"));
        const std::string r = readWhole(d + "/dac004.dbx");
        writeWhole(d + "/dac007.dbx", keptRecords(r, TResultRec::Size, 0), false);
        replaceWhole(d, d + "/dac004.dbx", readWhole(d + "/dac007.dbx"));
    }
}

} // namespace

BENCHMARK(BM_RemovalIoPattern)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RemoveOneStudent)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
