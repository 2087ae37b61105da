// SPDX-License-Identifier: GPL-3.0-or-later
// The benchmark program: runs every benchmark, then prints each figure as a ratio to its baseline.
//   duomira_bench [--large_pictures=<dir>] [--figures_out=<file.json>] [benchmark flags]
#include <benchmark/benchmark.h>
#include <unistd.h>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench_context.h"
#include "large_pictures.h"

namespace bench {

namespace {

// Filled by main before any benchmark runs and read by largeDir(); while it is empty, the large
// set is made on demand.
QString largePicturesOption;
// Owns the generated folder: set by the first largeDir() call that needs it, shared by later
// calls, and deleted with its contents when main resets it.
std::unique_ptr<QTemporaryDir> madeForThisRun;

// A figure of the performance targets: a median, or its ratio to a baseline's median.
struct Figure {
    const char* what;
    // This and baseline must equal a registered benchmark name exactly, "_dpr2" suffix included,
    // as they are the keys looked up in the medians.
    const char* name;
    const char* baseline;   // nullptr: the median itself, in ms
    bool baselineOverName;  // "times faster": baseline / name, instead of name / baseline
    // Printed and written beside the figure as plain text; nothing compares the value with it.
    const char* target;
};

const Figure kFigures[] = {
    {"repaint, shipped set / floor", "repaint_shipped_same_size", "floor_fill_and_copy", false, ""},
    {"repaint, 3000 px set / floor", "repaint_large_same_size", "floor_fill_and_copy", false,
     "at most 2"},
    {"repaint at ratio 2, shipped set / floor", "repaint_shipped_same_size_dpr2",
     "floor_fill_and_copy_dpr2", false, ""},
    {"repaint at ratio 2, 3000 px set / floor", "repaint_large_same_size_dpr2",
     "floor_fill_and_copy_dpr2", false, "at most 2"},
    {"naive / repaint, shipped set", "repaint_shipped_same_size", "naive_repaint_shipped", true,
     ""},
    {"naive / repaint, 3000 px set", "repaint_large_same_size", "naive_repaint_large", true,
     "at least 100"},
    {"resize step, shipped set", "resize_step_shipped", nullptr, false, "under 16 ms"},
    {"resize step, 3000 px set", "resize_step_large", nullptr, false, "under 16 ms"},
    {"resize step at ratio 2, shipped set", "resize_step_shipped_dpr2", nullptr, false,
     "under 16 ms"},
    {"resize step at ratio 2, 3000 px set", "resize_step_large_dpr2", nullptr, false,
     "under 16 ms"},
    {"first paint of all faces, 3000 px set", "first_reveal_large", nullptr, false, ""},
    {"loading / libjpeg, shipped set", "load_shipped", "libjpeg_shipped", false, "at most 1.2"},
    {"loading / libjpeg, 3000 px set", "load_large", "libjpeg_large", false, ""},
};

// Shows the runs as usual and keeps each benchmark's median for the figures at the end.
class FigureReporter : public benchmark::ConsoleReporter {
public:
    // Colours only on a terminal: a file gets plain text.
    explicit FigureReporter(QString figuresOut)
        : ConsoleReporter(isatty(fileno(stdout)) ? OO_Defaults : OO_Tabular),
          figuresOut_(std::move(figuresOut)) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // With repetitions the library reports mean, median and deviation as separate
            // aggregate runs; only the median is kept, and a failed benchmark leaves no entry.
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median" &&
                !run.error_occurred) {
                // function_name is the bare registered name, without the "/iterations:1" or
                // "/real_time" parts of the full name, so it matches kFigures. The time comes in
                // the benchmark's own unit, which is milliseconds because each registration sets
                // it.
                medians_[run.run_name.function_name] = run.GetAdjustedRealTime();
            }
        }
    }

    // Called by the library after the last benchmark, when a figure and its baseline can both be
    // looked up whatever order they ran in.
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\nFigures (medians, real time):\n");
        QString json = QStringLiteral("{\n  \"medians_ms\": {");
        // A newline before the first entry and a comma with a newline before later ones, so the
        // JSON lists have no trailing comma.
        const char* separator = "\n";
        for (const auto& [name, ms] : medians_) {
            json += QStringLiteral("%1    \"%2\": %3").arg(separator).arg(name.c_str()).arg(ms);
            separator = ",\n";
        }
        json += QStringLiteral("\n  },\n  \"figures\": [");
        separator = "\n";
        for (const Figure& f : kFigures) {
            const std::optional<double> value = median(f.name);
            const std::optional<double> base = f.baseline ? median(f.baseline) : std::nullopt;
            // A benchmark filter or an error can leave a median out; the row is then dropped
            // instead of being shown with a made-up value.
            if (!value || (f.baseline && !base)) {
                continue;
            }
            QString shown;
            double number = *value;
            if (!f.baseline) {
                shown = QStringLiteral("%1 ms").arg(number, 0, 'f', 2);
            } else {
                // With a repaint of 4 ms, a floor of 2 ms gives 4 / 2 = 2.00 x, while a naive
                // repaint of 400 ms, with baselineOverName set, gives 400 / 4 = 100.00 x.
                number = f.baselineOverName ? *base / *value : *value / *base;
                shown = QStringLiteral("%1 x").arg(number, 0, 'f', 2);
            }
            std::printf("  %-44s %12s   %s\n", f.what, qPrintable(shown), f.target);
            // The value goes in as the unrounded number in arg()'s default format, not as the
            // two-decimal text of the console.
            json += QStringLiteral(
                        "%1    {\"what\": \"%2\", \"value\": %3, \"unit\": \"%4\", "
                        "\"target\": \"%5\"}")
                        .arg(separator, QString::fromLatin1(f.what))
                        .arg(number)
                        .arg(f.baseline ? QStringLiteral("ratio") : QStringLiteral("ms"),
                             QString::fromLatin1(f.target));
            separator = ",\n";
        }
        json += QStringLiteral("\n  ]\n}\n");
        if (!figuresOut_.isEmpty()) {
            QFile file(figuresOut_);
            if (!file.open(QIODevice::WriteOnly) || file.write(json.toUtf8()) < 0) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(figuresOut_));
            }
        }
    }

private:
    std::optional<double> median(const char* name) const {
        const auto it = medians_.find(name);
        return it == medians_.end() ? std::nullopt : std::optional<double>(it->second);
    }

    QString figuresOut_;
    // Sorted by name, which is also the order of medians_ms in the JSON.
    std::map<std::string, double> medians_;
};

// Takes --name=value out of the arguments; empty when it is not there.
QString takeOption(int& argc, char** argv, const std::string& name) {
    // The '=' belongs to the prefix, so a bare --large_pictures is not taken and stays among the
    // arguments.
    const std::string prefix = "--" + name + "=";
    QString value;
    // Starts at 1 to keep the program name. Kept arguments move down over the taken ones: with
    // program, --figures_out=f.json and --benchmark_filter=load, the filter moves from index 2 to
    // 1 and argc drops from 3 to 2.
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind(prefix, 0) == 0) {
            // When an option is repeated, each one is removed and the last value wins.
            value = QString::fromLocal8Bit(arg.substr(prefix.size()).c_str());
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    return value;
}

// Callers append file names such as bild0.jpg directly to the folder.
QString withSlash(const QString& dir) {
    return dir.endsWith(QLatin1Char('/')) ? dir : dir + QLatin1Char('/');
}

}  // namespace

// Needs the QApplication to exist, since Qt finds the program's folder through it.
QString shippedDir() {
    return withSlash(QCoreApplication::applicationDirPath());
}

// The benchmarks call this when they run, not when they are registered, so a run filtered to the
// shipped set never pays for making the large pictures.
QString largeDir() {
    if (!largePicturesOption.isEmpty()) {
        return withSlash(largePicturesOption);
    }
    if (!madeForThisRun) {
        madeForThisRun = std::make_unique<QTemporaryDir>();
        std::fprintf(stderr, "making the 3000 x 3000 pictures in %s\n",
                     qPrintable(madeForThisRun->path()));
        // The folder is checked first, so no picture is written when it could not be created.
        if (!madeForThisRun->isValid() || !writeLargePictureSet(madeForThisRun->path(), 3000)) {
            std::fprintf(stderr, "cannot make the large pictures\n");
            std::exit(1);
        }
    }
    return withSlash(madeForThisRun->path());
}

}  // namespace bench

int main(int argc, char** argv) {
    // Must come before the QApplication, which picks its platform plugin as it is made. A platform
    // already chosen in the environment is kept; otherwise no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // Both own options are taken out before the library sees the arguments, as it would report
    // them as unrecognized.
    bench::largePicturesOption = bench::takeOption(argc, argv, "large_pictures");
    const QString figuresOut = bench::takeOption(argc, argv, "figures_out");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Qt and the library have removed the flags they know by now; anything left ends the program
    // before a benchmark starts.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 2;
    }
    bench::registerLoadBenchmarks();
    bench::registerPaintBenchmarks();
    bench::FigureReporter reporter(figuresOut);
    // Runs the benchmarks and drives the reporter: ReportRuns as results come in, then Finalize,
    // which prints the figures.
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // Removes the generated pictures while the application object still exists, not during static
    // destruction after main.
    bench::madeForThisRun.reset();
    return 0;
}
