// SPDX-License-Identifier: GPL-3.0-or-later
// Thirty pupils of a lab ending a lesson at the same moment on one class folder: thirty
// programs, each started and waiting, are told "go" together; each writes the ranking,
// its promotion and its result under the folder's exclusion. "last_wait_ms" is the time
// from "go" to the end of the last of them, the median of the rounds; BM_OneAlone is one
// program by itself, the floor. Both with the fcntl lock and with the holder file that a
// share without locks gets, and (as root, with bindfs) on two FUSE mounts of one folder
// that stand for two machines, half of the programs on each.
#include "bench_main.h"
#include "data/record_file.h"
#include "data/records.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <ctime>
#include <memory>
#include <stdexcept>
#include <unistd.h>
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

enum class Where { LocalFcntl, LocalHolderFile, TwoMounts };

// Two bindfs views of one folder while it lives; empty paths when they cannot be had.
struct TwoMounts {
    QString one, two;
    explicit TwoMounts(const QString& server) {
        if (::geteuid() != 0) {
            return;
        }
        const QStringList views{server + QStringLiteral(".m1"), server + QStringLiteral(".m2")};
        for (const QString& view : views) {
            QDir().mkpath(view);
            if (QProcess::execute(
                    QStringLiteral("bindfs"),
                    {QStringLiteral("-o"),
                     QStringLiteral("attr_timeout=0,entry_timeout=0,negative_timeout=0"), server,
                     view}) != 0) {
                return;
            }
            mounted.push_back(view);
        }
        one = views[0];
        two = views[1];
    }
    ~TwoMounts() {
        for (const QString& view : mounted) {
            QProcess::execute(QStringLiteral("umount"), {QStringLiteral("-l"), view});
            QDir().rmdir(view);
        }
    }
    QStringList mounted;
};

// One round: the time from "go" to the end of the last program, in milliseconds.
double round(int programs, Where where) {
    QTemporaryDir dir;
    prepare(dir.path());
    std::unique_ptr<TwoMounts> mounts;
    if (where == Where::TwoMounts) {
        mounts = std::make_unique<TwoMounts>(dir.path());
        if (mounts->one.isEmpty()) {
            throw std::runtime_error("two bindfs mounts need root and bindfs");
        }
    }
    const bool holderFile = where == Where::LocalHolderFile;
    std::vector<std::unique_ptr<QProcess>> running;
    for (int k = 1; k <= programs; ++k) {
        auto p = std::make_unique<QProcess>();
        const QString folder = mounts ? (k % 2 ? mounts->one : mounts->two) : dir.path();
        QStringList args{folder, QString::number(k), QStringLiteral("ALUNO %1").arg(k)};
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

void runRounds(benchmark::State& state, int programs, Where where) {
    std::vector<double> waits;
    for (auto _ : state) {
        double ms = 0;
        try {
            ms = round(programs, where);
        } catch (const std::runtime_error& e) {
            state.SkipWithError(e.what());
            return;
        }
        waits.push_back(ms);
        state.SetIterationTime(ms / 1000.0);
    }
    std::sort(waits.begin(), waits.end());
    state.counters["last_wait_ms"] = waits[waits.size() / 2];
    state.counters["programs"] = programs;
}

void BM_ThirtyAtOnce(benchmark::State& state) {
    runRounds(state, Pupils, Where(state.range(0)));
}
void BM_OneAlone(benchmark::State& state) {
    runRounds(state, 1, Where(state.range(0)));
}

} // namespace

// Argument 0: the fcntl lock of a local disk; 1: the holder file there; 2: two bindfs mounts.
BENCHMARK(BM_OneAlone)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Iterations(15)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ThirtyAtOnce)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Iterations(15)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return runBenchmarks<QCoreApplication>(argc, argv);
}
