// SPDX-License-Identifier: GPL-3.0-or-later
// The Info dialog: the year in the rights line, one dialog object that keeps its place, the
// keyboard, the web-page button, modality, and the embedded logo.
#include "app/about_box.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "app/buttons_xp.h"
#include "app/main_form.h"
#include "support/window_fixture.h"
#include "toolkit/forms/paint_box.h"
#include "toolkit/jpeg/jpeg_image.h"

namespace {

using testsupport::WindowFixture;

// ---- The year ------------------------------------------------------------------------------

struct YearRow {
    const char* name;
    const char* caption;
    int year;
    const char* expected;
};

// Lets a failure message show the row's name instead of a dump of the struct's bytes.
void PrintTo(const YearRow& row, std::ostream* os) {
    *os << row.name;
}

class PutYearRows : public ::testing::TestWithParam<YearRow> {};

TEST_P(PutYearRows, ReplacesOnlyTheFirstPlaceholder) {
    const YearRow& row = GetParam();
    EXPECT_EQ(PutYear(QString::fromUtf8(row.caption), row.year), QString::fromUtf8(row.expected));
}

// The search takes the leftmost match: in "XXXXX!" it starts at index 0, so the fifth X survives
// and gives "2024X!". The year goes in as plain digits, so 999 makes the text one character
// shorter.
INSTANTIATE_TEST_SUITE_P(
    Rows, PutYearRows,
    ::testing::Values(YearRow{"InTheMiddle", "Copyright © XXXX VEL-TOR", 2031,
                              "Copyright © 2031 VEL-TOR"},
                      YearRow{"OnlyTheFirstOfTwo", "XXXX und XXXX", 2031, "2031 und XXXX"},
                      YearRow{"AtTheEnd", "(c) XXXX", 1999, "(c) 1999"},
                      YearRow{"FiveXKeepTheLastOne", "XXXXX!", 2024, "2024X!"},
                      YearRow{"LowerCaseIsNoPlaceholder", "xxxx XXXX", 2024, "xxxx 2024"},
                      YearRow{"NoPlaceholderNoChange", "Alle Rechte vorbehalten", 2024,
                              "Alle Rechte vorbehalten"},
                      YearRow{"YearUnder1000IsNotPadded", "XXXX", 999, "999"}),
    [](const ::testing::TestParamInfo<YearRow>& row) { return std::string(row.param.name); });

TEST(AboutBoxYear, PutInTheRightsLineOnceAndSizedAtFirstShowing) {
    WindowFixture fixture;
    TAboutBox box;
    const QString designed = box.Copyright->text();
    const qsizetype at = designed.indexOf(QStringLiteral("XXXX"));
    ASSERT_GE(at, 0) << "the rights line carries the placeholder";
    // The date source has to be replaced before FormCreate, which puts the year in the line.
    box.Today = [] { return QDate(2031, 6, 15); };

    box.FormCreate();

    const QString shown = box.Copyright->text();
    // The four-digit year is as long as the placeholder, so the same offsets, at and at + 4, split
    // both the designed and the shown text.
    EXPECT_EQ(shown.left(at), designed.left(at));
    EXPECT_EQ(shown.mid(at, 4), QStringLiteral("2031"));
    EXPECT_EQ(shown.mid(at + 4), designed.mid(at + 4)) << "the rest of the line is unchanged";
    box.show();  // the texts are measured in their fonts when the dialog is first shown
    EXPECT_EQ(box.Copyright->width(), box.Copyright->sizeHint().width()) << "the line sizes itself";
    EXPECT_GE(box.Copyright->height(), box.Copyright->sizeHint().height());
    EXPECT_GE(box.Copyright->width(), box.Copyright->fontMetrics().horizontalAdvance(shown));
    EXPECT_EQ(box.Copyright->pos(), QPoint(336, 40));
}

TEST(AboutBoxYear, TheYearIsTheLocalYearWhenTheDialogIsMade) {
    WindowFixture fixture;
    // The year is taken on both sides of FormCreate, so a run across New Year's midnight still
    // passes with either value.
    const int before = QDate::currentDate().year();
    TAboutBox box;
    box.FormCreate();
    const int after = QDate::currentDate().year();
    const QString shown = box.Copyright->text();
    EXPECT_TRUE(shown.contains(QString::number(before)) || shown.contains(QString::number(after)))
        << shown.toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("XXXX")));
}

// ---- The dialog as the program shows it ---------------------------------------------------

// What happened in one modal showing.
struct Showing {
    // Stays false if the modal loop did not get to the steps; without this flag, the other
    // defaults could pass for a dialog that was closed.
    bool stepsRan = false;
    bool openAfterSteps = false;
    // The starting -1 is overwritten with ModalResult() after the showing. It tells something
    // about the steps just when they closed the dialog themselves.
    int result = -1;
};

// Shows the shared AboutBox object through the main form's own handler, so the tests meet the real
// modal loop. The address handler is replaced for each test and collects requests in opened.
class AboutBoxShown : public ::testing::Test {
protected:
    WindowFixture fixture;
    TMainForm* main = nullptr;
    std::vector<QUrl> opened;

    void SetUp() override {
        main = &fixture.makeMainForm();
        // Fills the global AboutBox that the tests and the main form use. If it stays null, the
        // fatal assertion in SetUp keeps the test body from running.
        fixture.application->CreateForm(AboutBox);
        ASSERT_NE(AboutBox, nullptr);
        // No browser starts during the tests. Returning false also sends each request down the
        // failure path, which the web-button test relies on.
        AboutBox->OpenUrl = [this](const QUrl& url) {
            opened.push_back(url);
            return false;  // as without a browser
        };
    }

    // "Über..." with the steps run inside the dialog's modal loop; a dialog still open after
    // the steps is hidden then, so a failing step cannot leave the test hanging.
    Showing showAbout(const std::function<void(TAboutBox&)>& steps) {
        Showing showing;
        TAboutBox* box = AboutBox;
        // Queued before the click because ber1Click blocks in the modal loop, and that loop is
        // what runs this call. The captured locals stay alive for as long as the click blocks.
        QTimer::singleShot(0, box, [&showing, &steps, box] {
            steps(*box);
            showing.stepsRan = true;
            // Read before the forced hide below; afterwards it would be false whatever the steps
            // had done.
            showing.openAfterSteps = box->isVisible();
            if (box->isVisible()) {
                box->hide();
            }
        });
        main->ber1Click();
        // Read after the modal loop has ended, when a button's result has been set.
        showing.result = box->ModalResult();
        return showing;
    }

    // Needs a dialog that is being shown, since the window handle exists once the native window
    // has been made. The tests call it from inside showAbout's steps.
    static void press(TAboutBox& box, Qt::Key key,
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // Through the window system, so the key goes to the focused control first.
        QTest::keyClick(box.windowHandle(), key, modifiers);
    }
};

TEST_F(AboutBoxShown, HasItsDialogSettings) {
    EXPECT_EQ(AboutBox->Caption(), QStringLiteral("Info"));
    EXPECT_EQ(AboutBox->size(), QSize(664, 453));
    // Equal minimum and maximum sizes are how a Qt window is kept from being resized.
    EXPECT_EQ(AboutBox->minimumSize(), AboutBox->maximumSize()) << "fixed size";
    const Qt::WindowFlags flags = AboutBox->windowFlags();
    EXPECT_EQ(AboutBox->windowType(), Qt::Dialog);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(AboutBox->isHidden()) << "made hidden at start";
    EXPECT_TRUE(AboutBox->BitBtn1->isDefault());
    EXPECT_FALSE(AboutBox->BitBtnXP1->isDefault());
}

TEST_F(AboutBoxShown, FirstShowingIsCentredOnTheWorkArea) {
    QRect shownAt;
    // The geometry is taken during the showing and includes the window frame, so it is the whole
    // window that must be centred.
    showAbout([&](TAboutBox& box) { shownAt = box.frameGeometry(); });
    const QRect area = AboutBox->screen()->availableGeometry();
    // Allows one pixel of rounding on each axis, as odd and even sizes cannot share an exact
    // centre.
    EXPECT_LE((shownAt.center() - area.center()).manhattanLength(), 2)
        << "centre " << shownAt.center().x() << "," << shownAt.center().y();
}

TEST_F(AboutBoxShown, SecondShowingIsTheSameDialogWhereItWasLeftWithTheSameYear) {
    TAboutBox* first = nullptr;
    QString firstRights;
    const QPoint movedTo(37, 41);
    showAbout([&](TAboutBox& box) {
        first = &box;
        firstRights = box.Copyright->text();
        // Moved away from the centre before closing, so that centring again on the second showing
        // would be noticed.
        box.move(movedTo);
        box.close();
    });
    ASSERT_EQ(first, AboutBox);
    EXPECT_TRUE(AboutBox->isHidden());

    TAboutBox* second = nullptr;
    QPoint secondAt;
    QString secondRights;
    showAbout([&](TAboutBox& box) {
        second = &box;
        secondAt = box.pos();
        secondRights = box.Copyright->text();
    });
    EXPECT_EQ(second, first);
    EXPECT_EQ(secondAt, movedTo) << "no centring after the first showing";
    EXPECT_EQ(secondRights, firstRights);
}

// DropFocus is no key: it takes the focus off the current control, to see what Enter does when no
// button holds it.
enum class Step { Return, KeypadEnter, Escape, Tab, DropFocus };

struct KeyRow {
    const char* name;
    std::vector<Step> steps;
    int pagesOpened;
    bool staysOpen;
    // Not compared for rows with staysOpen, where the helper hides the dialog and no button has
    // set a result; those rows carry 0 as a filler.
    int result;  // only when closed
};

void PrintTo(const KeyRow& row, std::ostream* os) {
    *os << row.name;
}

// Combines the dialog fixture with row parameters, so each row starts with a newly made dialog and
// an empty opened list.
class AboutBoxKeys : public AboutBoxShown, public ::testing::WithParamInterface<KeyRow> {};

TEST_P(AboutBoxKeys, PressTheRightButtonOnly) {
    const KeyRow& row = GetParam();
    const Showing showing = showAbout([&](TAboutBox& box) {
        for (Step step : row.steps) {
            switch (step) {
                case Step::Return:
                    press(box, Qt::Key_Return);
                    break;
                case Step::KeypadEnter:
                    press(box, Qt::Key_Enter, Qt::KeypadModifier);
                    break;
                case Step::Escape:
                    press(box, Qt::Key_Escape);
                    break;
                case Step::Tab:
                    press(box, Qt::Key_Tab);
                    break;
                case Step::DropFocus:
                    // The dialog may have no focused child, in which case there is nothing to
                    // clear.
                    if (QWidget* focus = box.focusWidget()) {
                        focus->clearFocus();
                    }
                    break;
            }
        }
    });
    // Checked first: had the steps not run, a row that expects a closed dialog and no pages would
    // meet its first checks by default.
    ASSERT_TRUE(showing.stepsRan);
    EXPECT_EQ(static_cast<int>(opened.size()), row.pagesOpened);
    for (const QUrl& url : opened) {
        EXPECT_EQ(url, QUrl(TAboutBox::HomePage()));
    }
    EXPECT_EQ(showing.openAfterSteps, row.staysOpen);
    if (!row.staysOpen) {
        EXPECT_EQ(showing.result, row.result);
    }
}

// The web button has the focus at first, so Return opens the page although OK is the default
// button. With Tab first, the focus is on OK and Return closes with mrOk and no page. With the
// focus dropped, no button claims the key and it falls to the default, again OK.
INSTANTIATE_TEST_SUITE_P(
    Keys, AboutBoxKeys,
    ::testing::Values(
        KeyRow{"FirstEnterOpensWebPageAndStays", {Step::Return}, 1, true, 0},
        KeyRow{"KeypadEnterDoesTheSame", {Step::KeypadEnter}, 1, true, 0},
        KeyRow{"EnterTwiceOpensTwice", {Step::Return, Step::Return}, 2, true, 0},
        KeyRow{"EscapeDoesNotClose", {Step::Escape, Step::Escape}, 0, true, 0},
        KeyRow{"EnterOnTheFocusedOkCloses", {Step::Tab, Step::Return}, 0, false, mrOk},
        KeyRow{"UnfocusedEnterTakesTheDefaultOk", {Step::DropFocus, Step::Return}, 0, false, mrOk}),
    [](const ::testing::TestParamInfo<KeyRow>& row) { return std::string(row.param.name); });

struct CloseRow {
    const char* name;
    // The way of closing under test; it runs inside the modal loop as the steps of showAbout.
    std::function<void(TAboutBox&)> close;
};

void PrintTo(const CloseRow& row, std::ostream* os) {
    *os << row.name;
}

class AboutBoxClosers : public AboutBoxShown, public ::testing::WithParamInterface<CloseRow> {};

TEST_P(AboutBoxClosers, HideTheDialogAndKeepItForNextTime) {
    const Showing showing = showAbout([&](TAboutBox& box) { GetParam().close(box); });
    // Shows that the closer itself hid the dialog, since this value is taken before the helper's
    // own hide.
    EXPECT_FALSE(showing.openAfterSteps);
    EXPECT_TRUE(AboutBox->isHidden());
    // With this attribute set, closing would delete the dialog and leave the global AboutBox
    // pointing at a dead object.
    EXPECT_FALSE(AboutBox->testAttribute(Qt::WA_DeleteOnClose));
    EXPECT_TRUE(opened.empty());
    // Shown again: the same object comes up.
    const Showing again = showAbout([](TAboutBox&) {});
    // No steps close the dialog this time, so it must still be up when they end.
    EXPECT_TRUE(again.openAfterSteps);
}

INSTANTIATE_TEST_SUITE_P(
    AboutBox, AboutBoxClosers,
    ::testing::Values(CloseRow{"OkButton",
                               [](TAboutBox& box) {
                                   QTest::mouseClick(box.BitBtn1, Qt::LeftButton);
                               }},
                      CloseRow{"CloseBox", [](TAboutBox& box) { box.close(); }}),
    [](const ::testing::TestParamInfo<CloseRow>& row) { return std::string(row.param.name); });

TEST_F(AboutBoxShown, OkClosesWithTheOkResult) {
    const Showing showing =
        showAbout([](TAboutBox& box) { QTest::mouseClick(box.BitBtn1, Qt::LeftButton); });
    EXPECT_EQ(showing.result, mrOk);
}

TEST_F(AboutBoxShown, FocusStartsOnTheWebButtonAndComesBackWhereItWasLeft) {
    QWidget* firstFocus = nullptr;
    showAbout([&](TAboutBox& box) {
        // The application has no focus widget until the window is active, so this waits for
        // activation. A failed assertion leaves just the lambda; firstFocus then stays null and
        // the comparison after the showing fails too.
        ASSERT_TRUE(QTest::qWaitFor([&box] { return box.isActiveWindow(); }));
        firstFocus = QApplication::focusWidget();
        // Moves the focus from the web button to OK, which is where the second showing has to
        // start.
        press(box, Qt::Key_Tab);
        box.close();
    });
    EXPECT_EQ(firstFocus, AboutBox->BitBtnXP1);

    QWidget* secondFocus = nullptr;
    showAbout([&](TAboutBox& box) {
        ASSERT_TRUE(QTest::qWaitFor([&box] { return box.isActiveWindow(); }));
        secondFocus = QApplication::focusWidget();
    });
    EXPECT_EQ(secondFocus, AboutBox->BitBtn1);
}

TEST_F(AboutBoxShown, WebButtonAsksForTheHomePageAndAFailureChangesNothing) {
    QStringList visibleBefore;
    QStringList visibleAfter;
    // Lists visible top-level windows by object name and title, so that a message box would appear
    // as an extra entry.
    const auto visibleWindows = [] {
        QStringList names;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->isVisible()) {
                names << widget->objectName() + QLatin1Char(':') + widget->windowTitle();
            }
        }
        // Qt gives the top-level widgets in no fixed order; sorting makes the two lists
        // comparable.
        names.sort();
        return names;
    };
    QString captionBefore;
    QString captionAfter;
    const Showing showing = showAbout([&](TAboutBox& box) {
        visibleBefore = visibleWindows();
        captionBefore = box.BitBtnXP1->text();
        QTest::mouseClick(box.BitBtnXP1, Qt::LeftButton);
        // Gives a message that was merely queued by the click the chance to appear before the
        // second list is taken.
        QApplication::processEvents();
        visibleAfter = visibleWindows();
        captionAfter = box.BitBtnXP1->text();
    });
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened.front(), QUrl(TAboutBox::HomePage()));
    EXPECT_TRUE(showing.openAfterSteps) << "the dialog stays open";
    EXPECT_EQ(visibleAfter, visibleBefore) << "no message comes up";
    EXPECT_EQ(captionAfter, captionBefore);
    // Looked at after the showing: the main window must not be left blocked by a modal window.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(AboutBoxShown, MainWindowTakesNoInputWhileTheDialogIsUp) {
    // Counts the presses that reach the paint surface.
    struct PressCounter : QObject {
        int presses = 0;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::MouseButtonPress) {
                ++presses;
            }
            // Counts without consuming, so the paint box still handles the press as usual.
            return false;
        }
    } counter;
    main->PaintBox1->installEventFilter(&counter);
    // The click is sent to the main window's handle, so the centre of the paint box has to be
    // given in the main window's coordinates.
    const QPoint onBoard = main->PaintBox1->mapTo(main, main->PaintBox1->rect().center());

    QWidget* modal = nullptr;
    bool mainBlocked = false;
    showAbout([&](TAboutBox&) {
        modal = QApplication::activeModalWidget();
        QTest::mouseClick(main->windowHandle(), Qt::LeftButton, Qt::NoModifier, onBoard);
        // Judged while the dialog is still up; after the showing, the main window accepts input
        // again.
        mainBlocked = counter.presses == 0;
    });
    EXPECT_EQ(modal, AboutBox);
    EXPECT_TRUE(mainBlocked);

    // The same press reaches the board once the dialog is gone.
    QTest::mouseClick(main->windowHandle(), Qt::LeftButton, Qt::NoModifier, onBoard);
    // Exactly one also proves that the earlier press was dropped and not delivered late, which
    // would make it two.
    EXPECT_EQ(counter.presses, 1);
    main->PaintBox1->removeEventFilter(&counter);
}

TEST_F(AboutBoxShown, TextsStayInsideTheirBoxes) {
    // Fonts differ between systems; the texts must still fit the designed boxes as shown.
    showAbout([](TAboutBox&) {});
    // These labels wrap, so the test is the height their text needs at the present width; the
    // labels in the next loop are measured by the width of their text instead.
    for (QLabel* label : {AboutBox->Comments, AboutBox->Label3}) {
        EXPECT_LE(label->heightForWidth(label->width()), label->height())
            << label->objectName().toStdString();
    }
    for (QLabel* label : {AboutBox->ProductName, AboutBox->Label1, AboutBox->Label2}) {
        EXPECT_LE(label->sizeHint().width(), label->width()) << label->objectName().toStdString();
    }
    const QLabel* text = AboutBox->Label3;
    // Uses the height of the wrapped text rather than of the label, so empty room at the bottom of
    // the label does not count.
    EXPECT_LE(text->y() + text->heightForWidth(text->width()), AboutBox->BitBtnXP1->y())
        << "the second paragraph ends above the web-page button";
    // Shrinks the panel by two pixels on each side, so the rights line must also keep clear of the
    // outermost pixels.
    const QRect panel = AboutBox->Panel1->rect().adjusted(2, 2, -2, -2);
    EXPECT_TRUE(panel.contains(AboutBox->Copyright->geometry()));
    EXPECT_LE(AboutBox->BitBtnXP1->sizeHint().width(), AboutBox->BitBtnXP1->width())
        << "the address fits its button";
    EXPECT_EQ(AboutBox->BitBtnXP1->toolTip(), TAboutBox::HomePage());
    EXPECT_FALSE(AboutBox->BitBtnXP1->icon().isNull()) << "the globe";
    EXPECT_FALSE(AboutBox->BitBtn1->icon().isNull()) << "the check mark";
}

// ---- Texts at every scale -----------------------------------------------------------------

// The label drawn alone, on a transparent ground, at the given device pixel ratio.
QImage renderAlone(QLabel& label, qreal scale) {
    // Sized in device pixels: a 100 x 20 label at scale 2 needs 200 x 40. The ratio set next lets
    // the label go on drawing in its own units.
    QImage image(label.size() * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    // Leaving out the window background flag keeps the ground transparent, so whatever is not
    // transparent afterwards was drawn by the label.
    label.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// Any pixel that is not fully transparent counts, so faint antialiased edges are found as well.
bool rowHasInk(const QImage& image, int y) {
    for (int x = 0; x < image.width(); ++x) {
        if (qAlpha(image.pixel(x, y)) != 0) {
            return true;
        }
    }
    return false;
}

class AboutBoxTextsAtScale : public ::testing::TestWithParam<qreal> {};

TEST_P(AboutBoxTextsAtScale, NoLabelsTextTouchesItsBottomEdge) {
    WindowFixture fixture;
    TAboutBox box;
    box.FormCreate();
    // Showing comes before measuring because the labels are sized in their real fonts at the first
    // showing.
    box.show();
    const qreal scale = GetParam();
    qreal titleInkBottom = 0;  // in the panel's pixels
    for (QLabel* label :
         {box.ProductName, box.Copyright, box.Comments, box.Label1, box.Label2, box.Label3}) {
        const QImage image = renderAlone(*label, scale);
        // Stays -1 when nothing was drawn; the assertion below stops there, since an empty label
        // would pass the edge check.
        int lowestInk = -1;
        for (int y = 0; y < image.height(); ++y) {
            if (rowHasInk(image, y)) {
                lowestInk = y;
            }
        }
        SCOPED_TRACE(label->objectName().toStdString());
        ASSERT_GE(lowestInk, 0) << "the label draws its text";
        // The last pixel row must be empty. Ink in it suggests that the text goes on below the
        // label and is clipped.
        EXPECT_LT(lowestInk, image.height() - 1)
            << "the text reaches the bottom edge: its descenders are cut off";
        if (label == box.ProductName) {
            // Adding 1 turns the index of the last inked row into the edge below it, and dividing
            // by the scale returns to panel units: a label at y 8 with its lowest ink in row 39 at
            // scale 2 ends at 8 + 40 / 2 = 28.
            titleInkBottom = label->y() + (lowestInk + 1) / scale;
        }
    }
    // The column still reads top to bottom without overlaps, below the title's text.
    const QLabel* column[] = {box.Copyright, box.Comments, box.Label1, box.Label2, box.Label3};
    for (std::size_t i = 1; i < std::size(column); ++i) {
        // QRect::bottom() is the last row inside the rectangle, so the next label may start one
        // row further down at the earliest.
        EXPECT_GE(column[i]->y(), column[i - 1]->geometry().bottom() + 1)
            << column[i]->objectName().toStdString();
    }
    // Compares the title's ink rather than its box, so the box itself may reach into the rights
    // line's area.
    EXPECT_LE(titleInkBottom, box.Copyright->y());
}

INSTANTIATE_TEST_SUITE_P(AboutBox, AboutBoxTextsAtScale, ::testing::Values(1.0, 2.0),
                         [](const ::testing::TestParamInfo<qreal>& scale) {
                             // The cast drops fractions, so 1.0 and 1.5 would both become Scale1.
                             // Names within a suite must be unique, so a fractional scale needs
                             // another naming scheme.
                             return "Scale" + std::to_string(static_cast<int>(scale.param));
                         });

// ---- The logo ------------------------------------------------------------------------------

TEST(AboutBoxLogo, IsDecodedWhenTheDialogIsFirstShownTo306By322AndFillsTheImage) {
    WindowFixture fixture;
    const QImage logo = LoadLogo();
    EXPECT_EQ(logo.size(), QSize(306, 322));

    TAboutBox box;
    // Checked before show(): constructing the dialog must not cost the decoding.
    EXPECT_TRUE(box.Logo().isNull()) << "not decoded while the program starts";
    EXPECT_TRUE(box.ProgramIcon->pixmap().isNull());
    box.show();
    EXPECT_EQ(box.Logo().size(), QSize(306, 322));
    EXPECT_EQ(box.Logo(), logo);
    EXPECT_EQ(box.ProgramIcon->geometry(), QRect(16, 40, 306, 322));
    EXPECT_EQ(box.ProgramIcon->pixmap().size(), QSize(306, 322));
    // The key identifies the image's data. Equal pixels would also result from decoding twice, but
    // an unchanged key shows the same data is still in use.
    const qint64 decodedOnce = box.Logo().cacheKey();
    box.hide();
    box.show();
    EXPECT_EQ(box.Logo().cacheKey(), decodedOnce) << "decoded once, kept for later showings";
}

TEST(AboutBoxLogo, IsAProgressiveJfif101JpegAt75Dpi) {
    (void)LoadLogo();  // makes the embedded files readable
    QFile file(QString::fromLatin1(kLogoFile));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray data = file.readAll();
    // Guards the fixed offsets below, which go up to byte 17.
    ASSERT_GT(data.size(), 20);
    // Converts to unsigned first: where char is signed, a stored 0xFF would read as -1 and fail
    // the comparison.
    const auto byte = [&data](int i) { return static_cast<unsigned char>(data.at(i)); };
    EXPECT_EQ(byte(0), 0xFF);
    EXPECT_EQ(byte(1), 0xD8);
    // APP0 right after the start: "JFIF\0", version 1.01, dots per inch, 75 x 75.
    EXPECT_EQ(byte(2), 0xFF);
    EXPECT_EQ(byte(3), 0xE0);
    // The explicit length keeps the closing zero byte as part of the comparison.
    EXPECT_EQ(data.mid(6, 5), QByteArray("JFIF\0", 5));
    EXPECT_EQ(byte(11), 1);
    EXPECT_EQ(byte(12), 1);
    EXPECT_EQ(byte(13), 1);
    // JPEG stores the high byte first, so a density of 75 is the bytes 0 and 75.
    EXPECT_EQ((byte(14) << 8) | byte(15), 75);
    EXPECT_EQ((byte(16) << 8) | byte(17), 75);
    // A progressive frame (SOF2) with three components.
    const qsizetype sof2 = data.indexOf(QByteArray("\xFF\xC2", 2));
    ASSERT_GE(sof2, 0);
    // The component count follows the marker (2 bytes), length (2), precision (1), height (2) and
    // width (2), hence offset 9.
    EXPECT_EQ(byte(static_cast<int>(sof2) + 9), 3);

    toolkit::TJPEGImage jpeg;
    // The markers alone do not prove that the picture can be used, so the program's own decoder
    // has to read it and report the same size.
    jpeg.LoadFromFile(QString::fromLatin1(kLogoFile));
    EXPECT_EQ(jpeg.Width(), 306);
    EXPECT_EQ(jpeg.Height(), 322);
}

}  // namespace
