#include "core/RecordIO.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "engine/Log.h"

namespace recordio {
void Writer::put(size_t offset, uint32_t v, size_t width)
{
    if (offset + width > bytes_.size())
    {
        engine::log("record: write of %zu bytes at %zu past a %zu-byte image", width, offset,
                    bytes_.size());
        return;
    }
    for (size_t i = 0; i < width; ++i)
        bytes_[offset + i] = static_cast<uint8_t>((v >> (8 * i)) & 0xFF);
}

void Writer::text(size_t offset, size_t width, const std::string& s)
{
    if (width == 0 || offset + width > bytes_.size())
        return;
    size_t n = s.size() < width - 1 ? s.size() : width - 1;
    std::memset(&bytes_[offset], 0, width);
    std::memcpy(&bytes_[offset], s.data(), n);
}

void Writer::raw(size_t offset, const uint8_t* data, size_t n)
{
    if (offset + n > bytes_.size())
        return;
    std::memcpy(&bytes_[offset], data, n);
}

uint32_t Reader::get(size_t offset, size_t width) const
{
    if (offset + width > size_)
        return 0;
    uint32_t v = 0;
    for (size_t i = 0; i < width; ++i) v |= static_cast<uint32_t>(data_[offset + i]) << (8 * i);
    return v;
}

std::string Reader::text(size_t offset, size_t width) const
{
    if (offset >= size_)
        return {};
    if (offset + width > size_)
        width = size_ - offset;
    size_t n = 0;
    while (n < width && data_[offset + n] != 0) ++n;
    return std::string(reinterpret_cast<const char*>(data_ + offset), n);
}

namespace {
std::function<void(const std::string&)>& writeObserver()
{
    static std::function<void(const std::string&)> observer;
    return observer;
}

// Waits on the disk away from the game's thread. A record is written and renamed
// into place at once, so a game stopped right after a save finds it (the system
// holds it); this thread then syncs each new file and its folder, so a power cut
// keeps it too, without a frame ever waiting for the disk.
class DiskSyncer
{
public:
    // Takes `fd` (a descriptor of the new file) to sync and close, then the folder.
    void add(int fd, std::string folder)
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            files_.push_back(fd);
            folders_.insert(std::move(folder));
            ++pending_;
            if (!worker_.joinable())
                worker_ = std::thread([this] { run(); });
        }
        wake_.notify_all();
    }

    void waitUntilSynced()
    {
        std::unique_lock<std::mutex> lock(mutex_);
        synced_.wait(lock, [this] { return pending_ == 0; });
    }

private:
    void run()
    {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;)
        {
            wake_.wait(lock, [this] { return !files_.empty(); });
            std::vector<int> files;
            files.swap(files_);
            std::set<std::string> folders;
            folders.swap(folders_);
            lock.unlock();
            for (int fd : files)
            {
                ::fsync(fd);
                ::close(fd);
            }
            // A rename lives in its folder: one sync of each folder covers all.
            for (const std::string& folder : folders)
            {
                int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
                if (dir >= 0)
                {
                    ::fsync(dir);
                    ::close(dir);
                }
            }
            lock.lock();
            pending_ -= files.size();
            if (pending_ == 0)
                synced_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable synced_;
    std::vector<int> files_;
    std::set<std::string> folders_;
    std::size_t pending_ = 0;
    std::thread worker_;
};

// Made on the first save and kept to the end (a save from anywhere, even late in
// the game's shutdown, finds it); the game's normal end waits for its syncs.
DiskSyncer& diskSyncer()
{
    static DiskSyncer* syncer = [] {
        auto* made = new DiskSyncer();
        std::atexit([] { diskSyncer().waitUntilSynced(); });
        return made;
    }();
    return *syncer;
}

// Moves a record file that cannot be used out of the way, so the default that
// replaces it never overwrites what it held. A link or a pipe is moved as it
// is: the rename never follows it.
void moveAside(const std::string& path)
{
    std::error_code ec;
    std::filesystem::remove_all(path + ".bad", ec);
    std::filesystem::rename(path, path + ".bad", ec);
    if (ec)
        engine::log("record: could not move %s aside: %s", path.c_str(), ec.message().c_str());
}

// Opens a record for reading without blocking and without following a link:
// a named pipe in a record's place must not stop the game, and anything that
// is not a plain file is no record. -1 with errno set when it cannot be used
// (EINVAL for something that is not a regular file).
int openRegularForReading(const std::string& path)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
    {
        if (errno == ELOOP)
            errno = EINVAL;  // a symbolic link in the record's place
        return -1;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
    {
        ::close(fd);
        errno = EINVAL;
        return -1;
    }
    return fd;
}

// Reads at most `limit` bytes (one more tells that the file is too long).
bool readAll(int fd, size_t limit, std::vector<uint8_t>& data)
{
    uint8_t buffer[4096];
    while (data.size() <= limit)
    {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            break;
        data.insert(data.end(), buffer, buffer + n);
    }
    return true;
}

bool writeAll(int fd, const std::vector<uint8_t>& bytes)
{
    size_t done = 0;
    while (done < bytes.size())
    {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// Creates `path` afresh for writing: whatever stands there (a stale file, a
// symbolic link, a pipe) is removed first, and the new file is created
// exclusively, so a link put there meanwhile is refused, never followed.
int createExclusively(const std::string& path)
{
    std::error_code ec;
    std::filesystem::remove_all(path, ec);  // a link itself, never its target
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
}

// The writable folder may have been removed while the game runs: made again,
// so the saves of the session still reach the disk.
void ensureFolder(const std::string& path)
{
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::error_code ec;
    if (folder.empty() || std::filesystem::is_directory(folder, ec))
        return;
    if (std::filesystem::create_directories(folder, ec))
        engine::log("record: the data folder %s was gone; made again", folder.string().c_str());
    else if (ec)
        engine::log("record: cannot make the data folder %s: %s", folder.string().c_str(),
                    ec.message().c_str());
}
}  // namespace

void keepAside(const std::string& path)
{
    std::vector<uint8_t> data;
    int in = openRegularForReading(path);
    bool ok = in >= 0 && readAll(in, SIZE_MAX - 1, data);
    if (in >= 0)
        ::close(in);
    int out = ok ? createExclusively(path + ".bad") : -1;
    ok = out >= 0 && writeAll(out, data);
    if (out >= 0)
        ok = ::close(out) == 0 && ok;
    if (!ok)
        engine::log("record: could not keep a copy of %s: %s", path.c_str(), std::strerror(errno));
}

ReadResult readFile(const std::string& path, size_t expected, std::vector<uint8_t>& out)
{
    out.clear();
    int fd = openRegularForReading(path);
    if (fd < 0)
    {
        if (errno == ENOENT)
            return ReadResult::Missing;
        engine::log("record: %s cannot be read (%s); kept aside as %s.bad", path.c_str(),
                    errno == EINVAL ? "not a regular file" : std::strerror(errno), path.c_str());
        moveAside(path);
        return ReadResult::Unreadable;
    }
    std::vector<uint8_t> data;
    const bool readOk = readAll(fd, expected, data);
    const int readErrno = readOk ? 0 : errno;
    ::close(fd);
    if (!readOk)
    {
        // An I/O error part way.
        engine::log("record: %s cannot be read (%s); kept aside as %s.bad", path.c_str(),
                    std::strerror(readErrno), path.c_str());
        moveAside(path);
        return ReadResult::Unreadable;
    }
    if (data.size() != expected)
    {
        engine::log("record: %s has %s%zu bytes, expected %zu; kept aside as %s.bad", path.c_str(),
                    data.size() > expected ? "more than " : "", data.size(), expected,
                    path.c_str());
        moveAside(path);
        return ReadResult::WrongSize;
    }
    out = std::move(data);
    return ReadResult::Ok;
}

namespace {
// The bytes of each record's last save.
std::mutex& lastSavesMutex()
{
    static std::mutex m;
    return m;
}

std::map<std::string, std::vector<uint8_t>>& lastSaves()
{
    static std::map<std::string, std::vector<uint8_t>> saves;
    return saves;
}

// True when the last save of `path` was of these same bytes and the file there
// still holds them (a record rewritten, moved aside, removed or replaced by
// anything else since is written again).
bool stillSaved(const std::string& path, const std::vector<uint8_t>& bytes)
{
    {
        std::lock_guard<std::mutex> lock(lastSavesMutex());
        auto it = lastSaves().find(path);
        if (it == lastSaves().end() || it->second != bytes)
            return false;
    }
    const int fd = openRegularForReading(path);
    if (fd < 0)
        return false;
    std::vector<uint8_t> onDisk;
    const bool read = readAll(fd, bytes.size(), onDisk);
    ::close(fd);
    return read && onDisk == bytes;
}

void noteSaved(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::lock_guard<std::mutex> lock(lastSavesMutex());
    lastSaves()[path] = bytes;
}
}  // namespace

bool writeFileAtomic(const std::string& path, const std::vector<uint8_t>& bytes)
{
    // The same bytes as the last save, still in the file (the figures of a side
    // that did not change since): nothing to write. Each save makes a new file,
    // which is what costs on a busy disk.
    if (stillSaved(path, bytes))
    {
        if (writeObserver())
            writeObserver()(path);
        return true;
    }
    ensureFolder(path);
    std::string tmp = path + ".tmp";
    int fd = createExclusively(tmp);
    if (fd < 0)
    {
        engine::log("record: cannot write %s (%s)", tmp.c_str(), std::strerror(errno));
        return false;
    }
    bool ok = writeAll(fd, bytes);
    // A second descriptor of the new file for the syncer, which syncs it after
    // the rename (the file is the same whatever its name by then).
    const int syncFd = ok ? ::fcntl(fd, F_DUPFD_CLOEXEC, 0) : -1;
    ok = ::close(fd) == 0 && ok;
    if (!ok)
    {
        engine::log("record: writing %s failed", tmp.c_str());
        if (syncFd >= 0)
            ::close(syncFd);
        ::unlink(tmp.c_str());
        return false;
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0)
    {
        engine::log("record: cannot rename %s to %s", tmp.c_str(), path.c_str());
        if (syncFd >= 0)
            ::close(syncFd);
        ::unlink(tmp.c_str());
        return false;
    }
    noteSaved(path, bytes);
    const std::string folder = std::filesystem::path(path).parent_path().string();
    if (syncFd >= 0)
        diskSyncer().add(syncFd, folder.empty() ? "." : folder);
    if (writeObserver())
        writeObserver()(path);
    return true;
}

void waitUntilOnDisk()
{
    diskSyncer().waitUntilSynced();
}

void setWriteObserver(std::function<void(const std::string& path)> observer)
{
    writeObserver() = std::move(observer);
}
}  // namespace recordio
