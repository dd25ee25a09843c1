#pragma once
// A file read whole and read-only. Where the system can map it, its bytes are the file's own
// pages (no copy of the whole file in memory); elsewhere, or where mapping fails, they are read
// into memory. Only a regular file opens: a folder, a FIFO or a device at the path does not, nor
// (when told so) a symbolic link, whatever it points at.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class MappedFile {
public:
    enum class Links { FOLLOW, REFUSE };
    explicit MappedFile(const std::string& path, Links links = Links::FOLLOW);
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    // A regular file was at the path and could be read (an empty one too).
    bool opened() const { return opened_; }
    // The file's bytes: size() of them (none for an empty file).
    const uint8_t* data() const { return data_; }
    size_t size() const { return size_; }
    // Done with the bytes before `end`: where the file is mapped, the system may take their
    // pages back now (touched again, they are read again from the file), so a large file read
    // through from start to end is never all in memory at once.
    void DoneWith(size_t end) const;

private:
    bool opened_ = false;
    bool mapped_ = false;
    const uint8_t* data_ = nullptr;
    size_t size_ = 0;
    mutable size_t givenBack_ = 0;
    std::vector<uint8_t> read_;  // the bytes where the file is read rather than mapped
};
