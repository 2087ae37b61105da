// SPDX-License-Identifier: GPL-3.0-or-later
// Loading the card pictures from a hostile folder: a picture that is a folder, an empty file, a
// symlink loop, a link to an endless device, a named pipe, a file or a whole folder the user may
// not read, garbage, outsized headers. Each stops the loading at that picture with a message
// naming the file and the reason, and nothing blocks, reads without end or takes memory for
// what a header only claims.
#include <gtest/gtest.h>

#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <jerror.h>
#include <jpeglib.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <functional>
#include <ostream>
#include <string>

#include "support/jpeg_fixtures.h"
#include "toolkit/errors.h"
#include "view/picture_set.h"

namespace {

// Runs work as a user whom permission bits stop. Tests run as root in CI, which reads anything:
// then work runs in a child process that has given up root's right to override them.
std::string asOrdinaryUser(const std::function<std::string()>& work) {
    if (geteuid() != 0) {
        return work();
    }
    int channel[2];
    if (pipe(channel) != 0) {
        return "no pipe";
    }
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct data[2]{};
        std::string result = "cannot give up the rights";
        if (syscall(SYS_capget, &header, data) == 0) {
            for (const unsigned cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH}) {
                data[cap / 32].effective &= ~(1u << (cap % 32));
                data[cap / 32].permitted &= ~(1u << (cap % 32));
            }
            if (syscall(SYS_capset, &header, data) == 0) {
                result = work();
            }
        }
        const ssize_t written = write(channel[1], result.data(), result.size());
        _exit(written == static_cast<ssize_t>(result.size()) ? 0 : 1);
    }
    close(channel[1]);
    std::string result;
    char buffer[4096];
    for (ssize_t got; (got = read(channel[0], buffer, sizeof buffer)) > 0;) {
        result.append(buffer, static_cast<std::size_t>(got));
    }
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? result : "the child failed";
}

std::string cannotOpen(const QString& path, int error) {
    return QStringLiteral("Cannot open file \"%1\". %2")
        .arg(path, QString::fromLocal8Bit(std::strerror(error)))
        .toStdString();
}

struct HostileRow {
    const char* name;
    int failing;  // the picture at which the loading stops
    std::function<void(const QString& progpath)> spoil;
    std::function<std::string(const QString& file)> message;
    bool asOrdinaryUser = false;
};
void PrintTo(const HostileRow& row, std::ostream* os) {
    *os << row.name;
}

QString picture(const QString& progpath, int i) {
    return progpath + QStringLiteral("bild%1.jpg").arg(i);
}

void replaceBy(const QString& progpath, int i, const std::function<void(const QString&)>& make) {
    ASSERT_TRUE(QFile::remove(picture(progpath, i)));
    make(picture(progpath, i));
}

class HostilePictures : public testing::TestWithParam<HostileRow> {};

TEST_P(HostilePictures, StopTheLoadingAndSayWhy) {
    const HostileRow& row = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString progpath = dir.path() + QLatin1Char('/');
    testsupport::writeTestPictureSet(progpath, 8);
    row.spoil(progpath);

    const auto load = [&] {
        view::PictureSet bilder;
        int opened = 0;
        try {
            view::loadPictures(progpath, bilder, view::kFullResolution,
                               [&](const QString&) { ++opened; });
        } catch (const toolkit::Exception& error) {
            return std::to_string(opened) + " files, then: " + error.what();
        }
        return std::string("all loaded");
    };
    const std::string outcome = row.asOrdinaryUser ? asOrdinaryUser(load) : load();
    EXPECT_EQ(outcome, std::to_string(row.failing + 1) +
                           " files, then: " + row.message(picture(progpath, row.failing)));

    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HostilePictures,
    testing::Values(
        HostileRow{"a_folder_for_a_picture", 5,
                   [](const QString& p) {
                       replaceBy(p, 5, [](const QString& f) { ASSERT_TRUE(QDir().mkdir(f)); });
                   },
                   [](const QString& f) { return cannotOpen(f, EISDIR); }},
        HostileRow{
            "an_empty_file", 9, [](const QString& p) { testsupport::writeFile(picture(p, 9), {}); },
            [](const QString&) { return "JPEG error #" + std::to_string(JERR_INPUT_EMPTY); }},
        HostileRow{"a_symlink_loop", 3,
                   [](const QString& p) {
                       replaceBy(p, 3, [&](const QString& f) {
                           ASSERT_TRUE(QFile::link(p + QStringLiteral("loop.jpg"), f));
                           ASSERT_TRUE(QFile::link(f, p + QStringLiteral("loop.jpg")));
                       });
                   },
                   [](const QString& f) { return cannotOpen(f, ELOOP); }},
        // Reading it would never end.
        HostileRow{"a_link_to_an_endless_device", 8,
                   [](const QString& p) {
                       replaceBy(p, 8, [](const QString& f) {
                           ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), f));
                       });
                   },
                   [](const QString& f) {
                       return QStringLiteral("Cannot open file \"%1\". Not a regular file")
                           .arg(f)
                           .toStdString();
                   }},
        // Opening it would wait for a writer that never comes.
        HostileRow{"a_named_pipe", 4,
                   [](const QString& p) {
                       replaceBy(p, 4, [](const QString& f) {
                           ASSERT_EQ(mkfifo(QFile::encodeName(f).constData(), 0600), 0);
                       });
                   },
                   [](const QString& f) {
                       return QStringLiteral("Cannot open file \"%1\". Not a regular file")
                           .arg(f)
                           .toStdString();
                   }},
        // A progressive picture holds all its coefficients: 16384 x 16384 would take 1.5 GiB.
        HostileRow{"outsized_progressive_header", 6,
                   [](const QString& p) {
                       testsupport::writeFile(
                           picture(p, 6),
                           testsupport::withClaimedSize(
                               testsupport::encodeJpeg(
                                   testsupport::noisePicture(8, 8),
                                   {testsupport::JpegKind::Progressive, testsupport::Chroma::Full}),
                               16384, 16384));
                   },
                   [](const QString& f) {
                       return f.toStdString() +
                              ": JPEG picture too large to decode in 1024 MiB (16384 x 16384 "
                              "pixels)";
                   }},
        HostileRow{"an_unreadable_picture", 12,
                   [](const QString& p) {
                       ASSERT_TRUE(QFile::setPermissions(picture(p, 12), QFile::WriteOwner));
                   },
                   [](const QString& f) { return cannotOpen(f, EACCES); }, true},
        HostileRow{
            "an_unreadable_folder", 0,
            [](const QString& p) { ASSERT_TRUE(QFile::setPermissions(p, QFile::WriteOwner)); },
            [](const QString& f) { return cannotOpen(f, EACCES); }, true}),
    [](const auto& row) { return std::string(row.param.name); });

// A large file of garbage is refused from its first bytes: reading it whole would cost time
// and, before, as much memory as the file has.
TEST(HostileGarbage, IsRefusedWithoutBeingReadWhole) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString progpath = dir.path() + QLatin1Char('/');
    testsupport::writeTestPictureSet(progpath, 8);
    {
        QFile big(picture(progpath, 2));
        ASSERT_TRUE(big.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Garbage first, then a hole: 200 MB that cost no disk.
        const QByteArray chunk = testsupport::garbage(1 << 20);
        ASSERT_EQ(big.write(chunk), chunk.size());
        ASSERT_TRUE(big.resize(qint64{200} << 20));
    }
    const auto bytesRead = [] {
        QFile io(QStringLiteral("/proc/self/io"));
        if (!io.open(QIODevice::ReadOnly)) {
            return qint64{-1};
        }
        for (const QByteArray& line : io.readAll().split('\n')) {
            if (line.startsWith("rchar: ")) {
                return line.mid(7).toLongLong();
            }
        }
        return qint64{-1};
    };
    const qint64 before = bytesRead();
    ASSERT_GE(before, 0);
    view::PictureSet bilder;
    std::string error;
    try {
        view::loadPictures(progpath, bilder, view::kMinHeldSide);
    } catch (const toolkit::Exception& e) {
        error = e.what();
    }
    EXPECT_EQ(error, "JPEG error #" + std::to_string(JERR_NO_SOI));
    EXPECT_LT(bytesRead() - before, qint64{4} << 20) << "the garbage was read on";
}

}  // namespace
