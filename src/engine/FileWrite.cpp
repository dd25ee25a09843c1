/*
 * Replaces a file by way of a temporary one beside it, and clears temporaries that ended processes
 * left behind. Replace depends on its order: the data must be flushed and the file closed before
 * the rename. The process number in the temporary's name lets RemoveStaleTemporaries tell a
 * leftover from a file another running game is still writing.
 */
#include "engine/FileWrite.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/FaultPoint.h"
#include "engine/Log.h"

namespace fs = std::filesystem;

namespace {

// One write may take only part of the data: with 10 bytes left and 4 taken, 6 go round again. On
// false, errno still holds the reason for Replace to read.
bool WriteAll(int fd, const std::string& data) {
    const char* p = data.data();
    size_t left = data.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

bool FileWrite::Replace(const std::string& path, const std::string& data, Failure& failure) {
    // Beside the target, because a rename cannot cross from one file system to another.
    const std::string tmp = path + ".tmp-" + std::to_string(static_cast<long>(::getpid()));
    auto fail = [&](const char* step, const std::string& why) {
        ::unlink(tmp.c_str());
        failure = Failure{step, why, tmp};
        return false;
    };
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        failure = Failure{"create", std::strerror(errno), tmp};
        return false;
    }
    const char* step = nullptr;
    if (!WriteAll(fd, data)) step = "write";
    else if (::fsync(fd) != 0) step = "flush";
    // Turned into text before close, which may change errno.
    std::string why = step ? std::strerror(errno) : "";
    if (::close(fd) != 0 && !step) {
        step = "close";
        why = std::strerror(errno);
    }
    if (step) return fail(step, why);
    FaultPoint::Reach("file written, not yet in place");
    if (std::rename(tmp.c_str(), path.c_str()) != 0) return fail("rename", std::strerror(errno));
    FaultPoint::Reach("file in place");
    // Makes the rename itself durable.
    const std::string folder = fs::path(path).parent_path().string();
    const int dfd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        // Some file systems cannot flush a folder and answer with these two; that gets no warning.
        if (::fsync(dfd) != 0 && errno != EINVAL && errno != ENOTSUP)
            Debug::LogWarning("Files: could not flush folder " + folder + ": " + std::strerror(errno));
        ::close(dfd);
    }
    return true;
}

void FileWrite::RemoveStaleTemporaries(const std::string& folder, const std::string& name) {
    const std::string prefix = name + ".tmp-";
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string file = it->path().filename().string();
        if (file.rfind(prefix, 0) != 0) continue;
        const std::string pidText = file.substr(prefix.size());
        // "save.tmp-12" goes on to the process check, "save.tmp-12a" is left alone.
        if (pidText.empty() || pidText.find_first_not_of("0123456789") != std::string::npos) continue;
        const long pid = std::strtol(pidText.c_str(), nullptr, 10);
        // Signal 0 sends nothing and only asks whether the process exists; EPERM means it does,
        // under another user. This process's own number does not count as alive, so a leftover
        // from an earlier run with the same number goes too.
        const bool alive = pid > 0 && pid != static_cast<long>(::getpid()) &&
                           (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
        if (alive) continue;
        std::error_code rm;
        fs::remove(it->path(), rm);
    }
}
