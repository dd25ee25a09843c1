/*
 * Sorts a folder by the kind of place it lies in, stamps a path with the current time and gives
 * the process number, each with a branch per platform. Classification goes in two steps: on Linux
 * the file system's type number picks out the kernel's own, elsewhere a plain folder test comes
 * first, and then the resolved path picks out /dev.
 */
#include "engine/FileSystem.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#if defined(__linux__)
#include <linux/magic.h>
#include <sys/statfs.h>
#endif
#if defined(_WIN32)
#include <process.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

FileSystem::FolderKind FileSystem::Classify(const std::string& folder, std::string& why) {
#if defined(__linux__)
    struct statfs st {};
    if (::statfs(folder.c_str(), &st) != 0) {
        why = std::strerror(errno);
        return FolderKind::UNREADABLE;
    }
    switch (static_cast<unsigned long>(st.f_type)) {
        case PROC_SUPER_MAGIC: case SYSFS_MAGIC: case DEVPTS_SUPER_MAGIC: case CGROUP_SUPER_MAGIC:
        case CGROUP2_SUPER_MAGIC: case DEBUGFS_MAGIC: case TRACEFS_MAGIC: case SECURITYFS_MAGIC:
        case BPF_FS_MAGIC: case PSTOREFS_MAGIC: case EFIVARFS_MAGIC: case SELINUX_MAGIC:
            return FolderKind::KERNEL;
        default:
            break;
    }
#else
    std::error_code status;
    if (!fs::is_directory(folder, status)) {
        why = status ? status.message() : "not a folder";
        return FolderKind::UNREADABLE;
    }
#endif
    // /dev is an in-memory file system like any other by its type; its place gives it away.
    std::error_code ec;
    const std::string real = fs::weakly_canonical(folder, ec).string();
    // Links are resolved by now, so a link into /dev counts as well. "/dev/input" is a DEVICE;
    // "/dev/shm/x" and "/development" are not.
    if (!ec && (real == "/dev" || (real.rfind("/dev/", 0) == 0 && real.rfind("/dev/shm", 0) != 0)))
        return FolderKind::DEVICE;
    return FolderKind::ORDINARY;
}

bool FileSystem::TouchNoFollow(const std::string& path) {
#if defined(_WIN32)
    std::error_code ec;
    // Setting the time would follow the link to its target, so a link is refused here.
    if (fs::is_symlink(fs::symlink_status(path, ec))) return false;
    fs::last_write_time(path, fs::file_time_type::clock::now(), ec);
    return !ec;
#else
    // A null time pointer stands for the current time.
    return ::utimensat(AT_FDCWD, path.c_str(), nullptr, AT_SYMLINK_NOFOLLOW) == 0;
#endif
}

long FileSystem::ProcessId() {
#if defined(_WIN32)
    return static_cast<long>(::_getpid());
#else
    return static_cast<long>(::getpid());
#endif
}
