// SPDX-License-Identifier: GPL-3.0-or-later
// The player's own photos in the window: chosen in the menu or dropped, kept in the settings,
// on the cards of each deal as they are ready, heard when a turned card gets its picture, and
// the files passed over reported once.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>
#include <optional>
#include <vector>

#include "app/main_form.h"
#include "app/own_photos.h"
#include "support/jpeg_fixtures.h"
#include "support/recording_host.h"
#include "support/window_fixture.h"
#include "toolkit/forms/menu.h"
#include "toolkit/forms/paint_box.h"
#include "view/photo_folder.h"

namespace {

// Writes small JPEGs into a temporary folder, hands them to the main form by menu, drop or
// settings file, and checks the card faces, the stored choice and the notices. Names of shown
// objects reach this list through recordPhotoNotice; the list is static and outlives a test, so
// SetUp empties it. Files must be written and open called before form is used, and chosenFolder
// set before the menu item is triggered. Photos are prepared after the deal, so tests call finish
// before judging the pictures. The last test checks the message text alone, without a window.
std::vector<QString>& photoNotices() {
    static std::vector<QString> said;
    return said;
}

// Keeps the name of each object announced as shown. An event without an accessible interface has
// no name to read and is skipped.
void recordPhotoNotice(QAccessibleEvent* event) {
    QAccessibleInterface* iface = event->accessibleInterface();
    if (event->type() == QAccessible::ObjectShow && iface) {
        photoNotices().push_back(iface->text(QAccessible::Name));
    }
}

// SetUp does not make the form, so a test can first lay out photos or a settings file that the
// form must find when it is made.
struct OwnPhotosWindow : ::testing::Test {
    testsupport::WindowFixture fixture{recordPhotoNotice};
    QTemporaryDir folder;
    // Initialised from folder, so it has to be declared after it.
    QDir dir{folder.path()};
    TMainForm* form = nullptr;

    void SetUp() override { photoNotices().clear(); }

    // One plain colour fills the picture, so a single pixel is enough to tell which photo a card
    // shows.
    QString photo(const QString& name, QColor colour) {
        return testsupport::writeJpeg(dir.filePath(name),
                                      testsupport::solidPicture(60, 40, colour));
    }
    // Gives the paint box the focus and lets waiting events run, so the test starts from a settled
    // window.
    void open() {
        form = &fixture.makeMainForm();
        form->PaintBox1->setFocus();
        QCoreApplication::processEvents();
    }
    // A file that cannot be opened, such as one not written yet, reads as empty text. Checks that
    // a key is absent therefore also hold when there is no file.
    QString settingsText() const {
        QFile file(fixture.config.filePath(QStringLiteral("duomira.ini")));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    // The first cell showing pair `face` on the board.
    std::optional<view::Cell> cellOf(int face) const {
        const game::GameState& s = form->game().state();
        // The board is indexed column first and only its levelsize square is searched. A face that
        // is not on it gives no cell, so callers assert the result before using it.
        for (int x = 0; x < s.levelsize; ++x) {
            for (int y = 0; y < s.levelsize; ++y) {
                if (s.level[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] == face) {
                    return view::Cell{x, y};
                }
            }
        }
        return std::nullopt;
    }
    // Reads the frame the paint box has drawn, at the middle of the cell and so away from the
    // card's border.
    QColor shownAt(view::Cell cell) const {
        return form->PaintBox1->Frame().image().pixelColor(fixture.cellCentre(cell.x, cell.y));
    }
};

TEST_F(OwnPhotosWindow, AFolderChosenInTheMenuGivesTheFacesOfANewDealAndIsKept) {
    // Both photos are red because either may become pair 1; the colour check below then holds
    // whichever comes first. The two endings also cover capitals and the longer spelling.
    photo(QStringLiteral("IMG_0001.JPG"), Qt::red);
    photo(QStringLiteral("IMG_0002.jpeg"), Qt::red);
    testsupport::writeFile(dir.filePath(QStringLiteral("liesmich.txt")), "kein Bild");
    open();
    fixture.chosenFolder = folder.path();
    form->EigeneBilder1->action()->trigger();
    form->ownPhotos().photos().finish();

    const view::DealPhotos& photos = form->ownPhotos().photos();
    EXPECT_TRUE(photos.hasPhoto(1) && photos.hasPhoto(2));
    EXPECT_FALSE(photos.hasPhoto(3)) << "two photos: our own faces fill the board up";
    EXPECT_TRUE(form->bildnamen[1].startsWith(QStringLiteral("IMG_000")));
    EXPECT_TRUE(settingsText().contains(QStringLiteral("EigeneBilder=") +
                                        view::choiceText({folder.path()})))
        << "kept the moment it is chosen:\n"
        << settingsText().toStdString();
    // The text file in the folder is ignored silently, not reported as a picture passed over.
    EXPECT_TRUE(fixture.passedOver.isEmpty());

    const std::optional<view::Cell> cell = cellOf(1);
    ASSERT_TRUE(cell);
    fixture.press(fixture.cellCentre(cell->x, cell->y));
    // JPEG does not keep colours exactly, so the limits are loose. Low green is what rules out a
    // white card, which is high in red too.
    EXPECT_GT(shownAt(*cell).red(), 200);
    EXPECT_LT(shownAt(*cell).green(), 60);
}

TEST_F(OwnPhotosWindow, ACancelledChooserChangesNothing) {
    open();
    // A copy, so it still holds the old board if the form deals again.
    const game::GameState before = form->game().state();
    // No chosenFolder was set, which stands for the chooser being cancelled.
    form->EigeneBilder1->action()->trigger();
    EXPECT_TRUE(form->ownPhotos().choice().isEmpty());
    EXPECT_EQ(form->game().state().level, before.level) << "no new deal";
    EXPECT_FALSE(settingsText().contains(QStringLiteral("EigeneBilder")));
}

TEST_F(OwnPhotosWindow, AStoredChoiceIsUsedAtOnceAndOurOwnPicturesGoBack) {
    photo(QStringLiteral("a.jpg"), Qt::blue);
    // Has to be on disk before open, since the form takes its stored choice when it is made.
    testsupport::writeFile(
        fixture.config.filePath(QStringLiteral("duomira.ini")),
        "[TMainForm]\nEigeneBilder=" + view::choiceText({folder.path()}).toUtf8() + "\n");
    open();
    form->ownPhotos().photos().finish();
    EXPECT_TRUE(form->ownPhotos().photos().hasPhoto(1));

    form->MitgelieferteBilder1->action()->trigger();
    EXPECT_FALSE(form->ownPhotos().photos().hasPhoto(1));
    // The key stays with nothing after it. The file is read without translating line ends, so both
    // forms are accepted.
    EXPECT_TRUE(settingsText().contains(QStringLiteral("EigeneBilder=\n")) ||
                settingsText().contains(QStringLiteral("EigeneBilder=\r\n")))
        << settingsText().toStdString();
}

TEST_F(OwnPhotosWindow, DroppedFoldersAndJpegsAreChosenAndOtherFilesLeftOut) {
    const QString one = photo(QStringLiteral("eins.jpg"), Qt::green);
    const QString text = dir.filePath(QStringLiteral("notiz.txt"));
    testsupport::writeFile(text, "x");
    // An empty folder still counts as a choice: it is judged as a folder, not by its contents.
    QTemporaryDir other;
    open();
    QMimeData data;
    data.setUrls(
        {QUrl::fromLocalFile(one), QUrl::fromLocalFile(text), QUrl::fromLocalFile(other.path())});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(form, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(form, &drop);
    EXPECT_TRUE(drop.isAccepted());
    // The text file is left out and the others keep the order in which they were dropped.
    EXPECT_EQ(form->ownPhotos().choice(), (QStringList{one, other.path()}));

    QMimeData nothing;
    // With nothing usable among the files, the drag is refused on entering, before any drop.
    nothing.setUrls({QUrl::fromLocalFile(text)});
    QDragEnterEvent refused(QPoint(10, 10), Qt::CopyAction, &nothing, Qt::LeftButton, {});
    QApplication::sendEvent(form, &refused);
    EXPECT_FALSE(refused.isAccepted());
}

TEST_F(OwnPhotosWindow, ADropDuringTheComputersMoveIsNotTaken) {
    const QString one = photo(QStringLiteral("eins.jpg"), Qt::green);
    open();
    testsupport::arrangeColumnPairs(form->game(), 8);  // (x, 0) pairs with (x, 1)
    fixture.press(fixture.cellCentre(0, 0));
    fixture.press(fixture.cellCentre(1, 0));  // a miss: the computer moves after the pause
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(one)});
    int drops = 0;
    // Runs while the clock is holding inside the computer's move, so the drop arrives in the
    // middle of it and not between two moves.
    fixture.clock.duringHold = [&](int) {
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(form, &enter);
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(form, &drop);
        ++drops;
    };
    fixture.clock.advance(1000);
    // The function refers to data and drops, which end before the fixture does, so it is taken
    // away while they still exist.
    fixture.clock.duringHold = nullptr;
    // Without this the test could pass without a single drop having been tried.
    ASSERT_GT(drops, 0) << "the computer's move holds between its cards";
    EXPECT_TRUE(form->ownPhotos().choice().isEmpty()) << "no new deal in the middle of a move";
}

TEST_F(OwnPhotosWindow, ACardTurnedEarlyShowsItsPictureAndIsHeardWhenReady) {
    photo(QStringLiteral("Sommer.jpg"), Qt::red);
    open();
    fixture.chosenFolder = folder.path();
    form->EigeneBilder1->action()->trigger();
    // finish is not called before the card is turned, so its picture is still outstanding.
    const std::optional<view::Cell> cell = cellOf(1);
    ASSERT_TRUE(cell);
    fixture.press(fixture.cellCentre(cell->x, cell->y));
    EXPECT_GT(shownAt(*cell).green(), 200) << "white while it is decoded";
    // Forgets what was heard up to now, so the list compared below holds only what the finished
    // picture causes.
    photoNotices().clear();

    form->ownPhotos().photos().finish();
    EXPECT_GT(shownAt(*cell).red(), 200);
    EXPECT_LT(shownAt(*cell).green(), 60);
    // Lets waiting events run first, so a notice still in the queue is counted.
    QCoreApplication::processEvents();
    // Columns and rows are spoken from 1 and the file's ending is dropped: cell (0, 1) would be
    // "Karte 1, 2: Sommer." A second notice would fail the comparison.
    EXPECT_EQ(photoNotices(),
              (std::vector<QString>{
                  QStringLiteral("Karte %1, %2: Sommer.").arg(cell->x + 1).arg(cell->y + 1)}));
}

TEST_F(OwnPhotosWindow, ProgressShowsOnlyOnceTheFacesTakeLongerThanASecond) {
    photo(QStringLiteral("a.jpg"), Qt::red);
    photo(QStringLiteral("b.jpg"), Qt::blue);
    open();
    auto* progress =
        form->MainMenu1->menuBar()->findChild<QLabel*>(QStringLiteral("BilderFortschritt"));
    ASSERT_NE(progress, nullptr);
    fixture.chosenFolder = folder.path();
    form->EigeneBilder1->action()->trigger();
    // Still hidden at 999 ms; the next millisecond completes the second.
    fixture.clock.advance(999);
    EXPECT_FALSE(progress->isVisible());
    fixture.clock.advance(1);  // nothing handed over yet: still loading
    EXPECT_TRUE(progress->isVisible());
    EXPECT_EQ(progress->text(), QStringLiteral("Bilder werden geladen: 0 von 2"));
    form->ownPhotos().photos().finish();
    EXPECT_FALSE(progress->isVisible());
}

TEST_F(OwnPhotosWindow, BrokenPhotosAreNamedInOneMessageAfterTheDeal) {
    photo(QStringLiteral("gut.jpg"), Qt::red);
    // Both bad files carry a JPEG ending, so they are taken as photos and fail only when read, one
    // for being empty and one for its contents.
    testsupport::writeFile(dir.filePath(QStringLiteral("leer.jpg")), {});
    testsupport::writeFile(dir.filePath(QStringLiteral("kaputt.JPG")), testsupport::garbage(900));
    open();
    fixture.chosenFolder = folder.path();
    form->EigeneBilder1->action()->trigger();
    form->ownPhotos().photos().finish();
    // Two bad files share one message. The assertion also guards front, which needs an entry.
    ASSERT_EQ(fixture.passedOver.size(), 1);
    const QString message = fixture.passedOver.front();
    // The recorded text is the caption and the message joined by a bar.
    EXPECT_TRUE(message.startsWith(QStringLiteral("Duomira|Diese Bilder wurden übergangen:")))
        << message.toStdString();
    // The full path and a colon come before the reason, whose wording is left open.
    EXPECT_TRUE(message.contains(dir.filePath(QStringLiteral("leer.jpg")) + ": "));
    EXPECT_TRUE(message.contains(dir.filePath(QStringLiteral("kaputt.JPG")) + ": "));
    EXPECT_EQ(form->ownPhotos().photos().photoCount(), 1);
    EXPECT_TRUE(fixture.errors.messages.isEmpty()) << "no error box: the game goes on";
}

TEST_F(OwnPhotosWindow, AFolderRemovedWhilePlayingLeavesOurOwnFacesAndTheChoiceKept) {
    photo(QStringLiteral("a.jpg"), Qt::red);
    open();
    fixture.chosenFolder = folder.path();
    form->EigeneBilder1->action()->trigger();
    form->ownPhotos().photos().finish();
    // The folder goes after its photo was already in use, so the new 4 x 4 deal has to look for it
    // again and find nothing.
    ASSERT_TRUE(folder.remove());
    form->N4x4Karten1->action()->trigger();
    form->ownPhotos().photos().finish();
    EXPECT_FALSE(form->ownPhotos().photos().hasPhoto(1));
    // A missing folder is not reported as a picture passed over.
    EXPECT_TRUE(fixture.passedOver.isEmpty());
    EXPECT_EQ(form->ownPhotos().choice(), QStringList{folder.path()});
    EXPECT_TRUE(settingsText().contains(QStringLiteral("EigeneBilder=")));
}

TEST(OwnPhotosMessage, NamesEveryFileWithItsReasonUpToWhatAScreenHolds) {
    std::vector<view::PassedOver> passed;
    // With nothing passed over the text is empty, so there is nothing to show.
    EXPECT_TRUE(app::passedOverMessage(passed).isEmpty());
    for (int i = 0; i < 32; ++i) {
        passed.push_back({QStringLiteral("/f/%1.jpg").arg(i), QStringLiteral("kaputt")});
    }
    const QStringList lines = app::passedOverMessage(passed).split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 32);
    EXPECT_EQ(lines[1], QStringLiteral("/f/0.jpg: kaputt"));
    EXPECT_EQ(lines.back(), QStringLiteral("und 2 weitere."));
}

}  // namespace
