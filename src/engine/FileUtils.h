#pragma once
// Read-only access to the packaged resources through an ordered search path.
#include <string>
#include <vector>

namespace mc {

class FileUtils {
public:
    static FileUtils& instance();

    // Folders searched in order; the first that has a name wins.
    void setSearchPaths(const std::vector<std::string>& dirs) { searchPaths_ = dirs; }
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }
    void addSearchPathFront(const std::string& dir);
    void addSearchPath(const std::string& dir);

    // The full path of a bare resource name, or "" when no folder has it. Absolute names and
    // names with a ".." component resolve to nothing, so data cannot reach outside the folders.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const { return !fullPathForFilename(name).empty(); }
    // Whole-file read; false (and out emptied) when the name does not resolve or cannot be read.
    bool getFileData(const std::string& name, std::string& out) const;
    // The first maxBytes of the file (all of it when it is shorter) and the full path it was read
    // from, so that the rest can be read later with readPath. False as for getFileData.
    bool getFileHead(const std::string& name, size_t maxBytes, std::string& out, std::string& fullPath) const;
    // Whole-file read of a full path that fullPathForFilename gave; false (and out emptied) when
    // it cannot be read.
    static bool readPath(const std::string& fullPath, std::string& out);

    // The installed assets folder: MC_ASSETS_DIR from the build, else "assets" beside the program.
    static std::string defaultAssetsDir();

private:
    std::vector<std::string> searchPaths_;
};

}  // namespace mc
