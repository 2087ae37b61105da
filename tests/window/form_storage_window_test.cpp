// SPDX-License-Identifier: GPL-3.0-or-later
// Stored settings on a real top-level window (offscreen platform): restored before the window
// is first visible, saved when a close goes ahead or at destruction, placement and state.
#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "support/qt_app.h"
#include "toolkit/forms/form.h"
#include "toolkit/settings/form_storage.h"
#include "toolkit/settings/ini_settings_store.h"

namespace {

using toolkit::TFormStorage;
using Values = std::map<std::string, std::string>;

// Values kept outside, so they outlive the storage that owns the store.
class MemoryStore final : public toolkit::SettingsStore {
public:
    // Both arguments are held by reference, so the caller's map and counter must live longer than
    // the store.
    explicit MemoryStore(Values& values, int& saves) : values_(values), saves_(saves) {}
    // A missing name gives nullopt, which keeps "never stored" apart from a stored empty string.
    std::optional<std::string> read(const std::string& name) override {
        const auto it = values_.find(name);
        return it == values_.end() ? std::nullopt : std::optional(it->second);
    }
    void beginSave() override {}
    void write(const std::string& name, const std::string& value) override {
        values_[name] = value;
    }
    // Counts completed saves, not single writes, so a test can tell one save from two even when
    // the values are the same.
    bool commitSave() override {
        ++saves_;
        return true;
    }

private:
    Values& values_;
    int& saves_;
};

class PlainForm : public QWidget {
public:
    // Set by a test to make closeEvent ignore the event; QWidget::close() then returns false and
    // the window stays open.
    bool refuseClose = false;
    bool painted = false;

protected:
    void closeEvent(QCloseEvent* event) override { event->setAccepted(!refuseClose); }
    void paintEvent(QPaintEvent*) override { painted = true; }
};

// What the restore saw of the window when it set the first option.
struct SeenAtRestore {
    bool windowVisible = true;
    bool painted = true;
};

// A window with two options and its storage; the storage is declared last, so it goes first.
template <class Form>
struct Window {
    explicit Window(Values& values, int& saves,
                    std::unique_ptr<toolkit::SettingsStore> store = nullptr) {
        form.resize(400, 300);
        form.setWindowState(Qt::WindowMaximized);  // as designed; the restore decides
        // The names have a dot here but an underscore in the store:
        // "BenutzevollenBildschirm1.Checked" is saved under "BenutzevollenBildschirm1_Checked".
        // The lambdas capture this, so a Window must stay where it was built.
        std::vector<toolkit::StoredProp> props{
            {"Kartenlangsamwiederumdrehen1.Checked", [this] { return slow; },
             [this](bool v) {
                 // Taken inside the setter, because that is the moment the restore is at work. A
                 // widget has no window handle until its native window exists, so a null handle
                 // counts as not visible.
                 seen = SeenAtRestore{form.windowHandle() && form.windowHandle()->isVisible(),
                                      paintedYet()};
                 slow = v;
             }},
            {"BenutzevollenBildschirm1.Checked", [this] { return full; },
             [this](bool v) { full = v; }}};
        // A store passed in replaces the MemoryStore, and then values and saves are left
        // untouched.
        storage = std::make_unique<TFormStorage>(
            &form, std::move(props),
            store ? std::move(store) : std::make_unique<MemoryStore>(values, saves));
    }
    // Only PlainForm records its painting; for another form type the answer is a fixed false, so
    // only PlainForm tests can check it.
    bool paintedYet() const {
        if constexpr (std::is_same_v<Form, PlainForm>) {
            return form.painted;
        }
        return false;
    }
    // Shows the window and waits until it is up and the work for that moment is done.
    void showAndSettle() {
        // show() triggers the restore. The events are processed once more after the exposure, so
        // that work queued for that moment is done before the test looks. A failed ASSERT leaves
        // only this method, not the test that called it.
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        QCoreApplication::processEvents();
    }

    // The application comes before any widget.
    bool hasApp = (testsupport::ensureQtApp(), true);
    bool slow = false;
    bool full = false;
    std::optional<SeenAtRestore> seen;
    Form form;
    std::unique_ptr<TFormStorage> storage;
};

// Builds the key that holds a value for the present screen size, using the storage's own naming so
// that the tests don't repeat its format.
std::string screenName(const char* name) {
    const QSize size = QGuiApplication::primaryScreen()->geometry().size();
    return TFormStorage::screenName(name, size);
}

// Waits (on a real window system the frame comes late) until the outer rectangle is outer.
::testing::AssertionResult settlesAt(const QWidget& form, const QRect& outer) {
    // Runs the event loop until the rectangles match, for at most 5000 ms; a plain comparison
    // could read the geometry before the frame is known.
    if (QTest::qWaitFor([&] { return form.frameGeometry() == outer; }, 5000)) {
        return ::testing::AssertionSuccess();
    }
    const QRect r = form.frameGeometry();
    return ::testing::AssertionFailure()
           << "outer rectangle " << r.x() << ',' << r.y() << ' ' << r.width() << 'x' << r.height();
}

// Writes left, top, right, bottom with the last two exclusive: QRect(60, 50, 500, 400) becomes
// "60,50,560,450". QRect::right() and bottom() would each give one less.
std::string rectText(const QRect& r) {
    return std::to_string(r.left()) + ',' + std::to_string(r.top()) + ',' +
           std::to_string(r.left() + r.width()) + ',' + std::to_string(r.top() + r.height());
}

TEST(FormStorageWindow, FirstShowRestoresBeforeTheWindowIsVisible) {
    // Window asks for maximised as its design, so the stored ShowCmd of 1 must override that for
    // the form to open normal.
    Values values{{"Kartenlangsamwiederumdrehen1_Checked", "True"}, {"ShowCmd", "1"}};
    int saves = 0;
    Window<PlainForm> w(values, saves);
    w.showAndSettle();
    ASSERT_TRUE(w.seen);
    EXPECT_FALSE(w.seen->windowVisible) << "restored after the window reached the screen";
    EXPECT_FALSE(w.seen->painted) << "restored after the first paint";
    EXPECT_TRUE(w.slow);
    EXPECT_FALSE(w.full);
    EXPECT_FALSE(w.form.isMaximized()) << "the first run opens normal";
    EXPECT_EQ(saves, 0);
}

TEST(FormStorageWindow, CloseSavesTheWindowAsItIs) {
    Values values;
    int saves = 0;
    Window<PlainForm> w(values, saves);
    w.showAndSettle();
    // move() places the frame's corner, not the client's, which is why the frame's top left is
    // expected at 40, 30 below.
    w.form.move(40, 30);
    QCoreApplication::processEvents();
    // Changed without telling the storage: the save has to fetch the value through the getter.
    w.full = true;
    ASSERT_TRUE(w.form.close());
    EXPECT_EQ(saves, 1);
    const QRect outer = w.form.frameGeometry();
    EXPECT_EQ(outer.topLeft(), QPoint(40, 30));
    const std::string normal = rectText(outer);
    const QScreen* screen = QGuiApplication::primaryScreen();
    const std::string frame =
        std::to_string(w.form.style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth));
    const std::string minMax = "-1,-1,-" + frame + ",-" + frame;
    // The whole map is compared, so an extra key fails the test as well as a missing one. Both
    // positions are expected twice, under the plain name and under the name for this screen size.
    // Visible is 0 because the save describes the window as closed.
    const Values expected{{"FormVersion", "0"},
                          {"Flags", "0"},
                          {"ShowCmd", "1"},
                          {"PixelsPerInch", std::to_string(qRound(screen->logicalDotsPerInch()))},
                          {screenName("MinMaxPos"), minMax},
                          {"MinMaxPos", minMax},
                          {screenName("NormPos"), normal},
                          {"NormPos", normal},
                          {"Visible", "0"},
                          {"Kartenlangsamwiederumdrehen1_Checked", "False"},
                          {"BenutzevollenBildschirm1_Checked", "True"}};
    EXPECT_EQ(values, expected);
    w.storage.reset();
    EXPECT_EQ(saves, 1) << "the destruction after a close writes nothing more";
}

TEST(FormStorageWindow, ARefusedCloseSavesNothingAndDestructionSavesVisible) {
    Values values;
    int saves = 0;
    Window<PlainForm> w(values, saves);
    w.showAndSettle();
    // After the refusal the window is still up and nothing has been saved, so destroying the
    // storage must do the save, this time with Visible as 1.
    w.form.refuseClose = true;
    EXPECT_FALSE(w.form.close());
    EXPECT_TRUE(w.form.isVisible());
    EXPECT_EQ(saves, 0);
    w.storage.reset();
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(values["Visible"], "1");
}

TEST(FormStorageWindow, NeverShownSavesNothing) {
    Values values;
    int saves = 0;
    {
        // The inner block destroys the storage before the checks, so both occasions for a save,
        // the close and the destruction, have passed.
        Window<PlainForm> w(values, saves);
        w.form.close();
    }
    EXPECT_EQ(saves, 0);
    EXPECT_TRUE(values.empty());
}

TEST(FormStorageWindow, AStorageOutlivingItsFormSavesNothing) {
    testsupport::ensureQtApp();
    Values values;
    int saves = 0;
    auto form = std::make_unique<PlainForm>();
    // The storage has only a plain pointer to the form and must notice its destruction; its own
    // destructor runs later, at the end of the test.
    TFormStorage storage(form.get(), {}, std::make_unique<MemoryStore>(values, saves));
    form->show();
    form.reset();  // destroyed without a close
    // The restore has already happened by the time show() returns, without waiting for events.
    EXPECT_TRUE(storage.restored());
    EXPECT_EQ(saves, 0);
}

TEST(FormStorageWindow, RestoresTheStoredNormalRectangle) {
    // The stored outer size is 500 x 400, larger than the designed 400 x 300, so the size checked
    // below can only come from the store.
    Values values{{"NormPos", "60,50,560,450"}, {"ShowCmd", "1"}};
    int saves = 0;
    Window<PlainForm> w(values, saves);
    w.showAndSettle();
    EXPECT_FALSE(w.form.isMaximized());
    EXPECT_TRUE(settlesAt(w.form, QRect(60, 50, 500, 400)));
    w.form.close();
    EXPECT_EQ(values["NormPos"], "60,50,560,450");
}

TEST(FormStorageWindow, RestoresMaximisedAndKeepsTheNormalRectangle) {
    // A ShowCmd of 3 opens the window maximised. The close must still save the normal rectangle,
    // not the one that fills the screen.
    Values values{{"NormPos", "60,50,460,350"}, {"ShowCmd", "3"}};
    int saves = 0;
    Window<PlainForm> w(values, saves);
    w.showAndSettle();
    EXPECT_TRUE(w.form.isMaximized());
    w.form.close();
    EXPECT_EQ(values["ShowCmd"], "3");
    EXPECT_EQ(values["NormPos"], "60,50,460,350");
}

TEST(FormStorageWindow, AMaximisedWindowGoesBackToItsStoredRectangle) {
    Values values{{"NormPos", "60,50,460,350"}, {"ShowCmd", "3"}};
    int saves = 0;
    Window<PlainForm> w(values, saves);
    w.showAndSettle();
    // The stored rectangle has to be given to the window although it opened maximised, or there
    // would be nothing right to go back to here.
    w.form.showNormal();
    EXPECT_TRUE(settlesAt(w.form, QRect(60, 50, 400, 300)));
}

TEST(FormStorageWindow, MinimisedShowsNormalThenMinimisesOnceUp) {
    Values values{{"NormPos", "60,50,460,350"}, {"ShowCmd", "2"}};
    int saves = 0;
    Window<PlainForm> w(values, saves);
    // Plain show() instead of showAndSettle(): processing events could already minimise the window
    // and hide the normal state checked next.
    w.form.show();
    EXPECT_FALSE(w.form.isMinimized()) << "shown normal first";
    EXPECT_FALSE(w.form.isMaximized());
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.form.isMinimized(); }, 5000));
    w.form.close();
    EXPECT_EQ(values["ShowCmd"], "2");
    EXPECT_EQ(values["NormPos"], "60,50,460,350");
}

// Every stored rectangle gives a window wholly in the work area, frame included: one too small
// to see or use is grown to the smallest restored size (or the form's own minimum, when larger),
// keeping its corner; one larger than the screen is cut to it; one off every screen is moved
// onto it. The size used is the size the close saves. The offscreen platform's screen is
// 800 x 800 (all of it work area), its frame 2 pixels on each side.
struct StoredRow {
    // The stored text describes the outer rectangle, while client is the size inside the frame.
    // With 2 pixels on each side, "60,50,560,450" is 500 x 400 outside and 496 x 396 inside.
    const char* name;
    friend void PrintTo(const StoredRow& row, std::ostream* os) { *os << row.name; }
    std::string normPos;
    QSize formMinimum;
    QSize client;
    std::optional<QPoint> corner;  // nullopt: anywhere in the work area
};

class StoredRectangleTest : public testing::TestWithParam<StoredRow> {};

TEST_P(StoredRectangleTest, FitsAndSavesItsSize) {
    const StoredRow& row = GetParam();
    Values values{{"NormPos", row.normPos}, {"ShowCmd", "1"}};
    int saves = 0;
    Window<PlainForm> w(values, saves);
    // Both limits must be set before the window is shown, since the restore applies them during
    // the first show.
    w.form.setMinimumSize(row.formMinimum);
    w.storage->setSmallestRestoredSize(QSize(300, 200));
    w.showAndSettle();
    // Waits for the client size first, so that the outer rectangle read next is the settled one.
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.form.size() == row.client; }, 5000))
        << w.form.width() << 'x' << w.form.height();
    const QRect outer = w.form.frameGeometry();
    EXPECT_TRUE(QGuiApplication::primaryScreen()->availableGeometry().contains(outer))
        << rectText(outer);
    if (row.corner) {
        EXPECT_EQ(outer.topLeft(), *row.corner);
    }
    ASSERT_TRUE(w.form.close());
    // The saved text must match the fitted window, not the row's input, so a rectangle that had to
    // be corrected is stored corrected.
    EXPECT_EQ(values["NormPos"], rectText(outer));
}

// Worked rows on the 800 x 800 screen: "2000,100,2600,500" is 600 wide, so its left edge moves to
// 800 - 600 = 200 and its top stays at 100. "100,580,600,980" is 400 high, so its top moves up to
// 400. "-3000,-100,-2000,400" is 1000 wide, is cut to 800 and starts at 0, which leaves a client
// width of 796. "100,300,500,-50" has a negative height and gets the smallest one, 200.
INSTANTIATE_TEST_SUITE_P(
    Rows, StoredRectangleTest,
    testing::Values(
        StoredRow{"a_pixel", "5,5,6,6", {}, {300, 200}, QPoint(5, 5)},
        StoredRow{"no_height", "100,100,500,100", {}, {396, 200}, QPoint(100, 100)},
        StoredRow{"bottom_above_top", "100,300,500,-50", {}, {396, 200}, QPoint(100, 300)},
        StoredRow{"narrow", "10,20,30,420", {}, {300, 396}, QPoint(10, 20)},
        StoredRow{"the_forms_minimum_is_larger", "5,5,6,6", {350, 250}, {350, 250}, QPoint(5, 5)},
        StoredRow{"large_enough_stays", "60,50,560,450", {}, {496, 396}, QPoint(60, 50)},
        StoredRow{"a_pixel_off_every_screen",
                  "-90000,-90000,-89999,-89999",
                  {},
                  {300, 200},
                  std::nullopt},
        StoredRow{"far_beyond_the_screen", "90000,90000,90400,90300", {}, {396, 296}, std::nullopt},
        StoredRow{"huge", "0,0,100000,100000", {}, {796, 796}, QPoint(0, 0)},
        StoredRow{"saved_on_a_4k_screen", "0,0,3840,2160", {}, {796, 796}, QPoint(0, 0)},
        StoredRow{
            "larger_and_off_to_the_left", "-3000,-100,-2000,400", {}, {796, 496}, QPoint(0, 0)},
        StoredRow{"its_screen_is_gone", "2000,100,2600,500", {}, {596, 396}, QPoint(200, 100)},
        StoredRow{"title_bar_a_little_off", "100,580,600,980", {}, {496, 396}, QPoint(100, 400)}),
    [](const testing::TestParamInfo<StoredRow>& row) { return std::string(row.param.name); });

TEST(FormStorageWindow, AStoredPlacementSwitchesOffAFormsCentring) {
    // Both cases run the same steps, so the stored rectangle alone makes the difference.
    for (const bool stored : {false, true}) {
        Values values;
        if (stored) {
            values = {{"NormPos", "60,50,460,350"}};
        }
        int saves = 0;
        Window<toolkit::TForm> w(values, saves);
        w.showAndSettle();
        if (stored) {
            EXPECT_TRUE(settlesAt(w.form, QRect(60, 50, 400, 300)));
        } else {
            EXPECT_NE(w.form.frameGeometry().topLeft(), QPoint(60, 50));
        }
    }
}

// A window that opens maximised without a stored rectangle (none stored, stored for another
// pixels per inch, or a layout version that applies nothing) keeps the rectangle a first run
// opens in: its designed size, centred in the work area. (That the window manager restores the
// window there is seen in the end-to-end placement test.)
TEST(FormStorageWindow, AMaximisedStartWithoutARectangleKeepsTheCentredOne) {
    // Measured from a real first run instead of calculated, so the comparison holds for whatever
    // screen and frame the platform has.
    std::string centred;
    {
        Values values;
        int saves = 0;
        Window<toolkit::TForm> first(values, saves);
        first.showAndSettle();
        ASSERT_FALSE(first.form.isMaximized());
        first.form.close();
        centred = values["NormPos"];
    }
    const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
    // The first two maps ask for maximised through ShowCmd. The third has no ShowCmd and still
    // opens maximised, because nothing is applied and the designed state remains.
    for (const Values& stored :
         {Values{{"ShowCmd", "3"}},
          Values{{"ShowCmd", "3"}, {"PixelsPerInch", "1"}, {"NormPos", "0,0,300,200"}},
          Values{{"FormVersion", "-1"}, {"NormPos", "0,0,300,200"}}}) {
        // A copy, because closing the window writes into the map.
        Values values = stored;
        int saves = 0;
        Window<toolkit::TForm> w(values, saves);
        w.showAndSettle();
        // The map's first key names the failing case: ShowCmd, NormPos or FormVersion, in the
        // order of the list.
        ASSERT_TRUE(w.form.isMaximized()) << values.begin()->first;
        const QRect normal = w.form.normalGeometry();
        // Centres are whole pixels, so halving odd sizes may shift them a little; a combined
        // distance of 2 is allowed.
        const QPoint off = normal.center() - work.center();
        EXPECT_LE(off.manhattanLength(), 2) << normal.x() << ',' << normal.y();
        w.form.close();
        EXPECT_EQ(values["NormPos"], centred) << values.begin()->first;
    }
}

TEST(FormStorageWindow, TheNextRunOpensAsTheLastClosed) {
    QTemporaryDir dir;
    const QString file = dir.filePath("duomira.ini");
    Values unused;
    int saves = 0;
    QRect closedAt;
    {
        // The block ends the first window and its storage before the second opens the same file,
        // as two separate runs would.
        Window<PlainForm> w(unused, saves,
                            std::make_unique<toolkit::IniSettingsStore>(file, "TMainForm"));
        w.showAndSettle();
        // setGeometry() sets the client area, but the outer rectangle is what must come back, so
        // closedAt is read from the frame once the new geometry has arrived.
        w.form.setGeometry(120, 90, 333, 222);
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.form.geometry() == QRect(120, 90, 333, 222); }));
        closedAt = w.form.frameGeometry();
        w.slow = true;
        w.form.close();
    }
    // A new window starts with slow as false and the designed 400 x 300, so the values checked
    // below can only have come from the file.
    Window<PlainForm> next(unused, saves,
                           std::make_unique<toolkit::IniSettingsStore>(file, "TMainForm"));
    next.showAndSettle();
    EXPECT_TRUE(settlesAt(next.form, closedAt));
    EXPECT_FALSE(next.form.isMaximized());
    EXPECT_TRUE(next.slow);
    EXPECT_FALSE(next.full);
}

}  // namespace
