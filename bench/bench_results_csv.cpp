// SPDX-License-Identifier: GPL-3.0-or-later
// Exporting a full results file of 32,768 records as CSV against reading it the way the
// survey and the charts read it (open, count, every record in turn).
#include "bench_main.h"

#include "cli/commands.h"
#include "data/opened_file.h"
#include "data/record_file.h"

#include <QCoreApplication>
#include <QString>
#include <QTemporaryDir>
#include <QTextStream>
#include <benchmark/benchmark.h>

using namespace dacilo;

namespace {

// Each benchmark builds its own results file in a temporary directory before its timed loop, so
// encoding and writing the records stay out of the figures. Both report items per second over the
// same record count, so the two rates can be compared directly.
constexpr int Records = 32768;

// The directory is removed with the object, so it must outlive every use of path().
class FullResultsFile {
public:
    FullResultsFile() {
        std::vector<std::uint8_t> bytes(std::size_t(Records) * TResultRec::Size);
        for (int k = 0; k < Records; ++k) {
            TResultRec r;
            // 700 names share the records: numbers 0 to 567 get 47 results each, the others 46.
            r.StudentName = QStringLiteral("ALUNO %1 DA CONCEIÇÃO").arg(k % 700);
            r.Lesson = std::int16_t(1 + k % 48);
            r.Date = QStringLiteral("24/12/2026");
            r.Speed = std::int16_t(40 + k % 260);
            // Runs from 80.00 to 99.99 in steps of 0.01: k = 2345 leaves 345 and gives 83.45.
            r.Precision = float(80.0 + (k % 2000) / 100.0);
            r.Minutes = std::int16_t(k % 5);
            r.Seconds = std::int16_t(k % 60);
            r.Verdict = k % 3 ? QStringLiteral("Aprovado") : QStringLiteral("Reprovado");
            // Record k starts at byte k * Size, leaving no gaps, so one block write stores them
            // all.
            r.encode(bytes.data() + std::size_t(k) * TResultRec::Size);
        }
        RawRecordFile f(dir_.path(), QString::fromLatin1(ResultsFileName), TResultRec::Size);
        OpenedFile opened(f, OpenedFile::Create);
        f.writeBlock(bytes.data(), std::size_t(Records));
        opened.close();
    }
    QString path() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
};

void BM_ReadAllResults(benchmark::State& state) {
    FullResultsFile data;
    for (auto _ : state) {
        // Made anew in each iteration, so opening and closing are timed with the reading.
        ResultFile f(data.path(), QString::fromLatin1(ResultsFileName));
        OpenedFile opened(f);
        std::vector<TResultRec> all = f.readAll();
        opened.close();
        benchmark::DoNotOptimize(all.data());
    }
    state.SetItemsProcessed(state.iterations() * Records);
}
BENCHMARK(BM_ReadAllResults)->Unit(benchmark::kMillisecond);

void BM_ExportResultsCsv(benchmark::State& state) {
    FullResultsFile data;
    const QString csv = data.path() + QStringLiteral("/resultados.csv");
    QString said;
    QTextStream out(&said);
    QTextStream err(&said);
    for (auto _ : state) {
        if (exportResults(data.path(), csv, out, err) != 0) {
            state.SkipWithError("the export failed");
            break;
        }
        // Both streams write into this string; emptying it keeps messages from piling up over the
        // iterations.
        said.clear();
    }
    state.SetItemsProcessed(state.iterations() * Records);
}
BENCHMARK(BM_ExportResultsCsv)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return runBenchmarks<QCoreApplication>(argc, argv);
}
