// Where a restored window goes when its stored rectangle would leave it out of reach.
#include "toolkit/settings/qt_window_placement.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct ReachRow {
    const char* name;
    friend void PrintTo(const ReachRow& row, std::ostream* os) { *os << row.name; }
    QRect stored;
    QList<QRect> workAreas;
    QRect expected;
};

class ReachableRectTest : public testing::TestWithParam<ReachRow> {};

TEST_P(ReachableRectTest, KeepsTheTitleStripWithinReach) {
    const ReachRow& row = GetParam();
    const QRect got = toolkit::reachableRect(row.stored, row.workAreas);
    EXPECT_EQ(got, row.expected) << got.x() << ',' << got.y() << ' ' << got.width() << 'x'
                                 << got.height();
}

// One screen of 1920 x 1080 with a 40 pixel taskbar at the bottom; a second one to its right.
const QRect kWork(0, 0, 1920, 1040);
const QRect kRight(1920, 0, 1280, 1024);

INSTANTIATE_TEST_SUITE_P(
    Rows, ReachableRectTest,
    testing::Values(
        ReachRow{"inside", {100, 50, 800, 600}, {kWork}, {100, 50, 800, 600}},
        ReachRow{"partly_off_with_title_in_reach",
                 {1800, 900, 800, 600},
                 {kWork},
                 {1800, 900, 800, 600}},
        ReachRow{"left_edge_off_with_title_in_reach",
                 {-700, 10, 800, 600},
                 {kWork},
                 {-700, 10, 800, 600}},
        ReachRow{"title_above_the_screen", {100, -50, 800, 600}, {kWork}, {100, 0, 800, 600}},
        ReachRow{"title_too_little_across", {1900, 100, 800, 600}, {kWork}, {1120, 100, 800, 600}},
        ReachRow{"monitor_gone", {2500, 100, 800, 600}, {kWork}, {1120, 100, 800, 600}},
        ReachRow{"below_the_taskbar", {100, 1050, 800, 600}, {kWork}, {100, 440, 800, 600}},
        ReachRow{"screen_now_smaller", {3000, 1200, 2500, 1500}, {kWork}, {0, 0, 1920, 1040}},
        ReachRow{
            "on_the_second_monitor", {2100, 100, 800, 600}, {kWork, kRight}, {2100, 100, 800, 600}},
        ReachRow{
            "across_both_monitors", {1500, 100, 800, 600}, {kWork, kRight}, {1500, 100, 800, 600}},
        ReachRow{"beyond_the_second_monitor",
                 {3500, 100, 800, 600},
                 {kWork, kRight},
                 {2400, 100, 800, 600}},
        ReachRow{"far_away_goes_to_the_nearest",
                 {-5000, 300, 800, 600},
                 {kWork, kRight},
                 {0, 300, 800, 600}},
        ReachRow{"no_screens_known", {5000, 5000, 800, 600}, {}, {5000, 5000, 800, 600}}),
    [](const testing::TestParamInfo<ReachRow>& row) { return std::string(row.param.name); });

}  // namespace
