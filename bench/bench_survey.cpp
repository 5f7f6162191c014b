// SPDX-License-Identifier: GPL-3.0-or-later
// The results survey over the largest results file a listing covers: 32,768 records, all
// of them the student's, against reading and decoding that file in a tight loop.
//   BM_ReadAndDecodeResults  the floor: the file read in blocks, every record decoded and
//                            its name compared
//   BM_SurveyListing         "Listar" with the grid filled and repainted by the event loop
//   BM_SurveyListingNoMatch  the same file listed for a student who has no result in it
//   BM_SurveyReport          "Relatorio" of that listing, its window shown and painted
//   BM_ChartsLoad            the charts window opened on the same file: its load, shown
// Each reports its time and, where it builds a window, the ratio to the floor measured
// in the same run (floor_ms).
#include "bench_files.h"
#include "bench_main.h"

#include "data/opened_file.h"
#include "data/record_file.h"
#include "data/records.h"
#include "progress/charts_window.h"
#include "progress/report_window.h"
#include "progress/survey_window.h"
#include "toolkit/spin_edit.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <vector>

using namespace dacilo;

namespace {

using benchfiles::ResultCount;
const QString Student = benchfiles::SurveyStudent;

class ResultsDir {
public:
    ResultsDir() { benchfiles::writeSurveyResults(dir_.path()); }
    QString path() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
};

ResultsDir& data() {
    static ResultsDir d;
    return d;
}

// The floor, in milliseconds, measured once per run and shared by the ratios.
int readAndDecode() {
    return benchfiles::readAndDecodeResults(data().path(), Student);
}

double floorMs() {
    static const double ms = [] {
        std::vector<double> runs;
        for (int k = 0; k < 21; ++k) {
            const auto t0 = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(readAndDecode());
            runs.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                    .count());
        }
        std::sort(runs.begin(), runs.end());
        return runs[runs.size() / 2];
    }();
    return ms;
}

void setRatio(benchmark::State& state, double totalMs) {
    const double mean = totalMs / double(state.iterations());
    state.counters["floor_ms"] = floorMs();
    state.counters["ratio"] = mean / floorMs();
}

void BM_ReadAndDecodeResults(benchmark::State& state) {
    for (auto _ : state) {
        if (readAndDecode() != ResultCount) {
            state.SkipWithError("the results file is not the student's");
            break;
        }
    }
}
BENCHMARK(BM_ReadAndDecodeResults)->Unit(benchmark::kMillisecond);

struct SurveyWindow {
    TForm6 w;
    explicit SurveyWindow(const QString& name) : w(data().path(), name, QString(), 48) {
        w.show();
        QApplication::processEvents();
    }
    // Clicks one of the window's buttons, found by its name, as the student does.
    void click(const char* button) {
        w.findChild<QPushButton*>(QString::fromLatin1(button))->click();
    }
};

void listing(benchmark::State& state, const QString& name, int expectedRows) {
    SurveyWindow s(name);
    double total = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        s.click("BitBtn1");
        QApplication::processEvents();
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                     .count();
        if (s.w.GridRowCount() != expectedRows) {
            state.SkipWithError("the listing did not fill the grid");
            break;
        }
    }
    setRatio(state, total);
}

void BM_SurveyListing(benchmark::State& state) {
    listing(state, Student, ResultCount + 2);
}
BENCHMARK(BM_SurveyListing)->Unit(benchmark::kMillisecond);

void BM_SurveyListingNoMatch(benchmark::State& state) {
    listing(state, QStringLiteral("JOAO"), 2);
}
BENCHMARK(BM_SurveyListingNoMatch)->Unit(benchmark::kMillisecond);

// Closes the modal window of type T once the event loop has shown and painted it.
template <class T> void closeWhenShown() {
    QTimer::singleShot(0, [] {
        if (auto* d = qobject_cast<T*>(QApplication::activeModalWidget())) {
            QApplication::processEvents();
            d->done(0);
        } else {
            closeWhenShown<T>();
        }
    });
}

// The milliseconds that opening a dialog takes, summed over the iterations; the
// dialog is closed as soon as it shows.
template <class Dialog, class Open> double timeDialogOpening(benchmark::State& state, Open open) {
    double total = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        closeWhenShown<Dialog>();
        open();
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                     .count();
    }
    return total;
}

void BM_SurveyReport(benchmark::State& state) {
    SurveyWindow s(Student);
    s.click("BitBtn1");
    QApplication::processEvents();
    setRatio(state, timeDialogOpening<TForm11>(state, [&] { s.click("BitBtn3"); }));
}
BENCHMARK(BM_SurveyReport)->Unit(benchmark::kMillisecond);

void BM_ChartsLoad(benchmark::State& state) {
    SurveyWindow s(Student);
    setRatio(state, timeDialogOpening<TForm7>(state, [&] { s.click("BitBtn2"); }));
}
BENCHMARK(BM_ChartsLoad)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return runBenchmarks<QApplication>(argc, argv);
}
