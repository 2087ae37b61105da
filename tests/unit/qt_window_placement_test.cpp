// SPDX-License-Identifier: GPL-3.0-or-later
// Where a restored window goes: wholly into a screen's work area, whatever its stored size and
// place.
#include "toolkit/settings/qt_window_placement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

namespace {

struct FitRow {
    const char* name;
    friend void PrintTo(const FitRow& row, std::ostream* os) { *os << row.name; }
    QRect stored;
    QList<QRect> workAreas;
    QRect expected;
};

class FittedRectTest : public testing::TestWithParam<FitRow> {};

// The smallest outer size of the rows: a client of 380 x 210 in a frame of 2 pixels.
const QSize kSmallestOuter(384, 214);

std::string fittedText(const QRect& r) {
    return std::to_string(r.x()) + ',' + std::to_string(r.y()) + ' ' + std::to_string(r.width()) +
           'x' + std::to_string(r.height());
}

TEST_P(FittedRectTest, FitsAWorkArea) {
    const FitRow& row = GetParam();
    const QRect got = toolkit::fittedRect(row.stored, kSmallestOuter, row.workAreas);
    EXPECT_EQ(got, row.expected) << fittedText(got);
}

// One screen of 1920 x 1080 with a 40 pixel taskbar at the bottom; a second one to its right.
const QRect kWork(0, 0, 1920, 1040);
const QRect kRight(1920, 0, 1280, 1024);
const QRect kSmallScreen(0, 0, 1280, 1024);

INSTANTIATE_TEST_SUITE_P(
    Rows, FittedRectTest,
    testing::Values(
        FitRow{"inside", {100, 50, 800, 600}, {kWork}, {100, 50, 800, 600}},
        FitRow{"past_the_bottom_right", {1800, 900, 800, 600}, {kWork}, {1120, 440, 800, 600}},
        FitRow{"past_the_left_edge", {-700, 10, 800, 600}, {kWork}, {0, 10, 800, 600}},
        FitRow{"title_above_the_screen", {100, -50, 800, 600}, {kWork}, {100, 0, 800, 600}},
        FitRow{"below_the_taskbar", {100, 1050, 800, 600}, {kWork}, {100, 440, 800, 600}},
        FitRow{"monitor_gone", {2500, 100, 800, 600}, {kWork}, {1120, 100, 800, 600}},
        FitRow{"screen_now_smaller", {3000, 1200, 2500, 1500}, {kWork}, {0, 0, 1920, 1040}},
        FitRow{"huge_at_the_corner", {0, 0, 100000, 100000}, {kWork}, {0, 0, 1920, 1040}},
        FitRow{"huge_far_out", {-90000, -90000, 100000, 100000}, {kWork}, {0, 0, 1920, 1040}},
        FitRow{"4k_on_a_small_screen", {0, 0, 3840, 2160}, {kSmallScreen}, {0, 0, 1280, 1024}},
        FitRow{"4k_window_of_a_4k_monitor_now_gone",
               {3840, 0, 3840, 2160},
               {kSmallScreen},
               {0, 0, 1280, 1024}},
        FitRow{
            "on_the_second_monitor", {2100, 100, 800, 600}, {kWork, kRight}, {2100, 100, 800, 600}},
        FitRow{"across_both_goes_where_most_of_it_is",
               {1500, 100, 800, 600},
               {kWork, kRight},
               {1120, 100, 800, 600}},
        FitRow{"taller_than_the_second_monitor",
               {2000, 0, 800, 1040},
               {kWork, kRight},
               {2000, 0, 800, 1024}},
        FitRow{"beyond_the_second_monitor",
               {3500, 100, 800, 600},
               {kWork, kRight},
               {2400, 100, 800, 600}},
        FitRow{"far_away_goes_to_the_nearest",
               {-5000, 300, 800, 600},
               {kWork, kRight},
               {0, 300, 800, 600}},
        FitRow{"a_pixel_grows_from_its_corner", {5, 5, 1, 1}, {kWork}, {5, 5, 384, 214}},
        FitRow{"a_pixel_in_the_far_corner", {1919, 1039, 1, 1}, {kWork}, {1536, 826, 384, 214}},
        FitRow{"work_area_below_the_smallest_size",
               {50, 50, 100, 100},
               {QRect(0, 0, 300, 200)},
               {0, 0, 384, 214}},
        FitRow{"no_screens_known", {5000, 5000, 800, 600}, {}, {5000, 5000, 800, 600}}),
    [](const testing::TestParamInfo<FitRow>& row) { return std::string(row.param.name); });

// One rule everywhere: a rectangle moved a pixel further out is placed a pixel further out or
// at the same edge, never shrunk or thrown elsewhere once a few pixels of it leave the screen.
TEST(FittedRect, HasNoStepAnywhereAlongTheScreen) {
    for (int offset = -1500; offset <= 2500; ++offset) {
        const QRect across = toolkit::fittedRect({offset, 100, 800, 600}, kSmallestOuter, {kWork});
        EXPECT_EQ(across, QRect(std::clamp(offset, 0, 1120), 100, 800, 600)) << offset;
        const QRect down = toolkit::fittedRect({100, offset, 800, 600}, kSmallestOuter, {kWork});
        EXPECT_EQ(down, QRect(100, std::clamp(offset, 0, 440), 800, 600)) << offset;
    }
}

}  // namespace
