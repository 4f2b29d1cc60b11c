#pragma once
// The command in front of every program a test starts. Empty natively; a
// cross build tested under an emulator names it in TOVRIKA_RUN_PREFIX (for
// example "qemu-aarch64"), since its programs do not run on the host by
// themselves.

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace testing_support {

// The words of TOVRIKA_RUN_PREFIX, split at spaces.
inline std::vector<std::string> runPrefix() {
    std::vector<std::string> words;
    if (const char* prefix = std::getenv("TOVRIKA_RUN_PREFIX")) {
        std::istringstream in(prefix);
        for (std::string word; in >> word;) words.push_back(word);
    }
    return words;
}

// The same for a shell command line: each word quoted, and a space after it.
inline std::string runPrefixForShell() {
    std::string line;
    for (const std::string& word : runPrefix()) line += "'" + word + "' ";
    return line;
}

}  // namespace testing_support
