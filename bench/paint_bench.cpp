// SPDX-License-Identifier: GPL-3.0-or-later
// Repaint of a full 8 x 8 board on a 1920 x 1080 surface, at device pixel ratios 1 and 2: at an
// unchanged size, on a resize step, and the two baselines (the naive path and the floor).
#include <benchmark/benchmark.h>
#include <QPainter>
#include <map>
#include <memory>
#include <utility>

#include "bench_context.h"
#include "game/game_state.h"
#include "toolkit/drawing/bitmap.h"
#include "toolkit/drawing/canvas.h"
#include "view/board_painter.h"
#include "view/card_pictures.h"
#include "view/picture_set.h"
#include "view/score_font.h"

namespace bench {

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
// One step of a window being dragged smaller: the cards lose three pixels.
constexpr int kStepWidth = 1912;
constexpr int kStepHeight = 1072;

// An 8 x 8 board with every card face up: 32 faces, each on two cards.
struct FullBoard {
    game::GameState game;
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

const game::GameState& board() {
    static const FullBoard full;
    return full.game;
}

// Stands for the window's backing store: every frame is copied onto it, as TPaintBox shows it.
// Like Qt's on X11, which keeps its shared memory while the window still uses at least half of
// it, it is drawn over in its buffer when a resize allows.
void present(const QImage& frame) {
    static toolkit::TBitmap screen;
    screen.SetFrameSize(frame.width(), frame.height(), 1);
    QPainter painter(&screen.image());
    painter.drawImage(QRect(QPoint(0, 0), frame.size()), frame);
}

enum class Set { Shipped, Large };

// Each set loaded once per held side, with the scaled copies its owner keeps.
view::CardPictures& pictures(Set set, int neededSide) {
    static std::map<std::pair<Set, int>, std::unique_ptr<view::CardPictures>> loaded;
    std::unique_ptr<view::CardPictures>& wanted = loaded[{set, neededSide}];
    if (!wanted) {
        wanted = std::make_unique<view::CardPictures>();
        view::loadPictures(set == Set::Shipped ? shippedDir() : largeDir(), wanted->set(),
                           neededSide);
    }
    return *wanted;
}

// The set as the program holds it on a full HD screen of the ratio: each picture decoded at the
// smallest scale that covers that screen's largest card.
view::CardPictures& heldAsOnScreen(Set set, qreal ratio) {
    return pictures(set, view::cardPictureBound(QSize(kWidth, kHeight), ratio));
}

// The score font of a screen of standard resolution, kept as the window keeps its own.
const view::ScoreFont& scoreFont() {
    static const view::ScoreFont font(96);
    return font;
}

view::BoardLayout layout(int width, int height) {
    return view::computeBoardLayout(width, height, board(), false, scoreFont());
}

// The one frame of the paint surface, reused while the size holds, as the program does; the
// layout made for each paint, as at a resize.
void paint(int width, int height, qreal ratio, view::CardPictures& cards) {
    static toolkit::TBitmap frame;
    view::paintBoard(frame, width, height, ratio, board(), layout(width, height), cards,
                     scoreFont().font());
    present(frame.image());
}

// The floor: the surface's frame filled and copied, with no pictures at all.
void floorFillAndCopy(benchmark::State& state, qreal ratio) {
    toolkit::TBitmap frame;
    frame.SetFrameSize(kWidth, kHeight, ratio);
    for (auto _ : state) {
        frame.image().fill(QColor(0, 128, 0));
        present(frame.image());
    }
}

void repaintSameSize(benchmark::State& state, Set set, qreal ratio) {
    view::CardPictures& cards = heldAsOnScreen(set, ratio);
    paint(kWidth, kHeight, ratio, cards);
    for (auto _ : state) {
        paint(kWidth, kHeight, ratio, cards);
    }
}

void resizeStep(benchmark::State& state, Set set, qreal ratio) {
    view::CardPictures& cards = heldAsOnScreen(set, ratio);
    if (layout(kWidth, kHeight).w == layout(kStepWidth, kStepHeight).w) {
        state.SkipWithError("the two sizes give the same card size");
        return;
    }
    // The halving kept for these sizes is made once; what is measured is every step after.
    paint(kStepWidth, kStepHeight, ratio, cards);
    bool step = false;
    const int before = cards.cache().scalings();
    for (auto _ : state) {
        step = !step;
        paint(step ? kWidth : kStepWidth, step ? kHeight : kStepHeight, ratio, cards);
    }
    if (cards.cache().scalings() - before != 32 * static_cast<int>(state.iterations())) {
        state.SkipWithError("a resize step did not scale every face anew");
    }
}

// All faces shown for the first time: the halvings of every picture are made on the way.
void firstReveal(benchmark::State& state, Set set) {
    view::CardPictures& cards = pictures(set, view::kFullResolution);
    for (auto _ : state) {
        cards.dropScaledCopies();
        paint(kWidth, kHeight, 1, cards);
    }
}

// The naive path: every card's picture scaled by Qt's smooth scaler at every paint, into a new
// frame each time.
void naiveRepaint(benchmark::State& state, Set set) {
    const view::PictureSet& bilder = pictures(set, view::kFullResolution).set();
    const game::GameState& game = board();
    for (auto _ : state) {
        toolkit::TBitmap offscreen;
        offscreen.SetSize(kWidth, kHeight);
        toolkit::TCanvas canvas(offscreen);
        canvas.penColor = QColor(0, 128, 0);
        canvas.brushColor = QColor(0, 128, 0);
        canvas.Rectangle(0, 0, kWidth, kHeight);
        canvas.penColor = Qt::black;
        canvas.brushColor = Qt::white;
        const view::BoardLayout l = layout(kWidth, kHeight);
        for (int x = 0; x < l.n; ++x) {
            for (int y = 0; y < l.n; ++y) {
                const view::CellRect r = l.cell(x, y);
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
        canvas.Font = scoreFont().font();
        canvas.TextOut(l.scoreX, 10, QStringLiteral("Aufgedecke Paare Sie:0"));
        canvas.TextOut(l.scoreX, 10 + canvas.TextHeight(QStringLiteral(" ")),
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
    for (const qreal ratio : {1.0, 2.0}) {
        const std::string suffix = ratio == 1 ? "" : "_dpr2";
        timed(benchmark::RegisterBenchmark(("floor_fill_and_copy" + suffix).c_str(),
                                           floorFillAndCopy, ratio),
              9);
        timed(benchmark::RegisterBenchmark(("repaint_shipped_same_size" + suffix).c_str(),
                                           repaintSameSize, Set::Shipped, ratio),
              9);
        timed(benchmark::RegisterBenchmark(("repaint_large_same_size" + suffix).c_str(),
                                           repaintSameSize, Set::Large, ratio),
              9);
        timed(benchmark::RegisterBenchmark(("resize_step_shipped" + suffix).c_str(), resizeStep,
                                           Set::Shipped, ratio),
              9);
        timed(benchmark::RegisterBenchmark(("resize_step_large" + suffix).c_str(), resizeStep,
                                           Set::Large, ratio),
              9);
    }
    timed(benchmark::RegisterBenchmark("naive_repaint_shipped", naiveRepaint, Set::Shipped), 5);
    timed(benchmark::RegisterBenchmark("naive_repaint_large", naiveRepaint, Set::Large), 5);
    timed(benchmark::RegisterBenchmark("first_reveal_large", firstReveal, Set::Large), 5);
}

}  // namespace bench
