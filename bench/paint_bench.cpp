// Repaint of a full 8 x 8 board on a 1920 x 1080 surface: at an unchanged size, on a resize
// step, and the two baselines (the naive path and the floor).
#include <benchmark/benchmark.h>
#include <QPainter>
#include <memory>

#include "bench_context.h"
#include "game/memory_game.h"
#include "support/null_game_host.h"
#include "toolkit/bitmap.h"
#include "toolkit/canvas.h"
#include "view/board_painter.h"
#include "view/picture_set.h"

namespace bench {

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
// One step of a window being dragged smaller: the cards lose three pixels.
constexpr int kStepWidth = 1912;
constexpr int kStepHeight = 1072;

// An 8 x 8 board with every card face up: 32 faces, each on two cards.
struct FullBoard {
    testsupport::NullGameHost host;
    game::MemoryGame game{host, host.clock, host.random};
    FullBoard() {
        game.levelsize = 8;
        for (int x = 0; x < 8; ++x) {
            for (int y = 0; y < 8; ++y) {
                game.level[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] =
                    (x * 8 + y) / 2 + 1;
                game.aufdeck[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] = 1;
            }
        }
    }
};

const game::MemoryGame& board() {
    static const FullBoard full;
    return full.game;
}

// Stands for the window: every frame is copied onto it, as TPaintBox shows it.
void present(const QImage& frame) {
    static QImage screen(kWidth, kHeight, QImage::Format_RGB32);
    QPainter painter(&screen);
    painter.drawImage(0, 0, frame);
}

enum class Set { Shipped, Large };

const view::PictureSet& pictures(Set set) {
    static view::PictureSet shipped;
    static view::PictureSet large;
    view::PictureSet& wanted = set == Set::Shipped ? shipped : large;
    if (!wanted[32]) {
        view::loadPictures(set == Set::Shipped ? shippedDir() : largeDir(), wanted);
    }
    return wanted;
}

void paint(int width, int height, const view::PictureSet& set, view::ScaledPictureCache* cache) {
    toolkit::TBitmap offscreen;
    view::paintBoard(offscreen, width, height, board(), set, false, cache);
    present(offscreen.image());
}

// The floor: a frame of the surface's size, filled and copied, with no pictures at all.
void floorFillAndCopy(benchmark::State& state) {
    for (auto _ : state) {
        QImage frame(kWidth, kHeight, QImage::Format_RGB32);
        frame.fill(QColor(0, 128, 0));
        present(frame);
    }
}

void repaintSameSize(benchmark::State& state, Set set) {
    const view::PictureSet& bilder = pictures(set);
    view::ScaledPictureCache cache;
    paint(kWidth, kHeight, bilder, &cache);
    for (auto _ : state) {
        paint(kWidth, kHeight, bilder, &cache);
    }
}

void resizeStep(benchmark::State& state, Set set) {
    const view::PictureSet& bilder = pictures(set);
    if (view::computeBoardLayout(kWidth, kHeight, board(), false).w ==
        view::computeBoardLayout(kStepWidth, kStepHeight, board(), false).w) {
        state.SkipWithError("the two sizes give the same card size");
        return;
    }
    view::ScaledPictureCache cache;
    // The reduced copies are made once per picture; what is measured is every step after.
    paint(kStepWidth, kStepHeight, bilder, &cache);
    bool step = false;
    const int before = cache.scalings();
    for (auto _ : state) {
        step = !step;
        paint(step ? kWidth : kStepWidth, step ? kHeight : kStepHeight, bilder, &cache);
    }
    if (cache.scalings() - before != 32 * static_cast<int>(state.iterations())) {
        state.SkipWithError("a resize step did not scale every face anew");
    }
}

// All faces shown for the first time: the halvings of every picture are made on the way.
void firstReveal(benchmark::State& state, Set set) {
    const view::PictureSet& bilder = pictures(set);
    for (auto _ : state) {
        view::ScaledPictureCache cache;
        paint(kWidth, kHeight, bilder, &cache);
    }
}

// The naive path: every card's picture scaled by Qt's smooth scaler at every paint.
void naiveRepaint(benchmark::State& state, Set set) {
    const view::PictureSet& bilder = pictures(set);
    const game::MemoryGame& game = board();
    for (auto _ : state) {
        toolkit::TBitmap offscreen;
        offscreen.SetSize(kWidth, kHeight);
        toolkit::TCanvas canvas(offscreen);
        canvas.penColor = QColor(0, 128, 0);
        canvas.brushColor = QColor(0, 128, 0);
        canvas.Rectangle(0, 0, kWidth, kHeight);
        canvas.penColor = Qt::black;
        canvas.brushColor = Qt::white;
        const view::BoardLayout layout = view::computeBoardLayout(kWidth, kHeight, game, false);
        for (int x = 0; x < layout.n; ++x) {
            for (int y = 0; y < layout.n; ++y) {
                const view::CellRect r = layout.cell(x, y);
                canvas.Rectangle(r.left, r.top, r.right, r.bottom);
                const auto& picture = bilder[static_cast<std::size_t>(
                    game.level[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)])];
                canvas.Draw(
                    r.left + 3, r.top + 3,
                    picture->image().scaled(r.right - r.left - 6, r.bottom - r.top - 6,
                                            Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
            }
        }
        canvas.textColor = Qt::white;
        canvas.TextOut(layout.scoreX, 10, QStringLiteral("Aufgedecke Paare Sie:0"));
        canvas.TextOut(layout.scoreX, 10 + canvas.TextHeight(QStringLiteral(" ")),
                       QStringLiteral("Aufgedecke Paare Computer:0"));
        present(offscreen.image());
    }
}

benchmark::internal::Benchmark* timed(benchmark::internal::Benchmark* b, int repetitions) {
    return b->UseRealTime()
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(repetitions)
        ->DisplayAggregatesOnly(true);
}

}  // namespace

void registerPaintBenchmarks() {
    timed(benchmark::RegisterBenchmark("floor_fill_and_copy", floorFillAndCopy), 9);
    timed(benchmark::RegisterBenchmark("repaint_shipped_same_size", repaintSameSize, Set::Shipped),
          9);
    timed(benchmark::RegisterBenchmark("repaint_large_same_size", repaintSameSize, Set::Large), 9);
    timed(benchmark::RegisterBenchmark("resize_step_shipped", resizeStep, Set::Shipped), 9);
    timed(benchmark::RegisterBenchmark("resize_step_large", resizeStep, Set::Large), 9);
    timed(benchmark::RegisterBenchmark("naive_repaint_shipped", naiveRepaint, Set::Shipped), 5);
    timed(benchmark::RegisterBenchmark("naive_repaint_large", naiveRepaint, Set::Large), 5);
    timed(benchmark::RegisterBenchmark("first_reveal_large", firstReveal, Set::Large), 5);
}

}  // namespace bench
