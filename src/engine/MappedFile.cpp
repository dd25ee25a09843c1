/*
 * The constructor does all the opening: it maps a regular file where the system can, and otherwise
 * copies the bytes into read_, so data_ and size_ describe the content either way. On failure
 * opened_ stays false and there are no bytes. DoneWith lets a front-to-back reader release the
 * mapped pages behind it, and the destructor unmaps.
 */
#include "engine/MappedFile.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#if __has_include(<sys/mman.h>) && __has_include(<unistd.h>)
#define CREASE_CAN_MAP 1
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

MappedFile::MappedFile(const std::string& path, Links links) {
#if defined(CREASE_CAN_MAP)
    // Never blocks: a FIFO at the path would otherwise wait here for a writer that never comes.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK |
                                            (links == Links::REFUSE ? O_NOFOLLOW : 0));
    if (fd < 0) return;
    struct stat st {};
    const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    // An empty file skips the mapping, since mmap refuses a length of zero; it still counts as
    // opened below, with null data_ and size 0.
    if (regular && st.st_size > 0) {
        void* p = ::mmap(nullptr, size_t(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        if (p != MAP_FAILED) {
            data_ = static_cast<const uint8_t*>(p);
            size_ = size_t(st.st_size);
            mapped_ = true;
        }
    }
    ::close(fd);
    if (!regular) return;
    if (mapped_ || st.st_size == 0) {
        opened_ = true;
        return;
    }
#else
    std::error_code ec;
    if (links == Links::REFUSE && fs::is_symlink(fs::symlink_status(path, ec))) return;
    if (!fs::is_regular_file(path, ec)) return;
#endif
    // Read plainly: no mapping here, or it failed.
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return;
    char buf[64 * 1024];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) read_.insert(read_.end(), buf, buf + n);
    const bool ok = !std::ferror(f);
    std::fclose(f);
    // A read error drops what was read so far, so a part is not taken for the whole file.
    if (!ok) {
        read_.clear();
        return;
    }
    opened_ = true;
    data_ = read_.empty() ? nullptr : read_.data();
    size_ = read_.size();
}

void MappedFile::DoneWith(size_t end) const {
#if defined(CREASE_CAN_MAP)
    if (!mapped_) return;
    static const size_t page = size_t(::sysconf(_SC_PAGESIZE));
    // With 4096-byte pages an end of 10000 gives 8192: the page still being read stays.
    const size_t upTo = std::min(end, size_) / page * page;  // whole pages only
    // givenBack_ only grows, so a repeated or smaller end does nothing.
    if (upTo <= givenBack_) return;
    ::madvise(const_cast<uint8_t*>(data_) + givenBack_, upTo - givenBack_, MADV_DONTNEED);
    givenBack_ = upTo;
#else
    (void)end;
#endif
}

MappedFile::~MappedFile() {
#if defined(CREASE_CAN_MAP)
    if (mapped_) ::munmap(const_cast<uint8_t*>(data_), size_);
#endif
}
