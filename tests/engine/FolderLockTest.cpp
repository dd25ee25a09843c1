// One game per data folder: the lock is refused while another holds it (in this process or
// another), and the system lets go of it when its holder dies, however it dies.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/FolderLock.h"

namespace fs = std::filesystem;

namespace {

class FolderLockTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = (fs::temp_directory_path() / ("crease-lock-" + std::to_string(::getpid()))).string();
        fs::remove_all(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string dir;
};

TEST_F(FolderLockTest, ASecondHolderIsTurnedAwayUntilTheFirstLetsGo) {
    using O = FolderLock::Outcome;
    FolderLock first, second;
    std::string why;
    ASSERT_EQ(first.Take(dir + "/new/folder", why), O::TAKEN) << why;  // the folder is made
    ASSERT_EQ(first.Take(dir, why), O::TAKEN) << why;                  // taking another lets go of the first
    EXPECT_EQ(second.Take(dir + "/new/folder", why), O::TAKEN) << why;
    second.Release();

    EXPECT_EQ(second.Take(dir, why), O::IN_USE);
    EXPECT_NE(why.find("another game is already using the data folder " + dir), std::string::npos) << why;
    EXPECT_NE(why.find("(process " + std::to_string(::getpid()) + ")"), std::string::npos) << why;
    EXPECT_FALSE(second.held());
    first.Release();
    EXPECT_EQ(second.Take(dir, why), O::TAKEN) << why;
    // Where nothing can be written, no lock can be made: said, and not mistaken for another game.
    EXPECT_EQ(FolderLock().Take("/proc/self/task", why), O::NOT_LOCKABLE);
    EXPECT_NE(why.find("cannot be locked"), std::string::npos) << why;
}

TEST_F(FolderLockTest, AKilledHolderLeavesTheFolderFree) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        FolderLock lock;
        std::string why;
        const char ok = lock.Take(dir, why) == FolderLock::Outcome::TAKEN ? 'y' : 'n';
        [[maybe_unused]] ssize_t n = ::write(ready[1], &ok, 1);
        ::pause();
        ::_exit(0);
    }
    char ok = 0;
    ASSERT_EQ(::read(ready[0], &ok, 1), 1);
    ASSERT_EQ(ok, 'y');
    FolderLock lock;
    std::string why;
    EXPECT_EQ(lock.Take(dir, why), FolderLock::Outcome::IN_USE);
    EXPECT_NE(why.find("(process " + std::to_string(child) + ")"), std::string::npos) << why;
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    EXPECT_EQ(lock.Take(dir, why), FolderLock::Outcome::TAKEN) << why;
    ::close(ready[0]);
    ::close(ready[1]);
}

}  // namespace
