#include "engine/FileRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

FileRead::Result Fail(FileRead::Result r, std::string& why, const std::string& text) {
    why = text;
    return r;
}

// Reads until end of file or until more than `maxBytes` came in.
FileRead::Result ReadAll(int fd, size_t maxBytes, std::string& out, std::string& why) {
    out.clear();
    char buf[64 * 1024];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            out.clear();
            return Fail(FileRead::Result::FAILED, why, std::string("could not be read: ") + std::strerror(errno));
        }
        if (n == 0) return FileRead::Result::OK;
        if (out.size() + static_cast<size_t>(n) > maxBytes) {
            out.clear();
            return Fail(FileRead::Result::TOO_LARGE, why, "is larger than the " + FileRead::SizeText(maxBytes) + " allowed");
        }
        out.append(buf, static_cast<size_t>(n));
    }
}

// A regular file always; a pipe or a character device only when streams are asked for.
bool Readable(const struct stat& st, bool streams) {
    return S_ISREG(st.st_mode) || (streams && (S_ISFIFO(st.st_mode) || S_ISCHR(st.st_mode)));
}

FileRead::Result Open(const std::string& path, bool streams, int& fd, struct stat& st, std::string& why) {
    if (::stat(path.c_str(), &st) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return Fail(FileRead::Result::MISSING, why, "does not exist");
        return Fail(FileRead::Result::FAILED, why, std::string("could not be opened: ") + std::strerror(errno));
    }
    if (!Readable(st, streams))
        return Fail(FileRead::Result::NOT_REGULAR, why,
                    S_ISDIR(st.st_mode) ? "is a folder, not a file" : "is not a regular file (a FIFO, device or socket)");
    // Only a pipe asked for as such waits for its writer, as any reader of a pipe does; nothing
    // else may block the open.
    const int wait = streams && S_ISFIFO(st.st_mode) ? 0 : O_NONBLOCK;
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | wait);
    if (fd < 0) return Fail(FileRead::Result::FAILED, why, std::string("could not be opened: ") + std::strerror(errno));
    // What was opened is what is read: the path may have been swapped since the first look.
    if (::fstat(fd, &st) != 0 || !Readable(st, streams)) {
        ::close(fd);
        fd = -1;
        return Fail(FileRead::Result::NOT_REGULAR, why, "is not a regular file");
    }
    return FileRead::Result::OK;
}

FileRead::Result Read(const std::string& path, size_t maxBytes, bool streams, std::string& out, std::string& why) {
    out.clear();
    why.clear();
    int fd = -1;
    struct stat st {};
    FileRead::Result r = Open(path, streams, fd, st, why);
    if (r != FileRead::Result::OK) return r;
    if (S_ISREG(st.st_mode)) {
        if (st.st_size < 0 || static_cast<unsigned long long>(st.st_size) > maxBytes) {
            ::close(fd);
            return Fail(FileRead::Result::TOO_LARGE, why,
                        "is " + FileRead::SizeText(static_cast<size_t>(st.st_size)) + ", more than the " +
                            FileRead::SizeText(maxBytes) + " allowed");
        }
        out.reserve(static_cast<size_t>(st.st_size));
    } else {
        // A pipe is read as it comes, so waiting for its writer is wanted from here on.
        int flags = ::fcntl(fd, F_GETFL);
        if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    }
    r = ReadAll(fd, maxBytes, out, why);
    ::close(fd);
    return r;
}

}  // namespace

FileRead::Result FileRead::Regular(const std::string& path, size_t maxBytes, std::string& out, std::string& why) {
    return Read(path, maxBytes, false, out, why);
}

FileRead::Result FileRead::Stream(const std::string& path, size_t maxBytes, std::string& out, std::string& why) {
    return Read(path, maxBytes, true, out, why);
}

std::FILE* FileRead::OpenRegular(const std::string& path, Result& result, std::string& why) {
    why.clear();
    int fd = -1;
    struct stat st {};
    result = Open(path, false, fd, st, why);
    if (result != Result::OK) return nullptr;
    // A regular file never blocks; the flag goes so the reader sees plain reads.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    std::FILE* f = ::fdopen(fd, "rb");
    if (!f) {
        ::close(fd);
        result = Result::FAILED;
        why = std::string("could not be opened: ") + std::strerror(errno);
    }
    return f;
}

std::string FileRead::SizeText(size_t bytes) {
    char buf[48];
    if (bytes < 1024) std::snprintf(buf, sizeof buf, "%zu bytes", bytes);
    else if (bytes < 1024 * 1024) std::snprintf(buf, sizeof buf, "%.1f KB", bytes / 1024.0);
    else std::snprintf(buf, sizeof buf, "%.1f MB", bytes / (1024.0 * 1024.0));
    return buf;
}
