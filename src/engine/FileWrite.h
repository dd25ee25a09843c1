#pragma once
// Writing a file whole or not at all: the text goes to "<path>.tmp-<process>", is flushed to the
// disk, and is renamed over the file, then the folder is flushed, so a crash or a kill at any
// moment leaves the old file or the new one, never half of one. A temporary file left by a
// process that died is tidied by RemoveStaleTemporaries.
#include <string>

class FileWrite {
public:
    struct Failure {
        std::string step;  // "create", "write", "flush", "close" or "rename"
        std::string why;   // what the system said
        std::string tmp;   // the temporary file (already removed)
    };
    // True once the file holds `data` and that is on the disk; false (and `failure` filled in)
    // with the old file left as it was.
    static bool Replace(const std::string& path, const std::string& data, Failure& failure);
    // Removes "<name>.tmp-<process>" files of `name` in `folder` whose process is no longer running.
    static void RemoveStaleTemporaries(const std::string& folder, const std::string& name);
};
