#pragma once
// What the game asks of the system's file systems beyond std::filesystem: whether a folder is
// an ordinary place for files, and a number that tells this run's temporary files from those of
// another game running beside it.
#include <string>

class FileSystem {
public:
    enum class FolderKind {
        ORDINARY,    // a disk, a memory file system for files (/tmp, /dev/shm), a phone's storage
        KERNEL,      // the kernel's own file systems (/proc, /sys, cgroups...): a "file" there is a control
        DEVICE,      // /dev and what lies under it (but /dev/shm): devices, not files
        UNREADABLE,  // the folder could not be looked at; `why` says what the system answered
    };

    // Where `folder` (which exists) lies. Systems without kernel file systems answer ORDINARY
    // for every folder they can look at.
    static FolderKind Classify(const std::string& folder, std::string& why);

    // Sets the modification time of what is at `path` to now. A symbolic link gets its own time
    // changed, never that of the file it points at. False if nothing could be set.
    static bool TouchNoFollow(const std::string& path);

    // This run's process number.
    static long ProcessId();
};
