// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the player's own picture folder: where it is, which file each picture is read from,
// and how a failing file is named.
#include "view/own_pictures.h"

#include <gtest/gtest.h>

#include <string>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// The two inputs are the data home and the home folder. The expected folder ends in a slash,
// because file names are appended to it directly.
struct FolderCase {
    const char* xdgDataHome;
    const char* home;
    const char* folder;
};

class OwnPictureFolder : public testing::TestWithParam<FolderCase> {};

TEST_P(OwnPictureFolder, FollowsTheXdgRule) {
    const FolderCase& c = GetParam();
    EXPECT_EQ(view::ownPictureFolder(QString::fromUtf8(c.xdgDataHome), QString::fromUtf8(c.home)),
              QString::fromUtf8(c.folder));
}

// A slash already at the end is not doubled, so "/data/eva" and "/data/eva/" give the same folder,
// and a root of "/" gives "/duomira/" and not "//duomira/".
INSTANTIATE_TEST_SUITE_P(
    Cases, OwnPictureFolder,
    testing::Values(FolderCase{"/data/eva", "/home/eva", "/data/eva/duomira/"},
                    FolderCase{"/data/eva/", "/home/eva", "/data/eva/duomira/"},
                    FolderCase{"", "/home/eva", "/home/eva/.local/share/duomira/"},
                    // A relative path is no data home: the XDG rule says to ignore it.
                    FolderCase{"data", "/home/eva", "/home/eva/.local/share/duomira/"},
                    FolderCase{"", "/", "/.local/share/duomira/"},
                    FolderCase{"/", "/home/eva", "/duomira/"}));

// Builds a program folder and a player's folder below one temporary root. No picture is ever put
// into the program folder, so the installed path must come back without a check that the file is
// there.
class OwnPictures : public testing::Test {
protected:
    // A failed assertion here keeps the test body from running on folders that do not exist.
    void SetUp() override {
        ASSERT_TRUE(root_.isValid());
        ASSERT_TRUE(QDir(root_.path()).mkpath(QStringLiteral("program")));
        ASSERT_TRUE(QDir(root_.path()).mkpath(QStringLiteral("data/duomira")));
    }
    QString progpath() const { return root_.path() + QStringLiteral("/program/"); }
    QString ownFolder() const { return root_.path() + QStringLiteral("/data/duomira/"); }
    // Never created: it stands for a player who has no folder.
    QString missingFolder() const { return root_.path() + QStringLiteral("/nowhere/duomira/"); }
    // A single letter is no JPEG, which shows that the choice goes by the name and not by the
    // content.
    void putOwn(const QString& name) {
        QFile file(ownFolder() + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
    }

    QTemporaryDir root_;
};

TEST_F(OwnPictures, AnOwnFileTakesThePlaceOfTheInstalledOneOfTheSameName) {
    putOwn(QStringLiteral("bild7.jpg"));
    putOwn(QStringLiteral("bild07.jpg"));  // a leading zero names no picture
    putOwn(QStringLiteral("Bild8.jpg"));   // nor does another case
    // Both ends count, 33 pictures in all. Only number 7 moves to the player's folder; number 8
    // stays installed in spite of Bild8.jpg.
    for (int i = 0; i <= 32; ++i) {
        const QString expected =
            (i == 7 ? ownFolder() : progpath()) + QStringLiteral("bild%1.jpg").arg(i);
        EXPECT_EQ(view::pictureFile(progpath(), ownFolder(), i), expected) << i;
    }
}

TEST_F(OwnPictures, WithoutTheFolderEveryPictureIsTheInstalledOne) {
    for (int i : {0, 1, 32}) {
        EXPECT_EQ(view::pictureFile(progpath(), missingFolder(), i),
                  progpath() + QStringLiteral("bild%1.jpg").arg(i));
    }
}

// A folder called bild1.jpg and a link to nothing both win over the installed picture. Falling
// back silently would hide from the player that their own file is not usable.
TEST_F(OwnPictures, AnythingOfThatNameIsThePlayersEvenWhenItCannotBeRead) {
    ASSERT_TRUE(QDir(ownFolder()).mkdir(QStringLiteral("bild1.jpg")));
    // The target is never created. QFile::exists follows links and would answer no here, so a
    // plain existence check is not enough.
    ASSERT_TRUE(QFile::link(ownFolder() + QStringLiteral("gone.jpg"),
                            ownFolder() + QStringLiteral("bild2.jpg")));
    EXPECT_EQ(view::pictureFile(progpath(), ownFolder(), 1),
              ownFolder() + QStringLiteral("bild1.jpg"));
    EXPECT_EQ(view::pictureFile(progpath(), ownFolder(), 2),
              ownFolder() + QStringLiteral("bild2.jpg"));
}

// Once the folder exists, even an installed picture's failure gets its path in front, since the
// picture could have come from either place.
TEST_F(OwnPictures, AFailureIsNamedByTheFullPathOnceThePlayerHasAFolder) {
    const QString own = ownFolder() + QStringLiteral("bild5.jpg");
    const QString installed = progpath() + QStringLiteral("bild6.jpg");
    const std::string jpeg = "JPEG error #53";
    const std::string cannotOpen =
        QStringLiteral("Cannot open file \"%1\". No such file or directory").arg(own).toStdString();

    EXPECT_EQ(view::failureNamingFile(own, ownFolder(), jpeg), own.toStdString() + ": " + jpeg);
    EXPECT_EQ(view::failureNamingFile(installed, ownFolder(), jpeg),
              installed.toStdString() + ": " + jpeg);
    // This message already contains the path, so it is not put in front a second time.
    EXPECT_EQ(view::failureNamingFile(own, ownFolder(), cannotOpen), cannotOpen);
    // No folder of the player's: the messages stay exactly as they were.
    EXPECT_EQ(view::failureNamingFile(installed, missingFolder(), jpeg), jpeg);
}

}  // namespace
