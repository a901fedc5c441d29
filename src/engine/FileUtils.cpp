#include "engine/FileUtils.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>

namespace mc {

namespace {

// A name may only walk down from a search folder: no root, no "..", no empty name.
bool isSafeName(const std::string& name) {
    if (name.empty() || name[0] == '/') return false;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        if (name.compare(start, end - start, "..") == 0 && end - start == 2) return false;
        start = end + 1;
    }
    return true;
}

bool isRegularFile(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string joinPath(const std::string& dir, const std::string& name) {
    if (dir.empty()) return name;
    if (dir.back() == '/') return dir + name;
    return dir + "/" + name;
}

}  // namespace

FileUtils& FileUtils::instance() {
    static FileUtils utils = [] {
        FileUtils u;
        // Pictures and sounds sit at the top of the assets folder, the XML tables in data/.
        u.searchPaths_.push_back(defaultAssetsDir());
        u.searchPaths_.push_back(defaultAssetsDir() + "/data");
        return u;
    }();
    return utils;
}

void FileUtils::addSearchPathFront(const std::string& dir) {
    searchPaths_.insert(searchPaths_.begin(), dir);
}

void FileUtils::addSearchPath(const std::string& dir) { searchPaths_.push_back(dir); }

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (!isSafeName(name)) return "";
    for (const std::string& dir : searchPaths_) {
        std::string full = joinPath(dir, name);
        if (isRegularFile(full)) return full;
    }
    return "";
}

bool FileUtils::getFileData(const std::string& name, std::string& out) const {
    out.clear();
    std::string full = fullPathForFilename(name);
    return !full.empty() && readPath(full, out);
}

bool FileUtils::getFileHead(const std::string& name, size_t maxBytes, std::string& out, std::string& fullPath) const {
    out.clear();
    fullPath = fullPathForFilename(name);
    if (fullPath.empty()) return false;
    FILE* f = std::fopen(fullPath.c_str(), "rb");
    if (!f) return false;
    out.resize(maxBytes);
    out.resize(std::fread(&out[0], 1, maxBytes, f));
    bool ok = !std::ferror(f);
    std::fclose(f);
    if (!ok) out.clear();
    return ok;
}

bool FileUtils::readPath(const std::string& full, std::string& out) {
    out.clear();
    FILE* f = std::fopen(full.c_str(), "rb");
    if (!f) return false;
    // One read of the size the file has now; the loop after it picks up anything it grew by.
    struct stat st;
    if (::fstat(fileno(f), &st) == 0 && st.st_size > 0) {
        out.resize(size_t(st.st_size));
        out.resize(std::fread(&out[0], 1, out.size(), f));
    }
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
    bool ok = !std::ferror(f);
    std::fclose(f);
    if (!ok) out.clear();
    return ok;
}

std::string FileUtils::defaultAssetsDir() {
    struct stat st;
    auto isDir = [&st](const std::string& d) { return ::stat(d.c_str(), &st) == 0 && S_ISDIR(st.st_mode); };
    // An installed program finds its assets beside its prefix (<prefix>/bin/marblechain and
    // <prefix>/share/marblechain/assets); a build tree's program falls back to the sources.
    char exe[PATH_MAX];
    ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
    std::string dir;
    if (n > 0) {
        std::string path(exe, size_t(n));
        size_t slash = path.rfind('/');
        if (slash != std::string::npos) dir = path.substr(0, slash);
    }
    if (!dir.empty() && isDir(dir + "/../share/marblechain/assets")) return dir + "/../share/marblechain/assets";
#ifdef MC_ASSETS_DIR
    if (isDir(MC_ASSETS_DIR)) return MC_ASSETS_DIR;
#endif
    if (!dir.empty()) return dir + "/assets";
    return "assets";
}

}  // namespace mc
