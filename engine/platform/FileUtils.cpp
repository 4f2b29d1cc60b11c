/*
 * Turns relative asset names into paths under one process-wide root and looks files up on disk.
 * fullPath gives an empty string for a refused name, and isFile and isDirectory answer false for
 * an empty path, so assetExists needs no check of its own.
 */
#include "engine/platform/FileUtils.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <set>

#include "engine/base/Log.h"

namespace engine {
namespace {
std::string& root() {
    static std::string r = ".";
    return r;
}
}  // namespace

void FileUtils::setAssetRoot(const std::string& dir) {
    root() = dir;
}
const std::string& FileUtils::assetRoot() {
    return root();
}

std::string FileUtils::fullPath(const std::string& name) {
    if (name.empty() || name[0] == '/' || name.find('\\') != std::string::npos) return "";
    size_t start = 0;
    // Checks the parts between slashes one at a time: "a/../b" is refused, while "a..b" passes.
    // After a trailing slash start equals the size, which compare still accepts as an empty part.
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        if (name.compare(start, end - start, "..") == 0 && end - start == 2) return "";
        start = end + 1;
    }
    return root() + "/" + name;
}

bool FileUtils::isFile(const std::string& path) {
    struct stat st;
    return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool FileUtils::isDirectory(const std::string& path) {
    struct stat st;
    return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool FileUtils::assetExists(const std::string& name) {
    return isFile(fullPath(name));
}

bool FileUtils::readFile(const std::string& path, std::vector<unsigned char>& out) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    out.clear();
    unsigned char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.insert(out.end(), buf, buf + n);
    std::fclose(f);
    return true;
}

void FileUtils::reportMissing(const std::string& name) {
    static std::set<std::string> reported;
    // insert reports true only for a new name, so repeated misses log once.
    if (reported.insert(name).second) log("Missing asset: %s", name.c_str());
}

std::string FileUtils::executableDir() {
    char buf[PATH_MAX];
    // readlink writes no terminating zero, so the string below is built from the returned length.
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return ".";
    std::string p(buf, static_cast<size_t>(n));
    size_t slash = p.rfind('/');
    return slash == std::string::npos ? "." : p.substr(0, slash);
}

}  // namespace engine
