// SPDX-License-Identifier: GPL-3.0-or-later
// The keystroke statistics' own costs. BM_RecorderKey is what one typed key adds to the
// lesson (the note the typing path makes). BM_OpenWeakKeysWindow opens "Teclas fracas"
// for a student with 32,768 lessons of statistics (every character of the ABNT2 lessons,
// about 47 MB); BM_ReadKeyStatsFile, its floor, only reads that file's bytes. The window
// must open within ten times the floor; "ratio" gives it, measured in the same run.
#include "bench_main.h"

#include "data/record_file.h"
#include "keystats/key_stats.h"
#include "keystats/key_stats_file.h"
#include "keystats/weak_keys_window.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>

using namespace dacilo;

namespace {

constexpr int LessonCount = 32768;
const QString Student = QStringLiteral("MARIA");

void BM_RecorderKey(benchmark::State& state) {
    KeyStatsRecorder r;
    r.start();
    std::int64_t t = 0;
    int n = 0;
    for (auto _ : state) {
        r.key(QChar(u'a'), QChar(n % 17 == 0 ? u's' : u'a'), n % 17 != 0, t += 150);
        // A lesson's length at most, as the window's lesson start clears it.
        if (++n == 4096) {
            state.PauseTiming();
            r.start();
            n = 0;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_RecorderKey);

// A folder whose statistics file holds LessonCount lessons of the student, each with 30
// characters.
class BigFolder {
public:
    BigFolder() {
        LessonKeyStats s;
        s.student = Student;
        s.lesson = 12;
        const QString chars = QStringLiteral("asdfghjklçqwertyuiopzxcvbnmãé\r");
        for (QChar c : chars) {
            CharStats x;
            x.ch = c.unicode();
            x.steps = 1;
            x.asked = 40;
            x.wrong = 3;
            x.wrongAtFirst = 4;
            x.timed = 30;
            x.meanMs = 210;
            x.confusions[0] = {u'l', 3};
            x.confusions[1] = {u'k', 1};
            s.chars.push_back(x);
        }
        QByteArray bytes;
        const std::vector<std::uint8_t> header = keyStatsHeader();
        bytes.append(reinterpret_cast<const char*>(header.data()), qsizetype(header.size()));
        for (int k = 0; k < LessonCount; ++k) {
            s.attempt = std::uint16_t(1 + k % 60000);
            const std::vector<std::uint8_t> one = encodeLessonKeyStats(s);
            bytes.append(reinterpret_cast<const char*>(one.data()), qsizetype(one.size()));
        }
        QFile f(dataFilePath(dir_.path(), QString::fromLatin1(KeyStatsFileName)));
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) {
            throw std::runtime_error("cannot write the statistics file");
        }
    }
    QString path() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
};

BigFolder& folder() {
    static BigFolder f;
    return f;
}

double floorSeconds = 0;

void BM_ReadKeyStatsFile(benchmark::State& state) {
    const QString path = dataFilePath(folder().path(), QString::fromLatin1(KeyStatsFileName));
    std::size_t bytes = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        RawRecordFile f(path, KeyStatsRecordSize);
        f.open();
        const std::vector<std::uint8_t> all = f.readAllBytes();
        f.close();
        bytes = all.size();
        benchmark::DoNotOptimize(all.data());
    }
    floorSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                   double(state.iterations());
    state.counters["MB"] = double(bytes) / 1e6;
}
BENCHMARK(BM_ReadKeyStatsFile)->Unit(benchmark::kMillisecond);

void BM_OpenWeakKeysWindow(benchmark::State& state) {
    folder();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        WeakKeysWindow w(folder().path(), Student);
        w.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(&w);
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
        double(state.iterations());
    if (floorSeconds > 0) {
        state.counters["ratio"] = seconds / floorSeconds;
        if (seconds > 10 * floorSeconds) {
            state.SkipWithError("the map opens in more than ten times the file's reading");
        }
    }
}
BENCHMARK(BM_OpenWeakKeysWindow)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return runBenchmarks<QApplication>(argc, argv);
}
