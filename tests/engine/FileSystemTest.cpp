// The engine's file facilities: which folders are places for files, and kept files read whole
// through a mapping (or plainly) with only regular files opening.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/FileSystem.h"
#include "engine/MappedFile.h"

namespace fs = std::filesystem;

namespace {
// Makes scratch folders holding a link, plain files, a folder and a pipe, and checks what
// FileSystem::Classify and MappedFile say of them. Each test builds its own folder through this
// helper and removes it at the end. The process id in the name keeps test runs going on at the
// same time apart, and leftovers under the same name are deleted first.
fs::path TempFolder(const std::string& name) {
    const fs::path dir = fs::temp_directory_path() / (name + "-" + std::to_string(FileSystem::ProcessId()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}
}  // namespace

TEST(FileSystemTest, FoldersAreToldByWhatTheyHold) {
    const fs::path tmp = TempFolder("crease-fs");
    fs::create_symlink("/dev", tmp / "devices");
    struct Case {
        std::string folder;
        FileSystem::FolderKind kind;
    } cases[] = {
        {tmp.string(), FileSystem::FolderKind::ORDINARY},
        {"/proc/self", FileSystem::FolderKind::KERNEL},
        {"/sys", FileSystem::FolderKind::KERNEL},
        {"/dev", FileSystem::FolderKind::DEVICE},
        {(tmp / "devices").string(), FileSystem::FolderKind::DEVICE},  // found through a link too
        {(tmp / "nowhere").string(), FileSystem::FolderKind::UNREADABLE},
    };
    // This folder lies under /dev but must count as ordinary, so judging by the start of the path
    // would fail. Where it does not exist, the temporary folder stays as the case.
    if (fs::is_directory("/dev/shm")) cases[0].folder = "/dev/shm";  // memory for files, not a device
    for (const Case& c : cases) {
        std::string why;
        EXPECT_EQ(FileSystem::Classify(c.folder, why), c.kind) << c.folder;
        if (c.kind == FileSystem::FolderKind::UNREADABLE) {
            EXPECT_EQ(why, "No such file or directory");
        }
    }
    EXPECT_EQ(FileSystem::ProcessId(), static_cast<long>(::getpid()));
    // Removes the link itself and not the /dev it points to.
    fs::remove_all(tmp);
}

TEST(FileSystemTest, AMappedFileHoldsTheWholeFileAndOnlyARegularOneOpens) {
    const fs::path tmp = TempFolder("crease-mapped");
    std::string bytes(200000, '\0');
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = char(i * 7 + 3);
    std::ofstream(tmp / "kept.art", std::ios::binary) << bytes;
    std::ofstream(tmp / "empty.art", std::ios::binary).flush();
    fs::create_directory(tmp / "folder.art");
    ASSERT_EQ(::mkfifo((tmp / "pipe.art").c_str(), 0600), 0);  // opening it must not wait for a writer

    const MappedFile kept((tmp / "kept.art").string());
    ASSERT_TRUE(kept.opened());
    ASSERT_EQ(kept.size(), bytes.size());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(kept.data()), kept.size()), bytes);
    // Pages given back are read again when touched: the bytes stay the file's.
    kept.DoneWith(150001);
    kept.DoneWith(100);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(kept.data()), kept.size()), bytes);
    kept.DoneWith(kept.size() + 10);
    EXPECT_EQ(kept.data()[kept.size() - 1], uint8_t(bytes.back()));

    const MappedFile empty((tmp / "empty.art").string());
    EXPECT_TRUE(empty.opened());
    EXPECT_EQ(empty.size(), 0u);
    for (const char* name : {"missing.art", "folder.art", "pipe.art"}) {
        const MappedFile none((tmp / name).string());
        EXPECT_FALSE(none.opened()) << name;
        EXPECT_EQ(none.size(), 0u) << name;
    }
    fs::remove_all(tmp);
}
