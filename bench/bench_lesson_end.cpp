// SPDX-License-Identifier: GPL-3.0-or-later
// Thirty pupils of a lab ending a lesson at the same moment on one class folder: thirty
// programs, each started and waiting, are told "go" together; each writes the ranking,
// its promotion and its result under the folder's exclusion. "last_wait_ms" is the time
// from "go" to the end of the last of them, the median of the rounds; BM_OneAlone is one
// program by itself, the floor. Both with the fcntl lock and with the holder file that a
// share without locks gets.
#include "bench_main.h"
#include "data/record_file.h"
#include "data/records.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <ctime>
#include <memory>
#include <stdexcept>
#include <vector>

using namespace dacilo;

namespace {

constexpr int Pupils = 30;

long long nowNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

template <class Rec>
void writeFile(const QString& dir, const char* name, const std::vector<Rec>& recs) {
    QByteArray bytes(qsizetype(recs.size() * Rec::Size), '\0');
    for (std::size_t k = 0; k < recs.size(); ++k) {
        recs[k].encode(reinterpret_cast<std::uint8_t*>(bytes.data()) + k * Rec::Size);
    }
    QFile file(dataFilePath(dir, QString::fromLatin1(name)));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        throw std::runtime_error("cannot write the data files");
    }
}

void prepare(const QString& dir) {
    std::vector<TStudentRec> students;
    for (int k = 0; k <= Pupils; ++k) {
        TStudentRec s;
        s.Id = std::int16_t(k);
        s.Name = k == 0 ? QStringLiteral("LIVRE") : QStringLiteral("ALUNO %1").arg(k);
        s.MaxLesson = 1;
        s.LevelName = QStringLiteral("INICIANTE");
        students.push_back(s);
    }
    writeFile(dir, StudentsFileName, students);
    writeFile(dir, ResultsFileName, std::vector<TResultRec>{});
    writeFile(dir, RankingFileName,
              std::vector<TRankingRec>(6, TRankingRec{QString(), 0, QString()}));
}

// One round: the time from "go" to the end of the last program, in milliseconds.
double round(int programs, bool holderFile) {
    QTemporaryDir dir;
    prepare(dir.path());
    std::vector<std::unique_ptr<QProcess>> running;
    for (int k = 1; k <= programs; ++k) {
        auto p = std::make_unique<QProcess>();
        QStringList args{dir.path(), QString::number(k), QStringLiteral("ALUNO %1").arg(k)};
        if (holderFile) {
            args << QStringLiteral("arquivo");
        }
        p->start(QStringLiteral(DACILO_PROBE_LESSON_END), args);
        running.push_back(std::move(p));
    }
    for (auto& p : running) {
        if (!p->waitForReadyRead(20000) || p->readLine().trimmed() != "ready") {
            throw std::runtime_error("a program did not start");
        }
    }
    const long long go = nowNs();
    for (auto& p : running) {
        p->write("go\n");
    }
    for (auto& p : running) {
        p->waitForBytesWritten(1000);
    }
    long long last = go;
    for (auto& p : running) {
        if (!p->waitForFinished(60000) || p->exitCode() != 0) {
            throw std::runtime_error("a program failed: " +
                                     p->readAllStandardError().toStdString());
        }
        last = std::max(last, p->readAllStandardOutput().trimmed().toLongLong());
    }
    return double(last - go) / 1e6;
}

void runRounds(benchmark::State& state, int programs, bool holderFile) {
    std::vector<double> waits;
    for (auto _ : state) {
        const double ms = round(programs, holderFile);
        waits.push_back(ms);
        state.SetIterationTime(ms / 1000.0);
    }
    std::sort(waits.begin(), waits.end());
    state.counters["last_wait_ms"] = waits[waits.size() / 2];
    state.counters["programs"] = programs;
}

void BM_ThirtyAtOnce(benchmark::State& state) {
    runRounds(state, Pupils, state.range(0) != 0);
}
void BM_OneAlone(benchmark::State& state) {
    runRounds(state, 1, state.range(0) != 0);
}

} // namespace

// Argument 0: the fcntl lock of a local disk; 1: the holder file.
BENCHMARK(BM_OneAlone)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(15)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ThirtyAtOnce)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(15)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return runBenchmarks<QCoreApplication>(argc, argv);
}
