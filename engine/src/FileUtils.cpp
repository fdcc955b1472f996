#include "engine/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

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

namespace {
// What one place of an asset search gave: the file, no file there (the search
// goes on), or a file there that could not be had (the search ends).
enum class Read { Done, Absent, Failed };

// Tries `place` on each file name the asset search looks at, in its order (an
// absolute path alone, else each search path and the name), until one is
// there: true when that place gave the file. The look-up, the stamp and the
// reads all search through this, so they find the same file.
template <class Place>
bool inSearchOrder(const std::vector<std::string>& searchPaths, const std::string& path,
                   Place place)
{
    if (path.empty())
        return false;
    if (path[0] == '/')
        return place(path) == Read::Done;
    for (const std::string& dir : searchPaths)
    {
        const Read r = place(dir + path);
        if (r != Read::Absent)
            return r == Read::Done;
    }
    return false;
}
}  // namespace

std::string FileUtils::fullPathForFilename(const std::string& filename) const
{
    std::string found;
    inSearchOrder(searchPaths_, filename, [&found](const std::string& candidate) {
        std::error_code ec;
        if (!fs::is_regular_file(candidate, ec))
            return Read::Absent;
        found = candidate;
        return Read::Done;
    });
    return found;
}

namespace {

// The whole of the file at `full` into `out` (bytes or text): one open, one
// size query and the reads, no stream and no seeks (a screen's start reads
// hundreds of files). Absent when there is no file there (nothing, or not a
// regular file), so an asset search goes on to the next folder.
template <class Buffer>
Read readWhole(const std::string& full, Buffer& out)
{
    const int fd = ::open(full.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT || errno == ENOTDIR ? Read::Absent : Read::Failed;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0)
    {
        ::close(fd);
        return Read::Absent;
    }
    const std::size_t size = static_cast<std::size_t>(st.st_size);
    out.resize(size);
    std::size_t done = 0;
    while (done < size)
    {
        const ssize_t n = ::read(fd, &out[done], size - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (done != size)
    {
        out.clear();
        return Read::Failed;
    }
    return Read::Done;
}

// The file fullPathForFilename would find, read whole: each place is opened
// straight away instead of being looked up first and opened after.
template <class Buffer>
bool readAsset(const std::vector<std::string>& searchPaths, const std::string& path, Buffer& out)
{
    return inSearchOrder(searchPaths, path, [&out](const std::string& candidate) {
        return readWhole(candidate, out);
    });
}
}  // namespace

bool FileUtils::getData(const std::string& path, std::vector<uint8_t>& out) const
{
    out.clear();
    if (!readAsset(searchPaths_, path, out))
    {
        out.clear();
        return false;
    }
    return true;
}

std::string FileUtils::getStringFromFile(const std::string& path) const
{
    std::string text;
    if (!readAsset(searchPaths_, path, text))
        return {};
    return text;
}

bool FileUtils::getFileStamp(const std::string& path, FileStamp& out, std::string* full) const
{
    out = FileStamp();
    // The file fullPathForFilename finds, with one stat a place looked at (the
    // caches of parsed files ask for stamps all the time).
    return inSearchOrder(searchPaths_, path, [&out, full](const std::string& candidate) {
        struct stat st;
        if (::stat(candidate.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
            return Read::Absent;
        out.identity = (static_cast<std::uint64_t>(st.st_dev) << 32) ^ st.st_ino;
        out.size = static_cast<std::uint64_t>(st.st_size);
        out.changedNs =
            static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
        if (full)
            *full = candidate;
        return Read::Done;
    });
}
}  // namespace engine
