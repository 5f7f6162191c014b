// SPDX-License-Identifier: GPL-3.0-or-later
// What the user gets: the real program in a process of its own, driven by real X events
// (xdotool, through the X server's XTEST extension), beside its floor measured in the
// same run. Run under an X display (bench.sh starts a private Xvfb); the figures are the
// medians of the rounds.
//   BM_KeysAtHumanPace      CPU per key while two lines of lesson 1 are typed at 20 keys
//                           a second, the lesson's timers and repaints included, against a
//                           bare maximized window that puts each key into one label and
//                           repaints one key of a drawn keyboard (probe_bare keys)
//   BM_RemovalFromReturn    wall time from the Return on "Yes" to both files replaced, at
//                           the file limits, through the dialog of the maximized main
//                           window, against the same reads, writes and flushes by a bare
//                           loop (in this process, the same files freshly written)
//   BM_SurveyClickToGrid    CPU from the click's release on "Listar" to the grid of 32,768
//                           results painted and put on the screen, against reading and
//                           decoding that file in a tight loop (in this process)
#include "bench_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

using namespace dacilo;
using namespace benchfiles;

namespace {

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

long long threadCpuNs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

long long monotonicNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

// A probe process whose standard output is read line by line.
class Probe {
public:
    Probe(const char* program, std::vector<std::string> args) {
        int out[2];
        if (pipe(out) != 0) {
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        args.insert(args.begin(), program);
        std::vector<char*> argv;
        for (std::string& a : args) {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        if (posix_spawnp(&pid_, program, &actions, nullptr, argv.data(), environ) != 0) {
            pid_ = 0;
        }
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        in_ = fdopen(out[0], "r");
    }
    ~Probe() {
        if (in_) {
            fclose(in_);
        }
        if (pid_ > 0) {
            int status = 0;
            waitpid(pid_, &status, 0);
        }
    }
    Probe(const Probe&) = delete;
    Probe& operator=(const Probe&) = delete;

    // The next line without its end, or "" when the probe has ended.
    std::string line() {
        if (!in_ || pid_ <= 0) {
            return {};
        }
        char buf[512];
        if (!fgets(buf, sizeof buf, in_)) {
            return {};
        }
        std::string s(buf);
        while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) {
            s.pop_back();
        }
        return s;
    }

    // The first line that starts with "ready ", without it; "" when there is none.
    std::string ready(std::vector<std::string>* before = nullptr) {
        for (std::string s = line(); !s.empty(); s = line()) {
            if (s.rfind("ready ", 0) == 0) {
                return s.substr(6);
            }
            if (before) {
                before->push_back(s);
            }
        }
        return {};
    }

private:
    pid_t pid_ = 0;
    FILE* in_ = nullptr;
};

// Runs xdotool with the given arguments and waits for it.
bool xdotool(std::vector<std::string> args) {
    Probe tool("xdotool", std::move(args));
    for (std::string s = tool.line(); !s.empty(); s = tool.line()) {
    }
    return true;
}

// A data directory with the installation's files, made current for the probes.
class DataDir {
public:
    DataDir() {
        for (const char* name :
             {"dac001.dbx", "dac002.dbx", "dac003.dbx", "dac004.dbx", "dac009.dbx", "AJUDA.hlp"}) {
            QFile::copy(QStringLiteral(DACILO_INSTALL_DATA_DIR "/") + QLatin1String(name),
                        dir_.filePath(QLatin1String(name)));
        }
        previous_ = QDir::currentPath();
        QDir::setCurrent(dir_.path());
    }
    ~DataDir() { QDir::setCurrent(previous_); }
    QString path() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
    QString previous_;
};

// One typing round: the probe's CPU per key in ms, or -1; lost counts the keys not judged
// right.
double typeKeys(const char* program, const std::string& text, int* lost,
                std::vector<std::string>* lines = nullptr) {
    const int keys = int(text.size());
    Probe p(program, {"keys", std::to_string(keys)});
    const std::string window = p.ready(lines);
    if (window.empty()) {
        return -1;
    }
    if (text.empty()) {
        return 0;
    }
    xdotool({"windowfocus", "--sync", window});
    xdotool({"type", "--delay", "50", text});
    const std::string answer = p.line();
    long long ns = -1;
    int right = 0;
    int wrong = 0;
    if (std::sscanf(answer.c_str(), "%lld %d %d", &ns, &right, &wrong) != 3 || ns < 0) {
        return -1;
    }
    *lost = keys - right;
    return double(ns) / 1e6;
}

void BM_KeysAtHumanPace(benchmark::State& state) {
    DataDir data;
    // The lesson's first two lines, as the program shows them, each ended by Return.
    std::vector<std::string> said;
    int lost = 0;
    typeKeys(DACILO_PROBE_DACILO, "", &lost, &said);
    std::string text;
    for (const std::string& s : said) {
        if (s.rfind("line ", 0) == 0 && std::count(text.begin(), text.end(), '\r') < 2) {
            // A carriage return is what xdotool types with the Return key.
            text += s.substr(5) + "\r";
        }
    }
    if (text.size() < 20) {
        state.SkipWithError("the program's probe did not show lesson 1");
        return;
    }
    std::vector<double> bare;
    std::vector<double> dacilo;
    int lostKeys = 0;
    bool bareFirst = true;
    for (auto _ : state) {
        double b = 0;
        double d = 0;
        for (int k = 0; k < 2; ++k) {
            int l = 0;
            if ((k == 0) == bareFirst) {
                b = typeKeys(DACILO_PROBE_BARE, text, &l);
            } else {
                d = typeKeys(DACILO_PROBE_DACILO, text, &l);
                lostKeys += l;
            }
        }
        bareFirst = !bareFirst;
        if (b <= 0 || d <= 0) {
            state.SkipWithError("a probe did not answer every key");
            return;
        }
        bare.push_back(b);
        dacilo.push_back(d);
        state.SetIterationTime(d / 1000.0);
    }
    state.counters["keys"] = double(text.size());
    state.counters["lost"] = lostKeys;
    state.counters["bare_ms"] = median(bare);
    state.counters["dacilo_ms"] = median(dacilo);
    state.counters["ratio"] = median(dacilo) / median(bare);
}
BENCHMARK(BM_KeysAtHumanPace)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_RemovalFromReturn(benchmark::State& state) {
    DataDir data;
    const QString students = dataFilePath(data.path(), StudentsFileName);
    const QString results = dataFilePath(data.path(), ResultsFileName);
    const QByteArray studentBytes = studentsFile();
    const QByteArray resultBytes = resultsFile();
    std::vector<double> bare;
    std::vector<double> dacilo;
    bool bareFirst = true;
    for (auto _ : state) {
        double b = 0;
        double d = 0;
        bool removed = false;
        for (int k = 0; k < 2; ++k) {
            put(students, studentBytes);
            put(results, resultBytes);
            if ((k == 0) == bareFirst) {
                const long long t0 = monotonicNs();
                removalIoPattern(data.path().toStdString());
                b = double(monotonicNs() - t0) / 1e6;
                continue;
            }
            Probe p(DACILO_PROBE_DACILO, {"removal"});
            const std::string box = p.ready();
            if (box.empty()) {
                break;
            }
            xdotool({"windowfocus", "--sync", box});
            xdotool({"key", "Return"});
            d = double(std::atoll(p.line().c_str())) / 1e6;
            StudentFile check(students);
            check.open();
            // Record 1 removed, the students after it renumbered.
            removed = check.count() == StudentCount - 1 && check.readAt(1).Id == 1 &&
                      check.readAt(1).Name == studentName(2);
            check.close();
        }
        bareFirst = !bareFirst;
        if (b <= 0 || d <= 0 || !removed) {
            state.SkipWithError("the removal did not run to its end");
            return;
        }
        bare.push_back(b);
        dacilo.push_back(d);
        state.SetIterationTime(d / 1000.0);
    }
    state.counters["bare_ms"] = median(bare);
    state.counters["dacilo_ms"] = median(dacilo);
    state.counters["ratio"] = median(dacilo) / median(bare);
}
BENCHMARK(BM_RemovalFromReturn)->Iterations(7)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_SurveyClickToGrid(benchmark::State& state) {
    DataDir data;
    writeSurveyResults(data.path());
    std::vector<double> floor;
    std::vector<double> cpu;
    std::vector<double> wall;
    for (auto _ : state) {
        for (int k = 0; k < 5; ++k) {
            const long long t0 = threadCpuNs();
            benchmark::DoNotOptimize(readAndDecodeResults(data.path(), SurveyStudent));
            floor.push_back(double(threadCpuNs() - t0) / 1e6);
        }
        Probe p(DACILO_PROBE_DACILO, {"survey", SurveyStudent.toStdString()});
        const std::string at = p.ready();
        int x = 0;
        int y = 0;
        if (std::sscanf(at.c_str(), "%d %d", &x, &y) != 2) {
            state.SkipWithError("the survey did not show");
            return;
        }
        xdotool({"mousemove", "--sync", std::to_string(x), std::to_string(y)});
        xdotool({"click", "1"});
        long long w = -1;
        long long c = -1;
        int rows = 0;
        if (std::sscanf(p.line().c_str(), "%lld %lld %d", &w, &c, &rows) != 3 ||
            rows != ResultCount + 1) {
            state.SkipWithError("the survey did not list every result");
            return;
        }
        cpu.push_back(double(c) / 1e6);
        wall.push_back(double(w) / 1e6);
        state.SetIterationTime(double(c) / 1e9);
    }
    state.counters["floor_ms"] = median(floor);
    state.counters["dacilo_ms"] = median(cpu);
    state.counters["dacilo_wall_ms"] = median(wall);
    state.counters["ratio"] = median(cpu) / median(floor);
}
BENCHMARK(BM_SurveyClickToGrid)->Iterations(7)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
