#pragma once
// Files: the writable folder, the asset search path, full paths and whole-file reads.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {
// What tells a file from the one read before under its name: its identity, size
// and the time of its last change. The caches of parsed files compare stamps
// instead of reading the file again.
struct FileStamp
{
    std::uint64_t identity = 0;
    std::uint64_t size = 0;
    std::int64_t changedNs = 0;
    bool operator==(const FileStamp& o) const
    {
        return identity == o.identity && size == o.size && changedNs == o.changedNs;
    }
    bool operator!=(const FileStamp& o) const { return !(*this == o); }
};

class FileUtils
{
public:
    static FileUtils* getInstance();

    // The app's writable folder; always ends with '/'. Created when set.
    std::string getWritablePath() const { return writablePath_; }
    void setWritablePath(const std::string& path);

    // Asset folders searched in order for a relative asset name.
    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }

    // Full path of an asset: an absolute path is kept; a relative one is looked
    // up in the search paths. Empty when no such file exists.
    std::string fullPathForFilename(const std::string& filename) const;
    bool isFileExist(const std::string& path) const;

    // Whole file as bytes / text. Relative names are resolved as assets.
    // Returns false (and leaves `out` empty) when the file cannot be read.
    bool getData(const std::string& path, std::vector<uint8_t>& out) const;
    std::string getStringFromFile(const std::string& path) const;
    // The stamp of a file (relative names resolved as assets); false when there
    // is no such file. `full`, when given, is set to the file's full path, as
    // fullPathForFilename gives it, from the same look-up.
    bool getFileStamp(const std::string& path, FileStamp& out, std::string* full = nullptr) const;

private:
    FileUtils();
    std::string writablePath_;
    std::vector<std::string> searchPaths_;
};
}  // namespace engine
