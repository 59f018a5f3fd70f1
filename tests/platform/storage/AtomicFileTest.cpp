/*
 * Checks that a write either replaces the target completely or leaves it and its folder as they
 * were. Everything happens in temporary folders; after a write the tests compare the target's
 * bytes and the folder's listing, so a temporary left behind shows up too.
 */
#include "platform/storage/AtomicFile.h"

#include "StorageTestSupport.h"

#include <gtest/gtest.h>

using Platform::Storage::AtomicFile;
using namespace StorageTests;
namespace fs = std::filesystem;

TEST(AtomicFile, WritesReplacesAndReadsBackExactBytesWithTheRequestedMode) {
    struct Case {
        std::string Bytes;
        fs::perms Mode;
    };
    // The cases write to one target in turn, so the later ones replace a file with other content
    // and another mode. The explicit length keeps the zero byte in the string, and the last case
    // shows that an empty file reads as an empty string, not as nothing.
    const Case cases[] = {
        {"first", AtomicFile::SharedMode},
        {std::string("bin\0\xff\x01ary", 9), AtomicFile::PrivateMode},
        {"", AtomicFile::SharedMode},
    };
    TempFolder folder;
    fs::path target = folder / "file.dat";
    for (const Case& c : cases) {
        std::string error;
        ASSERT_TRUE(AtomicFile::Write(target, c.Bytes, &error, c.Mode)) << error;
        EXPECT_EQ(AtomicFile::Read(target), c.Bytes);
        EXPECT_EQ(Permissions(target), c.Mode);
        EXPECT_EQ(Listing(folder.Path()), std::vector<std::string>{"file.dat"})
            << "a temporary was left behind";
    }
}

TEST(AtomicFile, FailedWriteReportsTheFileAndLeavesNoTemporary) {
    struct Case {
        const char* Name;
        void (*Arrange)(const fs::path& folder);
        const char* Target;
    };
    const Case cases[] = {
        {"target is a folder", [](const fs::path& f) { fs::create_directory(f / "settings.json"); },
         "settings.json"},
        {"parent is a file", [](const fs::path& f) { WriteFile(f / "plain", "x"); }, "plain/settings.json"},
        {"parent is missing", [](const fs::path&) {}, "missing/settings.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TempFolder folder;
        c.Arrange(folder.Path());
        // Taken after Arrange, so that only leftovers of the write itself can make a difference.
        std::vector<std::string> before = Listing(folder.Path());
        std::string error;
        EXPECT_FALSE(AtomicFile::Write(folder / c.Target, "content", &error));
        // The message names the file asked for, even when its parent is the cause, and stays on
        // one line.
        EXPECT_NE(error.find(c.Target), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        EXPECT_EQ(Listing(folder.Path()), before);
    }
}

TEST(AtomicFile, WriteThatFailsPartWayKeepsTheOldFile) {
    TempFolder folder;
    fs::path target = folder / "settings.json";
    ASSERT_TRUE(AtomicFile::Write(target, "old content"));
    std::string error;
    {
        // The old content is written before the limit applies. With 4 bytes allowed the new
        // content cannot be finished.
        FileSizeLimit limit(4);
        EXPECT_FALSE(AtomicFile::Write(target, "a much longer new content", &error));
    }
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(ReadFile(target), "old content");
    EXPECT_EQ(Listing(folder.Path()), std::vector<std::string>{"settings.json"});
}

TEST(AtomicFile, ReadOfMissingFileOrFolderGivesNothingAndAReason) {
    TempFolder folder;
    fs::create_directory(folder / "dir");
    // A folder exists but cannot be read as a file, so it has to fail just as a missing file does.
    for (const char* name : {"missing", "dir"}) {
        std::string error;
        EXPECT_EQ(AtomicFile::Read(folder / name, &error), std::nullopt) << name;
        EXPECT_NE(error.find((folder / name).string()), std::string::npos) << error;
    }
}
