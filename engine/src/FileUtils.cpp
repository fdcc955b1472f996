#include "engine/FileUtils.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace engine {
namespace fs = std::filesystem;

FileUtils* FileUtils::getInstance()
{
    static FileUtils instance;
    return &instance;
}

FileUtils::FileUtils()
{
    const char* tmp = std::getenv("TMPDIR");
    setWritablePath(std::string(tmp && *tmp ? tmp : "/tmp") + "/cricket-data");
}

void FileUtils::setWritablePath(const std::string& path)
{
    writablePath_ = path;
    if (writablePath_.empty() || writablePath_.back() != '/')
        writablePath_ += '/';
    std::error_code ec;
    fs::create_directories(writablePath_, ec);
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths)
{
    searchPaths_.clear();
    for (const std::string& p : paths) addSearchPath(p);
}

void FileUtils::addSearchPath(const std::string& path)
{
    std::string p = path;
    if (!p.empty() && p.back() != '/')
        p += '/';
    searchPaths_.push_back(p);
}

bool FileUtils::isFileExist(const std::string& path) const
{
    if (path.empty())
        return false;
    std::error_code ec;
    if (!path.empty() && path[0] == '/')
        return fs::is_regular_file(path, ec);
    return !fullPathForFilename(path).empty();
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const
{
    if (filename.empty())
        return {};
    std::error_code ec;
    if (filename[0] == '/')
        return fs::is_regular_file(filename, ec) ? filename : std::string();
    for (const std::string& dir : searchPaths_)
    {
        std::string candidate = dir + filename;
        if (fs::is_regular_file(candidate, ec))
            return candidate;
    }
    return {};
}

bool FileUtils::getData(const std::string& path, std::vector<uint8_t>& out) const
{
    out.clear();
    std::string full = fullPathForFilename(path);
    if (full.empty())
        return false;
    std::ifstream in(full, std::ios::binary);
    if (!in)
        return false;
    in.seekg(0, std::ios::end);
    std::streamoff size = in.tellg();
    if (size < 0)
        return false;
    in.seekg(0, std::ios::beg);
    out.resize(static_cast<size_t>(size));
    if (size > 0 && !in.read(reinterpret_cast<char*>(out.data()), size))
    {
        out.clear();
        return false;
    }
    return true;
}

std::string FileUtils::getStringFromFile(const std::string& path) const
{
    std::vector<uint8_t> data;
    if (!getData(path, data))
        return {};
    return std::string(data.begin(), data.end());
}

bool FileUtils::getFileStamp(const std::string& path, FileStamp& out) const
{
    out = FileStamp();
    const std::string full = fullPathForFilename(path);
    struct stat st;
    if (full.empty() || ::stat(full.c_str(), &st) != 0)
        return false;
    out.identity = (static_cast<std::uint64_t>(st.st_dev) << 32) ^ st.st_ino;
    out.size = static_cast<std::uint64_t>(st.st_size);
    out.changedNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return true;
}
}  // namespace engine
