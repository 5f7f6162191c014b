// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up and memory against a bare Qt Widgets window, both measured in the same run as
// child processes, in alternating rounds; the figures are the medians of the rounds.
//   BM_StartToFirstWindow: from spawning the process to the first paint of its first
//     window (the splash for the program, a plain label for the bare window).
//   BM_ResidentWithLesson: VmRSS of the program maximized with a lesson being typed,
//     against a maximized bare label.
// Run under the platform to measure: QT_QPA_PLATFORM=offscreen, or under Xvfb with xcb.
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

namespace {

long long monotonicNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

// Runs program with one argument and gives the number it prints, or -1.
long long runProbe(const char* program, const char* mode, long long* spawnedAt = nullptr) {
    int out[2];
    if (pipe(out) != 0) {
        return -1;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    char* argv[] = {const_cast<char*>(program), const_cast<char*>(mode), nullptr};
    pid_t pid = 0;
    const long long t0 = monotonicNs();
    const int rc = posix_spawn(&pid, program, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawnedAt) {
        *spawnedAt = t0;
    }
    if (rc != 0) {
        close(out[0]);
        return -1;
    }
    std::string text;
    char buf[256];
    ssize_t got;
    while ((got = read(out[0], buf, sizeof buf)) > 0 || (got < 0 && errno == EINTR)) {
        if (got > 0) {
            text.append(buf, std::size_t(got));
        }
    }
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (text.empty()) {
        return -1;
    }
    return std::stoll(text);
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void BM_StartToFirstWindow(benchmark::State& state) {
    std::vector<double> bare;
    std::vector<double> dacilo;
    // One warm-up pair fills the page cache for both.
    runProbe(DACILO_PROBE_BARE, "first-window");
    runProbe(DACILO_PROBE_DACILO, "first-window");
    bool bareFirst = true;
    for (auto _ : state) {
        long long t0 = 0;
        double b = 0;
        double d = 0;
        for (int k = 0; k < 2; ++k) {
            if ((k == 0) == bareFirst) {
                b = double(runProbe(DACILO_PROBE_BARE, "first-window", &t0) - t0) / 1e6;
            } else {
                d = double(runProbe(DACILO_PROBE_DACILO, "first-window", &t0) - t0) / 1e6;
            }
        }
        bareFirst = !bareFirst;
        if (b <= 0 || d <= 0) {
            state.SkipWithError("a probe did not show its window");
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
BENCHMARK(BM_StartToFirstWindow)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ResidentWithLesson(benchmark::State& state) {
    QTemporaryDir dir;
    for (const char* name :
         {"dac001.dbx", "dac002.dbx", "dac003.dbx", "dac004.dbx", "dac009.dbx", "AJUDA.hlp"}) {
        QFile::copy(QStringLiteral(DACILO_INSTALL_DATA_DIR "/") + QLatin1String(name),
                    dir.filePath(QLatin1String(name)));
    }
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir.path());
    std::vector<double> bare;
    std::vector<double> dacilo;
    for (auto _ : state) {
        const double b = double(runProbe(DACILO_PROBE_BARE, "rss")) / 1024.0;
        const double d = double(runProbe(DACILO_PROBE_DACILO, "rss")) / 1024.0;
        if (b <= 0 || d <= 0) {
            state.SkipWithError("a probe did not report its memory");
            break;
        }
        bare.push_back(b);
        dacilo.push_back(d);
    }
    QDir::setCurrent(previous);
    if (!bare.empty()) {
        state.counters["bare_MiB"] = median(bare);
        state.counters["dacilo_MiB"] = median(dacilo);
        state.counters["ratio"] = median(dacilo) / median(bare);
    }
}
BENCHMARK(BM_ResidentWithLesson)->Iterations(3)->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
