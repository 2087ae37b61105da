// SPDX-License-Identifier: GPL-3.0-or-later
// The INI store of the stored settings: its file's name and place, its text, and what happens
// when the file is damaged or cannot be written.
#include "toolkit/settings/ini_settings_store.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using toolkit::IniSettingsStore;
using toolkit::IniText;
using SavedPairs = std::vector<std::pair<std::string, std::string>>;

// A file that cannot be opened comes back as an empty array, so a missing file and an empty one
// look alike here. The comparisons below expect text that is not empty, so either case fails them.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The return type has to be void because ASSERT_* leaves its function with a bare return. A
// failure ends only this helper and marks the test as failed, while the calling test runs on. The
// QFile closes when it goes out of scope, so the bytes can be read through another handle once
// this returns.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Runs one whole save: begin, the values in the order given, commit. Success is known only from
// commitSave(), so its result is what the tests check. The order of the pairs matters, since the
// expected texts hold the lines in that order.
bool save(IniSettingsStore& store, const SavedPairs& values) {
    store.beginSave();
    for (const auto& [name, value] : values) {
        store.write(name, value);
    }
    return store.commitSave();
}

// The values of one full save, in the order the lines must have in the file. kSavedText is the
// same list as text, so a change to one needs the same change in the other.
// Computergegneraktivieren1_Checked must stay out of the list, because a test below uses it as a
// name that was not saved.
const SavedPairs kSave{{"FormVersion", "0"},
                       {"Flags", "0"},
                       {"ShowCmd", "3"},
                       {"PixelsPerInch", "96"},
                       {"MinMaxPos(1920x1080)", "-1,-1,-4,-4"},
                       {"MinMaxPos", "-1,-1,-4,-4"},
                       {"NormPos(1920x1080)", "583,239,1337,841"},
                       {"NormPos", "583,239,1337,841"},
                       {"Visible", "0"},
                       {"Kartenlangsamwiederumdrehen1_Checked", "True"},
                       {"BenutzevollenBildschirm1_Checked", "False"}};

// Serves both as the exact result of saving kSave into a new file and as the starting content of
// other tests. The comparisons are byte for byte, so the order, the "\n" ends and the lack of a
// blank line at the end all count.
const char kSavedText[] =
    "[TMainForm]\n"
    "FormVersion=0\n"
    "Flags=0\n"
    "ShowCmd=3\n"
    "PixelsPerInch=96\n"
    "MinMaxPos(1920x1080)=-1,-1,-4,-4\n"
    "MinMaxPos=-1,-1,-4,-4\n"
    "NormPos(1920x1080)=583,239,1337,841\n"
    "NormPos=583,239,1337,841\n"
    "Visible=0\n"
    "Kartenlangsamwiederumdrehen1_Checked=True\n"
    "BenutzevollenBildschirm1_Checked=False\n";

// Gives each test a temporary folder of its own, which QTemporaryDir removes with its contents
// when the fixture goes. Tests can therefore check the complete folder listing without seeing
// files from one another.
class IniSettingsStoreTest : public testing::Test {
protected:
    // Builds a path in the test's folder without creating anything there. The default name is the
    // settings file; other names reach its neighbours, such as the copy set aside as
    // "duomira.ini.bak".
    QString path(const QString& name = QStringLiteral("duomira.ini")) const {
        return dir.filePath(name);
    }
    QTemporaryDir dir;
};

TEST_F(IniSettingsStoreTest, ASaveWritesReadableLinesInOrderAndReadsBack) {
    IniSettingsStore first(path(), "TMainForm");
    // No file exists at this point, so a read has to give no value and not fail.
    EXPECT_FALSE(first.read("ShowCmd"));
    ASSERT_TRUE(save(first, kSave));
    EXPECT_EQ(readAll(path()), QByteArray(kSavedText));

    // A second store on the same path has to get its values from the disk, so this shows that the
    // file itself is readable and not just that the first store remembers what it wrote.
    IniSettingsStore next(path(), "TMainForm");
    for (const auto& [name, value] : kSave) {
        EXPECT_EQ(next.read(name), value) << name;
    }
    EXPECT_FALSE(next.read("Computergegneraktivieren1_Checked"));
    // Only the file itself is left in the folder: no temporary copy.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"duomira.ini"});
}

// A setting changed during the run is written alone, in one replacement of the file: every other
// value stays as the last save left it.
TEST_F(IniSettingsStoreTest, AValueWrittenAtOnceReplacesOnlyItself) {
    writeFile(path(), kSavedText);
    IniSettingsStore store(path(), "TMainForm");
    // Needs no beginSave() or commitSave() around it: the file must hold the new value as soon as
    // this call returns.
    ASSERT_TRUE(store.writeNow("BenutzevollenBildschirm1_Checked", "True"));
    std::string expected = kSavedText;
    // The expected text is made from the old one by taking the False line out at the end and
    // putting the True line in directly behind the section line, at offset 12. The test therefore
    // also fixes the place: a value written alone moves to the head of its section.
    expected.replace(expected.find("BenutzevollenBildschirm1_Checked=False\n"),
                     std::string("BenutzevollenBildschirm1_Checked=False\n").size(), "");
    expected.insert(std::string("[TMainForm]\n").size(), "BenutzevollenBildschirm1_Checked=True\n");
    EXPECT_EQ(readAll(path()).toStdString(), expected);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"duomira.ini"});
}

TEST_F(IniSettingsStoreTest, ASaveKeepsWhatItDoesNotWrite) {
    writeFile(path(),
              "; made by hand\n"
              "[Other]\n"
              "ShowCmd=7\n"
              "\n"
              "[TMainForm]\n"
              "NormPos(1024x768)=1,2,300,400\n"
              "ShowCmd=1\n"
              "NormPos=1,2,300,400\n");
    IniSettingsStore store(path(), "TMainForm");
    // ShowCmd and NormPos exist already, so their old lines go and the new ones stand first in the
    // section, in the order of the save. NormPos(1024x768) is a different name and stays behind
    // them. The ShowCmd=7 under [Other] must not be taken for the one being saved.
    ASSERT_TRUE(save(store, {{"ShowCmd", "3"}, {"NormPos", "5,6,700,800"}}));
    EXPECT_EQ(readAll(path()),
              "; made by hand\n"
              "[Other]\n"
              "ShowCmd=7\n"
              "\n"
              "[TMainForm]\n"
              "ShowCmd=3\n"
              "NormPos=5,6,700,800\n"
              "NormPos(1024x768)=1,2,300,400\n");
}

// One file text and one lookup in it. The name becomes part of the test's name, so it may hold
// only letters, digits and underscores and must be unique among the rows.
struct ReadRow {
    const char* name;
    // GoogleTest finds this function through the type of its argument and prints the row's name in
    // place of a dump of the raw bytes.
    friend void PrintTo(const ReadRow& row, std::ostream* os) { *os << row.name; }
    // A plain C string ends at its first NUL byte, so texts with NUL bytes inside cannot be tested
    // with this struct; KeepRow holds a std::string for them.
    const char* file;
    // Despite its name, this is the name that is looked up, not the value expected for it.
    std::string value;
    // nullopt means that the name must not be found, while an empty string means that it is there
    // with nothing behind the equals sign. The row empty_value_is_there depends on this
    // difference.
    std::optional<std::string> expected;
};

class IniReadTest : public testing::TestWithParam<ReadRow> {};

TEST_P(IniReadTest, ReadsTheSectionsValueOnly) {
    const ReadRow& row = GetParam();
    QTemporaryDir dir;
    const QString file = dir.filePath("x.ini");
    writeFile(file, row.file);
    IniSettingsStore store(file, "TMainForm");
    EXPECT_EQ(store.read(row.value), row.expected);
}

// Blanks are dropped around section names and value names but kept in values: "  ShowCmd =3" is
// found as ShowCmd, whereas "A_Checked= tRuE " gives " tRuE " with both blanks. The first equals
// sign ends the name, so "NormPos=a=b" gives "a=b".
INSTANTIATE_TEST_SUITE_P(
    Rows, IniReadTest,
    testing::Values(
        ReadRow{"plain", "[TMainForm]\nShowCmd=3\n", "ShowCmd", "3"},
        ReadRow{"no_final_line_break", "[TMainForm]\nShowCmd=3", "ShowCmd", "3"},
        ReadRow{"byte_order_mark", "\xEF\xBB\xBF[TMainForm]\nShowCmd=3\n", "ShowCmd", "3"},
        ReadRow{"windows_line_ends", "[TMainForm]\r\nShowCmd=3\r\n", "ShowCmd", "3"},
        ReadRow{"value_kept_as_written", "[TMainForm]\nA_Checked= tRuE \n", "A_Checked", " tRuE "},
        ReadRow{"blanks_around_name", "[ TMainForm ]\n  ShowCmd =3\n", "ShowCmd", "3"},
        ReadRow{"empty_value_is_there", "[TMainForm]\nNormPos=\n", "NormPos", ""},
        ReadRow{"equals_sign_in_value", "[TMainForm]\nNormPos=a=b\n", "NormPos", "a=b"},
        ReadRow{"names_in_any_case", "[tmainform]\nSHOWCMD=2\n", "ShowCmd", "2"},
        ReadRow{"other_section", "[Other]\nShowCmd=3\n", "ShowCmd", std::nullopt},
        ReadRow{"before_any_section", "ShowCmd=3\n[TMainForm]\n", "ShowCmd", std::nullopt},
        ReadRow{"after_the_section", "[TMainForm]\n[Other]\nShowCmd=3\n", "ShowCmd", std::nullopt},
        ReadRow{"comment", "[TMainForm]\n;ShowCmd=3\n#ShowCmd=2\n", "ShowCmd", std::nullopt},
        ReadRow{"screen_size_name_is_its_own", "[TMainForm]\nNormPos(1920x1080)=1\n", "NormPos",
                std::nullopt},
        ReadRow{"line_without_equals", "[TMainForm]\nShowCmd\n", "ShowCmd", std::nullopt}),
    [](const testing::TestParamInfo<ReadRow>& row) { return std::string(row.param.name); });

// Damaged lines: what can be read is read, and a save writes every line it does not replace
// back as it stood, the damaged ones too.
struct KeepRow {
    const char* name;
    friend void PrintTo(const KeepRow& row, std::ostream* os) { *os << row.name; }
    // A std::string because some rows have NUL bytes in the middle, which a C string would cut
    // off.
    std::string file;
    std::optional<std::string> showCmd;  // what "ShowCmd" reads
    std::string unreadable;              // a name that is there but must not be read
    std::string saved;                   // the file after a save of Flags=0
};

// "NormPos=" takes 8 characters, so a line of that name and this value is exactly kMaxLineLength
// long. The row for a line over the limit adds one more "7", which makes it too long by a single
// character.
const std::string kLongValue(IniText::kMaxLineLength - std::string("NormPos=").size(), '7');

class IniKeepTest : public testing::TestWithParam<KeepRow> {};

TEST_P(IniKeepTest, KeepsEveryOtherLine) {
    const KeepRow& row = GetParam();
    QTemporaryDir dir;
    const QString file = dir.filePath("duomira.ini");
    // fromStdString() takes the length from the string, so bytes behind a NUL reach the file as
    // well.
    writeFile(file, QByteArray::fromStdString(row.file));

    IniSettingsStore store(file, "TMainForm");
    EXPECT_EQ(store.read("ShowCmd"), row.showCmd);
    // The store must already refuse the damaged line in the file as it was found, before any save
    // has touched it.
    EXPECT_EQ(store.read(row.unreadable), std::nullopt);
    ASSERT_TRUE(save(store, {{"Flags", "0"}}));
    EXPECT_EQ(readAll(file).toStdString(), row.saved);

    // Reads the saved file afresh. The damaged line was written back unchanged, so it must still
    // be unreadable, and it must not hide the values around it or the new Flags line.
    IniSettingsStore next(file, "TMainForm");
    EXPECT_EQ(next.read("ShowCmd"), row.showCmd);
    EXPECT_EQ(next.read("Flags"), "0");
    EXPECT_EQ(next.read(row.unreadable), std::nullopt);
}

using namespace std::string_literals;

// The "s" behind a literal keeps the bytes after an embedded \0; without it the text would end
// there. A hex escape runs on as long as hex digits follow, so "\xfeNormPos" works only because N
// is not one. A section line that is damaged or too long does not open the section, so the save
// adds a new [TMainForm] at the end, after a blank line. New lines take the line ends the file
// already uses, and a last line without an end gets one.
INSTANTIATE_TEST_SUITE_P(
    Rows, IniKeepTest,
    testing::Values(
        KeepRow{"empty_file", "", std::nullopt, "ShowCmd", "[TMainForm]\nFlags=0\n"},
        KeepRow{"nul_byte_in_a_line", "[TMainForm]\nShowCmd=3\nNormPos=1,2\0,3,4\n[Other]\nX=1\n"s,
                "3", "NormPos",
                "[TMainForm]\nFlags=0\nShowCmd=3\nNormPos=1,2\0,3,4\n[Other]\nX=1\n"s},
        KeepRow{"nul_byte_in_a_section_line", "[Other]\nShowCmd=2\n[TMain\0Form]\nShowCmd=3\n"s,
                std::nullopt, "ShowCmd",
                "[Other]\nShowCmd=2\n[TMain\0Form]\nShowCmd=3\n\n[TMainForm]\nFlags=0\n"s},
        KeepRow{"binary_junk_after_the_values",
                "[TMainForm]\nShowCmd=3\n\x01\x02\0\xff\xfeNormPos=1,2,3,4\r\n\0\0\n"s, "3",
                "NormPos",
                "[TMainForm]\nFlags=0\nShowCmd=3\n\x01\x02\0\xff\xfeNormPos=1,2,3,4\r\n\0\0\n"s},
        KeepRow{"line_over_the_length_limit",
                "[TMainForm]\nNormPos=" + kLongValue + "7\nShowCmd=3\n", "3", "NormPos",
                "[TMainForm]\nFlags=0\nNormPos=" + kLongValue + "7\nShowCmd=3\n"},
        KeepRow{
            "section_line_over_the_length_limit",
            "[Other]\n[TMainForm]" + std::string(IniText::kMaxLineLength, ' ') + "\nShowCmd=3\n",
            std::nullopt, "ShowCmd",
            "[Other]\n[TMainForm]" + std::string(IniText::kMaxLineLength, ' ') +
                "\nShowCmd=3\n\n[TMainForm]\nFlags=0\n"},
        KeepRow{"foreign_sections_byte_for_byte",
                "\xEF\xBB\xBF; by hand\r\n[Other]\r\n  Key = v ; c \r\n\r\n[TMainForm]\r\n"
                "ShowCmd=3\r\nFlags=5\r\n[Third]\r\n\tY=2",
                "3", "Key",
                "\xEF\xBB\xBF; by hand\r\n[Other]\r\n  Key = v ; c \r\n\r\n[TMainForm]\r\n"
                "Flags=0\r\nShowCmd=3\r\n[Third]\r\n\tY=2\r\n"},
        KeepRow{"windows_line_ends_for_the_new_lines", "[TMainForm]\r\nShowCmd=3\r\n", "3", "X",
                "[TMainForm]\r\nFlags=0\r\nShowCmd=3\r\n"},
        KeepRow{"windows_line_ends_for_a_new_section", "[Other]\r\nX=1", std::nullopt, "X",
                "[Other]\r\nX=1\r\n\r\n[TMainForm]\r\nFlags=0\r\n"},
        KeepRow{"unix_line_ends_for_a_new_section", "[Other]\nX=1", std::nullopt, "X",
                "[Other]\nX=1\n\n[TMainForm]\nFlags=0\n"}),
    [](const testing::TestParamInfo<KeepRow>& row) { return std::string(row.param.name); });

TEST(IniLineLimitTest, ALineJustWithinTheLimitIsRead) {
    QTemporaryDir dir;
    const QString file = dir.filePath("duomira.ini");
    // The text before the line end is exactly kMaxLineLength long and "\r\n" follows, so the test
    // also shows that neither character of the line end counts towards the limit.
    writeFile(file, QByteArray::fromStdString("[TMainForm]\nNormPos=" + kLongValue + "\r\n"));
    EXPECT_EQ(IniSettingsStore(file, "TMainForm").read("NormPos"), kLongValue);
}

// A text of exactly size bytes: the section first, then lines of filler, the last one cut to
// fit, ending in "\n".
QByteArray textOfSize(qsizetype size) {
    // These three lines take 30 bytes, so size must be at least 30; for a smaller one the result
    // would be longer than asked for.
    QByteArray text("[TMainForm]\nShowCmd=3\n[Other]\n");
    // 7 + 92 + 1 makes 100 bytes a line. For a size of 1024, nine lines bring the text from 30 to
    // 930 bytes. A tenth would end at 1030, so the rest is 93 times "y" and a "\n".
    const QByteArray line = "Filler=" + QByteArray(92, 'x') + '\n';
    while (text.size() + line.size() <= size) {
        text.append(line);
    }
    if (text.size() < size) {
        text.append(QByteArray(size - text.size() - 1, 'y')).append('\n');
    }
    return text;
}

struct SizeRow {
    const char* name;
    friend void PrintTo(const SizeRow& row, std::ostream* os) { *os << row.name; }
    // The size of the file before the save. Saving Flags=0 adds 8 bytes to it, so the rows are
    // chosen with that growth in mind.
    qsizetype size;
    bool setAside;
};

class IniSizeTest : public testing::TestWithParam<SizeRow> {};

// A file too large to read whole: its first part is read, and before the first save replaces
// it the whole file is set aside beside it.
TEST_P(IniSizeTest, ReadInPartAndSetAside) {
    const SizeRow& row = GetParam();
    QTemporaryDir dir;
    const QString file = dir.filePath("duomira.ini");
    const QByteArray original = textOfSize(row.size);
    // The rows lie within a few bytes of the limit, so a helper that missed the size by one would
    // test the wrong side of it without anyone noticing.
    ASSERT_EQ(original.size(), row.size);
    writeFile(file, original);

    IniSettingsStore store(file, "TMainForm");
    EXPECT_EQ(store.read("ShowCmd"), "3");
    ASSERT_TRUE(save(store, {{"Flags", "0"}}));
    const QByteArray saved = readAll(file);
    ASSERT_TRUE(saved.startsWith("[TMainForm]\nFlags=0\nShowCmd=3\n"));
    EXPECT_LE(saved.size(), qsizetype{IniText::kReadLimit});
    // Offset 12 is the end of "[TMainForm]\n" and 8 is the length of the new line. What remains is
    // the part of the old file that the save carried over.
    const QByteArray kept = QByteArray(saved).remove(12, 8);  // without "Flags=0\n"
    // When the file was set aside, the part carried over must be an unchanged beginning of the old
    // file and end with a whole line. Otherwise nothing may be missing from it.
    if (row.setAside) {
        EXPECT_EQ(readAll(file + ".bak"), original);
        EXPECT_TRUE(original.startsWith(kept));
        EXPECT_TRUE(kept.endsWith('\n'));
    } else {
        EXPECT_EQ(kept, original);
    }
    // Only the first save sets aside: the file is now within the limit, and stays so.
    ASSERT_TRUE(save(store, {{"Flags", "2"}}));
    const QStringList expected =
        row.setAside ? QStringList{"duomira.ini", "duomira.ini.bak"} : QStringList{"duomira.ini"};
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), expected);
}

// The limit counts for the file as it will be after the save. At kReadLimit - 8 the new line fills
// it exactly and nothing is set aside; at kReadLimit the same line takes it 8 bytes over, although
// the old file could still be read whole.
INSTANTIATE_TEST_SUITE_P(
    Rows, IniSizeTest,
    testing::Values(SizeRow{"at_the_read_limit_after_the_save", IniText::kReadLimit - 8, false},
                    SizeRow{"pushed_over_the_limit_by_the_save", IniText::kReadLimit, true},
                    SizeRow{"one_byte_over_the_read_limit", IniText::kReadLimit + 1, true},
                    SizeRow{"ten_megabytes", 10 * 1024 * 1024, true}),
    [](const testing::TestParamInfo<SizeRow>& row) { return std::string(row.param.name); });

// Saved values that would land past the read limit go first, so they are read next time; the
// lines that no longer fit within the limit behind them are in the whole file set aside.
TEST_F(IniSettingsStoreTest, ValuesThatWouldEndPastTheReadLimitGoFirst) {
    QByteArray text("[Other]\n");
    // The filler lines are 100 bytes long, so the loop stops with the text at most 100 bytes short
    // of the limit. The section written from kSave is longer than that and would run past the
    // limit if it stayed in its old place.
    while (text.size() < qsizetype{IniText::kReadLimit} - 100) {
        text.append("Filler=" + QByteArray(92, 'x') + '\n');
    }
    text.append("[TMainForm]\nShowCmd=3\nKept=1\n");
    writeFile(path(), text);
    IniSettingsStore store(path(), "TMainForm");
    EXPECT_EQ(store.read("ShowCmd"), "3");
    ASSERT_TRUE(save(store, kSave));
    const QByteArray saved = readAll(path());
    // The section has moved to the front and a blank line parts it from [Other], which used to
    // come first.
    EXPECT_TRUE(saved.startsWith(QByteArray(kSavedText) + "\n[Other]\nFiller="));
    EXPECT_LE(saved.size(), qsizetype{IniText::kReadLimit});
    // The text is cut between lines: the last thing kept is a complete filler line.
    EXPECT_TRUE(saved.endsWith("xx\n"));
    EXPECT_EQ(readAll(path("duomira.ini.bak")), text);
    IniSettingsStore next(path(), "TMainForm");
    for (const auto& [name, value] : kSave) {
        EXPECT_EQ(next.read(name), value) << name;
    }
}

TEST_F(IniSettingsStoreTest, AnEarlierSetAsideCopyIsNeverReplaced) {
    writeFile(path("duomira.ini.bak"), "older");
    const QByteArray original = textOfSize(IniText::kReadLimit + 100);
    writeFile(path(), original);
    IniSettingsStore store(path(), "TMainForm");
    ASSERT_TRUE(save(store, {{"Flags", "0"}}));
    EXPECT_EQ(readAll(path("duomira.ini.bak")), "older");
    // The pattern asks for a hyphen between "duomira.ini." and ".bak", so the older
    // "duomira.ini.bak" does not match and only a copy with a longer name is counted.
    const QStringList stamped = QDir(dir.path()).entryList({"duomira.ini.*-*.bak"}, QDir::Files);
    ASSERT_EQ(stamped.size(), 1);
    EXPECT_EQ(readAll(path(stamped.front())), original);
}

// A linked settings file (kept elsewhere, say in a dotfiles folder) is updated where it lies:
// the link stays, and a file set aside lies beside the file itself.
TEST_F(IniSettingsStoreTest, ALinkedFileIsUpdatedInPlaceOfItsTarget) {
    ASSERT_TRUE(QDir(dir.path()).mkpath("dotfiles"));
    const QByteArray original = textOfSize(IniText::kReadLimit + 1);
    writeFile(path("dotfiles/duomira.ini"), original);
    // The first argument is the target and the second the link. Both paths are absolute, so the
    // link does not depend on the working folder.
    ASSERT_TRUE(QFile::link(path("dotfiles/duomira.ini"), path()));

    IniSettingsStore store(path(), "TMainForm");
    EXPECT_EQ(store.read("ShowCmd"), "3");
    ASSERT_TRUE(save(store, {{"Flags", "0"}}));
    // Renaming a new file onto the link's own path would put a plain file there and leave the
    // target out of date. This check and the next one together rule that out.
    EXPECT_TRUE(QFileInfo(path()).isSymLink());
    EXPECT_TRUE(readAll(path("dotfiles/duomira.ini")).startsWith("[TMainForm]\nFlags=0\n"));
    EXPECT_EQ(readAll(path("dotfiles/duomira.ini.bak")), original);
    EXPECT_FALSE(QFileInfo::exists(path("duomira.ini.bak")));
}

// Not a file at all in the file's place: nothing is read, and a save leaves it as it is.
struct NotAFileRow {
    const char* name;
    friend void PrintTo(const NotAFileRow& row, std::ostream* os) { *os << row.name; }
    // Makes the thing at "duomira.ini" in a folder that already holds "folder/inner" and "pipe".
    std::function<void(const QDir& dir)> make;
};

class IniNotAFileTest : public testing::TestWithParam<NotAFileRow> {};

TEST_P(IniNotAFileTest, ReadsNothingAndSavesNothing) {
    QTemporaryDir temp;
    const QDir dir(temp.path());
    ASSERT_TRUE(dir.mkpath("folder/inner"));
    // The pipe has no writer, and a plain open for reading would wait for one. If the store opened
    // it that way, the test would hang and not fail.
    ASSERT_EQ(mkfifo(QFile::encodeName(dir.filePath("pipe")).constData(), 0600), 0);
    const QString file = dir.filePath("duomira.ini");
    GetParam().make(dir);
    const QFileInfo before(file);
    // An ASSERT inside make() leaves only the lambda, so this check stops the test when the thing
    // could not be made. exists() follows links, so a link to nothing is caught too.
    ASSERT_TRUE(before.exists());

    IniSettingsStore store(file, "TMainForm");
    EXPECT_FALSE(store.read("ShowCmd"));
    EXPECT_FALSE(save(store, kSave));

    // QFileInfo keeps what it has looked up, so the state after the save needs a new object.
    // isDir() and isFile() look at the target of a link, while isSymLink() looks at the link.
    const QFileInfo after(file);
    EXPECT_EQ(after.isSymLink(), before.isSymLink());
    EXPECT_EQ(after.isDir(), before.isDir());
    EXPECT_FALSE(after.isFile());
    EXPECT_TRUE(QFileInfo(dir.filePath("folder/inner")).isDir());
    EXPECT_FALSE(QFileInfo(dir.filePath("pipe")).isFile());
    // Covers temporary and set-aside copies beside the link as well as beside its targets.
    // QDir::System is needed for pipes to be listed at all.
    const QStringList leftovers = dir.entryList({"duomira.ini.*", "pipe.*", "folder.*"},
                                                QDir::AllEntries | QDir::Hidden | QDir::System);
    EXPECT_TRUE(leftovers.isEmpty()) << leftovers.join(' ').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Rows, IniNotAFileTest,
    testing::Values(
        NotAFileRow{"folder", [](const QDir& dir) { ASSERT_TRUE(dir.mkpath("duomira.ini/x")); }},
        NotAFileRow{"pipe",
                    [](const QDir& dir) {
                        const QByteArray path = QFile::encodeName(dir.filePath("duomira.ini"));
                        ASSERT_EQ(mkfifo(path.constData(), 0600), 0);
                    }},
        NotAFileRow{"link_to_pipe",
                    [](const QDir& dir) {
                        ASSERT_TRUE(QFile::link(dir.filePath("pipe"), dir.filePath("duomira.ini")));
                    }},
        NotAFileRow{"link_to_folder",
                    [](const QDir& dir) {
                        ASSERT_TRUE(
                            QFile::link(dir.filePath("folder"), dir.filePath("duomira.ini")));
                    }}),
    [](const testing::TestParamInfo<NotAFileRow>& row) { return std::string(row.param.name); });

TEST(IniSettingsStoreReadTest, ALinkToAnEndlessDeviceReadsNothingAtOnce) {
    // Read only: a save through this link must never be tried.
    QTemporaryDir dir;
    const QString file = dir.filePath("duomira.ini");
    // /dev/zero never reports an end, so reading until the end would not finish. The store must
    // notice that the target is not a regular file.
    ASSERT_TRUE(QFile::link("/dev/zero", file));
    QElapsedTimer timer;
    timer.start();
    IniSettingsStore store(file, "TMainForm");
    EXPECT_FALSE(store.read("ShowCmd"));
    EXPECT_LT(timer.elapsed(), 5000);
}

TEST_F(IniSettingsStoreTest, AConfigFolderThatIsAFileFailsTheSaveQuietly) {
    // Works for root too, unlike permission bits.
    writeFile(path("config"), "not a folder");
    // A plain file stands where the folder should be, so neither the folder nor a file inside it
    // can be created.
    IniSettingsStore store(path("config/duomira.ini"), "TMainForm");
    EXPECT_FALSE(store.read("ShowCmd"));
    EXPECT_FALSE(save(store, kSave));
    EXPECT_EQ(readAll(path("config")), "not a folder");
}

// Lowers the largest file this process may write, so writing the new file fails part-way.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        // By default SIGXFSZ ends the process. It is ignored before the limit drops, so that a
        // write past the limit returns an error which the store can handle.
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        // Only the soft limit changes. The hard limit stays as it was, because a process without
        // privileges could not raise it again in the destructor.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        // The limit goes back up before the signal gets its old handler, so there is no moment
        // when a larger write could end the process.
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }

private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
};

TEST_F(IniSettingsStoreTest, AFailedWriteLeavesTheOldFileIntact) {
    IniSettingsStore store(path(), "TMainForm");
    ASSERT_TRUE(save(store, kSave));
    {
        // 64 bytes are fewer than the section line and the remaining values need, so the write
        // starts and then fails. The block ends the limit before the checks, since it applies to
        // the whole process.
        FileSizeLimit limit(64);
        EXPECT_FALSE(save(store, {{"ShowCmd", "1"}, {"NormPos", "9,9,99,99"}}));
    }
    EXPECT_EQ(readAll(path()), QByteArray(kSavedText));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"duomira.ini"});
    EXPECT_EQ(IniSettingsStore(path(), "TMainForm").read("ShowCmd"), "3");
}

TEST_F(IniSettingsStoreTest, AReadOnlyFolderKeepsTheOldFile) {
    if (geteuid() == 0) {
        GTEST_SKIP() << "permission bits do not stop root; the file-size test covers this";
    }
    IniSettingsStore store(path(), "TMainForm");
    ASSERT_TRUE(save(store, kSave));
    ASSERT_EQ(chmod(QFile::encodeName(dir.path()).constData(), 0500), 0);
    const bool saved = save(store, {{"ShowCmd", "1"}});
    // The permissions come back before the results are checked, so the temporary folder can be
    // removed even when a check fails.
    chmod(QFile::encodeName(dir.path()).constData(), 0700);
    EXPECT_FALSE(saved);
    EXPECT_EQ(readAll(path()), QByteArray(kSavedText));
}

TEST_F(IniSettingsStoreTest, TwoCopiesRunningTheLastClosedWins) {
    IniSettingsStore a(path(), "TMainForm");
    IniSettingsStore b(path(), "TMainForm");
    // Both stores look at the missing file before either one saves, so neither has seen the
    // other's values. The second save must still keep NormPos(800x600), which it can do only by
    // working from the file as it is at that moment.
    EXPECT_FALSE(a.read("ShowCmd"));
    EXPECT_FALSE(b.read("ShowCmd"));
    ASSERT_TRUE(save(a, {{"ShowCmd", "1"},
                         {"NormPos(800x600)", "1,2,300,400"},
                         {"NormPos", "1,2,300,400"},
                         {"Kartenlangsamwiederumdrehen1_Checked", "True"}}));
    ASSERT_TRUE(save(b, {{"ShowCmd", "3"},
                         {"NormPos(1920x1080)", "5,6,700,800"},
                         {"NormPos", "5,6,700,800"},
                         {"Kartenlangsamwiederumdrehen1_Checked", "False"}}));
    IniSettingsStore next(path(), "TMainForm");
    EXPECT_EQ(next.read("ShowCmd"), "3");
    EXPECT_EQ(next.read("NormPos"), "5,6,700,800");
    EXPECT_EQ(next.read("Kartenlangsamwiederumdrehen1_Checked"), "False");
    // The first copy's position for its screen size is still there.
    EXPECT_EQ(next.read("NormPos(800x600)"), "1,2,300,400");
}

TEST_F(IniSettingsStoreTest, ALineBreakInAValueCannotAddValues) {
    IniSettingsStore store(path(), "TMainForm");
    ASSERT_TRUE(save(store, {{"NormPos", "1,2\nShowCmd=3\r\n[Other]"}, {"ShowCmd", "1"}}));
    IniSettingsStore next(path(), "TMainForm");
    EXPECT_EQ(next.read("ShowCmd"), "1");
    // Each line break character turns into one blank: "\n" gives one and "\r\n" gives two. The
    // rest of the text stays, but as part of a single value and not as lines of its own.
    EXPECT_EQ(next.read("NormPos"), "1,2 ShowCmd=3  [Other]");
}

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::optional<QByteArray>& value) : name_(name) {
        // The old value is copied because the pointer from getenv() may not outlive the change
        // that follows. If the variable was not set, old_ stays empty and the destructor removes
        // the variable again.
        if (const char* old = std::getenv(name)) {
            old_ = QByteArray(old);
        }
        set(name, value);
    }
    ~ScopedEnv() { set(name_, old_); }

private:
    static void set(const char* name, const std::optional<QByteArray>& value) {
        if (value) {
            qputenv(name, *value);
        } else {
            qunsetenv(name);
        }
    }

    // Only the pointer is kept, so the name has to outlive the object. The tests pass string
    // literals.
    const char* name_;
    std::optional<QByteArray> old_;
};

struct FolderRow {
    const char* name;
    friend void PrintTo(const FolderRow& row, std::ostream* os) { *os << row.name; }
    // nullopt removes the variable, while an empty array sets it to nothing. Both must lead to the
    // fallback, yet they are different cases for getenv().
    std::optional<QByteArray> xdg;
    QString expected;
};

class ConfigFolderTest : public testing::TestWithParam<FolderRow> {};

TEST_P(ConfigFolderTest, HonoursXdgConfigHome) {
    const FolderRow& row = GetParam();
    // With a fixed HOME the fallback rows do not depend on the account that runs the tests.
    const ScopedEnv home("HOME", QByteArray("/home/player"));
    const ScopedEnv xdg("XDG_CONFIG_HOME", row.xdg);
    EXPECT_EQ(IniSettingsStore::configFolder(), row.expected);
    EXPECT_EQ(IniSettingsStore::userFilePath("/opt/games/Duomira.exe"),
              row.expected + "/Duomira.ini");
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ConfigFolderTest,
    testing::Values(FolderRow{"set", QByteArray("/var/cfg"), "/var/cfg"},
                    FolderRow{"trailing_slash", QByteArray("/var/cfg/"), "/var/cfg"},
                    FolderRow{"unset", std::nullopt, "/home/player/.config"},
                    FolderRow{"empty", QByteArray(""), "/home/player/.config"},
                    FolderRow{"relative_is_ignored", QByteArray("cfg"), "/home/player/.config"}),
    [](const testing::TestParamInfo<FolderRow>& row) { return std::string(row.param.name); });

TEST(ConfigFolderWithoutHomeTest, FallsBackToTheAccountsHomeNeverTheRootFolder) {
    const ScopedEnv xdg("XDG_CONFIG_HOME", std::nullopt);
    const passwd* account = getpwuid(getuid());
    ASSERT_NE(account, nullptr);
    const QString expected = QDir::cleanPath(QString::fromLocal8Bit(account->pw_dir)) + "/.config";
    // HOME is unset, empty and then a relative path. None of these can serve as a home folder, so
    // each time the folder must come from the account's entry.
    for (const std::optional<QByteArray>& home :
         {std::optional<QByteArray>{}, std::optional<QByteArray>{""},
          std::optional{QByteArray("x")}}) {
        const ScopedEnv unsetHome("HOME", home);
        EXPECT_EQ(IniSettingsStore::configFolder(), expected);
    }
}

TEST(IniSettingsStoreNameTest, TheFileIsNamedAfterTheProgramFile) {
    const ScopedEnv xdg("XDG_CONFIG_HOME", QByteArray("/cfg"));
    EXPECT_EQ(IniSettingsStore::userFilePath("/usr/games/duomira"), "/cfg/duomira.ini");
    // A copy under another name starts on its own file.
    EXPECT_EQ(IniSettingsStore::userFilePath("/home/p/Spiele/Memory"), "/cfg/Memory.ini");
    // Only the last extension is dropped, so "duomira.v2.exe" keeps its ".v2".
    EXPECT_EQ(IniSettingsStore::userFilePath("/home/p/duomira.v2.exe"), "/cfg/duomira.v2.ini");

    int argc = 1;
    // argv must point to writable characters, hence an array and not a literal. QCoreApplication
    // keeps a reference to argc and uses argv later, so both have to live as long as app does.
    char name[] = "ini_test";
    char* argv[] = {name, nullptr};
    const QCoreApplication app(argc, argv);
    // argv[0] says "ini_test", but the name expected is that of the program file actually running.
    // Renaming the test program breaks this line.
    EXPECT_EQ(IniSettingsStore::userFilePath(), "/cfg/unit_tests.ini");  // this test program
}

}  // namespace
