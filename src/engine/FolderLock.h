#pragma once
// One game per data folder: a game holds the lock of its data folder for as long as it runs, so
// a second game (another window, or `crease sim --data-dir` on the same folder) does not write
// over the first one's saves. The lock is the system's advisory lock on <folder>/crease.lock,
// which the system lets go of when the holder ends in any way, a crash or a kill included; the
// file holds the holder's process number, for the message of the game that is turned away.
#include <string>

class FolderLock {
public:
    FolderLock() = default;
    ~FolderLock() { Release(); }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    enum class Outcome {
        TAKEN,
        IN_USE,        // another game holds it: `why` says so in one sentence, naming its process
        NOT_LOCKABLE,  // no lock can be made there (a folder nothing can be written in): `why` says why
    };
    // Takes the lock of `folder` (made if missing).
    Outcome Take(const std::string& folder, std::string& why);
    void Release();
    bool held() const { return fd_ >= 0; }

    static constexpr const char* FILE_NAME = "crease.lock";

private:
    int fd_ = -1;
};
