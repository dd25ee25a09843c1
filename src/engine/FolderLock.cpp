/*
 * Claims a data folder through an exclusive lock on a file in it, held for as long as the
 * descriptor in fd_ stays open. Take drops an earlier lock, tries the new one without waiting, and
 * then either records its own process number or reads the holder's for the message.
 */
#include "engine/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

void FolderLock::Release() {
    if (fd_ < 0) return;
    ::close(fd_);  // the lock goes with the last descriptor of the file
    fd_ = -1;
}

FolderLock::Outcome FolderLock::Take(const std::string& folder, std::string& why) {
    Release();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::string path = folder + "/" + FILE_NAME;
    // No O_TRUNC here: the file may belong to a running holder, whose number would be wiped before
    // the lock is even tried.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (fd < 0) {
        why = "the data folder " + folder + " cannot be locked (" + std::strerror(errno) + ")";
        return Outcome::NOT_LOCKABLE;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, as pread and close may change errno.
        const int err = errno;
        char holder[32] = {};
        const ssize_t n = ::pread(fd, holder, sizeof holder - 1, 0);
        std::string pid;  // the leading digits of what the holder wrote
        // "1234" and a newline give 1234; an empty file or a failed read gives no digits, and the
        // message then leaves the process out.
        for (ssize_t i = 0; i < n && holder[i] >= '0' && holder[i] <= '9'; ++i) pid += holder[i];
        ::close(fd);
        if (err != EWOULDBLOCK) {
            why = "the data folder " + folder + " cannot be locked (" + std::strerror(err) + ")";
            return Outcome::NOT_LOCKABLE;
        }
        why = "another game is already using the data folder " + folder +
              (pid.empty() ? "" : " (process " + pid + ")") + "; close it first, or give another --data-dir";
        return Outcome::IN_USE;
    }
    const std::string me = std::to_string(static_cast<long>(::getpid())) + "\n";
    if (::ftruncate(fd, 0) == 0) {
        [[maybe_unused]] ssize_t written = ::pwrite(fd, me.data(), me.size(), 0);
    }
    fd_ = fd;
    return Outcome::TAKEN;
}
