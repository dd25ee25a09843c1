#pragma once
// Reading a file the game did not write itself (saves, settings, the previous version's
// preferences, scripts) without letting it hang or flood the game: the size is checked before
// anything is read, and a FIFO, a device or a folder at the path is refused instead of read.
#include <cstddef>
#include <cstdio>
#include <string>

class FileRead {
public:
    enum class Result {
        OK,
        MISSING,      // nothing at the path
        NOT_REGULAR,  // a folder, a FIFO, a device, a socket
        TOO_LARGE,    // more than the cap
        FAILED,       // could not be opened or read (permissions, I/O error)
    };

    // The whole of a regular file of at most `maxBytes`. Opening never blocks (a FIFO at the
    // path is refused, not waited on). `why` is a short reason for the log when not OK, worded to follow the path
    // ("is a folder, not a file").
    static Result Regular(const std::string& path, size_t maxBytes, std::string& out, std::string& why);

    // Like Regular, but a pipe or a character device (`--script /dev/stdin`, `<(...)`) is read
    // too, up to the cap: reading stops as soon as the cap is passed. Folders are refused.
    static Result Stream(const std::string& path, size_t maxBytes, std::string& out, std::string& why);

    // A regular file opened for reading as it is read (with the same checks as Regular: never
    // blocks, refuses anything else); null with `result` and `why` set when not OK.
    static std::FILE* OpenRegular(const std::string& path, Result& result, std::string& why);

    // "12.5 KB", "3.0 MB": sizes in log lines.
    static std::string SizeText(size_t bytes);
};
