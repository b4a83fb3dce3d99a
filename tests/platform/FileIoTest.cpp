// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#include "platform/posix/FileIo.h"

#include "TestFolder.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <utime.h>

#include <cerrno>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

namespace ombrix {
namespace {

namespace fs = std::filesystem;

class FileIoTest : public ::testing::Test {
protected:
    FileIoTest() { fs::create_directories(folder); }
    ~FileIoTest() override { fs::remove_all(folder); }

    std::string Path(const std::string& name) const { return (folder / name).string(); }
    static void Write(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Names in `dir` that hold the temporary infix.
    static int Temporaries(const fs::path& dir) {
        int count = 0;
        for (const auto& entry : fs::directory_iterator(dir))
            count += entry.path().filename().string().find(TemporaryInfix) != std::string::npos;
        return count;
    }

    fs::path folder = testing::TestFolderPath("ombrix_fileio_");
};

// What stands where a file is expected is refused at once, by name of what
// it is; before, a named pipe made the open wait for a writer forever.
TEST_F(FileIoTest, ReadersNeverWaitAndReadOnlyRegularFiles) {
    ASSERT_EQ(::mkfifo(Path("pipe").c_str(), 0600), 0);
    fs::create_directory(Path("dir"));
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    Path("sock").copy(address.sun_path, sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    Write(Path("file"), "bytes");
    fs::create_symlink("pipe", Path("link-to-pipe"));

    struct Case {
        const char* name;
        ReadOutcome outcome;
        const char* why;
    };
    const Case cases[] = {
        {"file", ReadOutcome::Read, ""},
        {"pipe", ReadOutcome::NotAFile, "it is a named pipe, not a file"},
        {"link-to-pipe", ReadOutcome::NotAFile, "it is a named pipe, not a file"},
        {"dir", ReadOutcome::NotAFile, "it is a folder, not a file"},
        {"sock", ReadOutcome::Failed, "it could not be opened (No such device or address)"},
        {"none", ReadOutcome::Missing, "it does not exist"},
    };
    for (const Case& c : cases) {
        const FileContents read = ReadFile(Path(c.name));
        EXPECT_EQ(read.outcome, c.outcome) << c.name;
        EXPECT_EQ(read.why, c.why) << c.name;
        EXPECT_EQ(ReadWholeFile(Path(c.name)).has_value(), c.outcome == ReadOutcome::Read);
        const int fd = OpenRegularFile(Path(c.name));
        EXPECT_EQ(fd >= 0, c.outcome == ReadOutcome::Read) << c.name;
        if (fd >= 0)
            ::close(fd);
    }
    EXPECT_EQ(ReadFile(Path("file"), 4).outcome, ReadOutcome::TooLarge);
    EXPECT_EQ(NonFileKind(Path("pipe")), "a named pipe");
    EXPECT_EQ(NonFileKind(Path("file")), "");
    ::close(sock);
}

using Writer = std::function<bool(const std::string&, const std::string&)>;

struct WriterCase {
    const char* name;
    Writer write;
};

const WriterCase writers[] = {
    {"ReplaceFileContents",
     [](const std::string& path, const std::string& bytes) {
         return ReplaceFileContents(path, bytes);
     }},
    {"WriteFileAtomically",
     [](const std::string& path, const std::string& bytes) {
         return WriteFileAtomically(path, bytes);
     }},
};

// A file kept as a link (into a folder of dotfiles, say) stays a link and
// its target gets the contents, owner, group and mode kept; the temporary
// file is made beside the target. Before, the link was replaced by a plain
// file and the target stayed old.
TEST_F(FileIoTest, WritersWriteThroughLinksAndKeepTheTargetsOwnerAndMode) {
    for (const WriterCase& w : writers) {
        SCOPED_TRACE(w.name);
        fs::remove_all(folder);
        fs::create_directories(folder / "dotfiles");
        fs::create_directories(folder / "config");
        const std::string target = Path("dotfiles/store");
        Write(target, "old");
        ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
        const bool root = ::geteuid() == 0;
        if (root) {
            ASSERT_EQ(::chown(target.c_str(), 4242, 4343), 0);
        }
        // A relative link to a relative link, as a dotfiles manager makes them.
        fs::create_symlink("../dotfiles/store", Path("config/middle"));
        fs::create_symlink("middle", Path("config/store"));

        ASSERT_TRUE(w.write(Path("config/store"), "new"));
        EXPECT_TRUE(fs::is_symlink(Path("config/store")));
        EXPECT_TRUE(fs::is_symlink(Path("config/middle")));
        EXPECT_EQ(Read(target), "new");
        struct stat info {};
        ASSERT_EQ(::stat(target.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, 0640u);
        if (root) {
            EXPECT_EQ(info.st_uid, 4242u);
            EXPECT_EQ(info.st_gid, 4343u);
        }
        EXPECT_EQ(Temporaries(folder / "config") + Temporaries(folder / "dotfiles"), 0);

        // A link to a file not there yet makes the file, and keeps the link.
        fs::create_symlink("../dotfiles/later", Path("config/later"));
        ASSERT_TRUE(w.write(Path("config/later"), "made"));
        EXPECT_TRUE(fs::is_symlink(Path("config/later")));
        EXPECT_EQ(Read(Path("dotfiles/later")), "made");
    }
}

// What cannot be written through is refused, left as it was, with a reason
// that says what it is.
TEST_F(FileIoTest, WritersRefuseWhatIsNoFileAndSayWhy) {
    for (const WriterCase& w : writers) {
        SCOPED_TRACE(w.name);
        fs::remove_all(folder);
        fs::create_directories(folder / "dir");
        ASSERT_EQ(::mkfifo(Path("pipe").c_str(), 0600), 0);
        fs::create_symlink("loop-b", Path("loop-a"));
        fs::create_symlink("loop-a", Path("loop-b"));
        fs::create_symlink("pipe", Path("to-pipe"));
        struct Case {
            const char* name;
            const char* reason;
        };
        const Case cases[] = {
            {"dir", "it is a folder, not a file"},
            {"pipe", "it is a named pipe, not a file"},
            {"to-pipe", "it is a named pipe, not a file"},
            {"loop-a", "it is a symbolic link that leads round in a circle"},
        };
        for (const Case& c : cases) {
            errno = 0;
            EXPECT_FALSE(w.write(Path(c.name), "x")) << c.name;
            EXPECT_EQ(WriteFailureReason(Path(c.name), errno), c.reason) << c.name;
        }
        EXPECT_TRUE(fs::is_directory(Path("dir")));
        EXPECT_TRUE(fs::is_fifo(Path("pipe")));
        EXPECT_TRUE(fs::is_symlink(Path("loop-a")));
        EXPECT_EQ(Temporaries(folder), 0);
    }
}

// Temporary files a killed writer left are cleared once they are a minute
// old, by anyone's save and at start-up; younger ones may be another
// writer's work in progress, and look-alikes of others are not ours.
TEST_F(FileIoTest, StaleTemporariesOfOursAreRemovedAndNothingElse) {
    const std::string target = Path("ombrixgo.cfg");
    Write(target, "list");
    const auto make = [&](const std::string& name, std::time_t age) {
        Write(Path(name), "left");
        const std::time_t when = std::time(nullptr) - age;
        const utimbuf times{when, when};
        ::utime(Path(name).c_str(), &times);
    };
    make("ombrixgo.cfg.ombrix-tmp-aB3dE9", 120);  // ours, stale
    make("ombrixgo.cfg.new", 120);                // the fixed name of earlier versions
    make("ombrixgo.cfg.ombrix-tmp-Zz0000", 5);    // ours, a save may be at work
    make("ombrixgo.cfg.backup", 120);             // the user's
    make("ombrixgo.cfg.ombrix-tmp-toolong", 120); // not a name we make
    make("other.cfg.ombrix-tmp-aB3dE9", 120);     // another file's
    EXPECT_EQ(RemoveStaleTemporaries(target), 2);
    for (const char* kept : {"ombrixgo.cfg.ombrix-tmp-Zz0000", "ombrixgo.cfg.backup",
                             "ombrixgo.cfg.ombrix-tmp-toolong", "other.cfg.ombrix-tmp-aB3dE9"})
        EXPECT_TRUE(fs::exists(Path(kept))) << kept;

    // A save clears them too.
    make("ombrixgo.cfg.ombrix-tmp-qQ1234", 120);
    ASSERT_TRUE(ReplaceFileContents(target, "new list"));
    EXPECT_FALSE(fs::exists(Path("ombrixgo.cfg.ombrix-tmp-qQ1234")));
    EXPECT_TRUE(fs::exists(Path("ombrixgo.cfg.ombrix-tmp-Zz0000")));
}

} // namespace
} // namespace ombrix
