#include "core/RecordIO.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <list>
#include <map>
#include <mutex>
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
using Bytes = std::vector<uint8_t>;
using Clock = std::chrono::steady_clock;

std::function<void(const std::string&)>& writeObserver()
{
    static std::function<void(const std::string&)> observer;
    return observer;
}

// Never destroyed: the saving thread may still write while the program's
// static objects are being destroyed at its end.
FileCalls& systemCalls()
{
    static FileCalls* system = new FileCalls();
    return *system;
}

std::atomic<FileCalls*>& fileCallsSlot()
{
    static std::atomic<FileCalls*> slot{&systemCalls()};
    return slot;
}

FileCalls& calls()
{
    return *fileCallsSlot().load();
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
bool readAll(int fd, size_t limit, Bytes& data)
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

bool writeAll(int fd, const Bytes& bytes)
{
    size_t done = 0;
    while (done < bytes.size())
    {
        ssize_t n = calls().write(fd, bytes.data() + done, bytes.size() - done);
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
    return calls().open(path, false);
}

std::string folderOf(const std::string& path)
{
    const std::string folder = std::filesystem::path(path).parent_path().string();
    return folder.empty() ? "." : folder;
}

// The writable folder may have been removed while the game runs: made again,
// so the saves of the session still reach the disk. False when it cannot be.
bool ensureFolder(const std::string& path)
{
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::error_code ec;
    if (folder.empty() || std::filesystem::is_directory(folder, ec))
        return true;
    if (std::filesystem::create_directories(folder, ec))
    {
        engine::log("record: the data folder %s was gone; made again", folder.string().c_str());
        return true;
    }
    engine::log("record: cannot make the data folder %s: %s", folder.string().c_str(),
                ec ? ec.message().c_str() : "not a folder");
    return false;
}

// Syncs a folder, so the renames made in it survive a power cut.
bool syncFolder(const std::string& folder)
{
    const int fd = calls().open(folder, true);
    if (fd < 0)
        return false;
    const bool ok = calls().fsync(fd) == 0;
    calls().close(fd);
    return ok;
}

// Writes the new bytes beside the record, syncs them and only then renames
// them over it (the folder's sync is the caller's). On failure the old record
// is untouched. `quiet` keeps the log to one line for a save tried again.
bool putInPlace(const std::string& path, const Bytes& bytes, bool quiet)
{
    ensureFolder(path);
    const std::string tmp = path + ".tmp";
    const int fd = createExclusively(tmp);
    if (fd < 0)
    {
        if (!quiet)
            engine::log("record: cannot write %s (%s)", tmp.c_str(), std::strerror(errno));
        return false;
    }
    bool ok = writeAll(fd, bytes) && calls().fsync(fd) == 0;
    const int writeErrno = errno;
    ok = calls().close(fd) == 0 && ok;
    if (!ok)
    {
        if (!quiet)
            engine::log("record: writing %s failed (%s)", tmp.c_str(), std::strerror(writeErrno));
        calls().unlink(tmp);
        return false;
    }
    if (calls().rename(tmp, path) != 0)
    {
        if (!quiet)
            engine::log("record: cannot rename %s to %s (%s)", tmp.c_str(), path.c_str(),
                        std::strerror(errno));
        calls().unlink(tmp);
        return false;
    }
    return true;
}

// ---- the pending saves of a step: magic, count, a check sum over what follows,
// then each record's file name and bytes.
constexpr uint32_t kPendingMagic = 0x53505243;  // "CRPS"
constexpr size_t kPendingHead = 12;
constexpr uint32_t kMaxPendingRecords = 64;
constexpr uint32_t kMaxPendingRecordBytes = 1u << 20;

uint32_t checkSum(const uint8_t* data, size_t n)
{
    uint32_t h = 2166136261u;  // FNV-1a
    for (size_t i = 0; i < n; ++i) h = (h ^ data[i]) * 16777619u;
    return h;
}

void putU32(Bytes& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

uint32_t getU32(const Bytes& in, size_t at)
{
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(in[at + i]) << (8 * i);
    return v;
}

// A record's own file name, as the game names them: no folder, no link out of
// the data folder, never the pending saves themselves.
bool plainRecordName(const std::string& name)
{
    if (name.empty() || name.size() > 128 || name[0] == '.' || name == PENDING_SAVES_NAME)
        return false;
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-' && c != '.')
            return false;
    return name.size() > 4 && name.compare(name.size() - 4, 4, ".bin") == 0;
}

Bytes encodePending(const std::map<std::string, Bytes>& files)
{
    Bytes out;
    putU32(out, kPendingMagic);
    putU32(out, static_cast<uint32_t>(files.size()));
    putU32(out, 0);
    for (const auto& [path, bytes] : files)
    {
        const std::string name = std::filesystem::path(path).filename().string();
        putU32(out, static_cast<uint32_t>(name.size()));
        out.insert(out.end(), name.begin(), name.end());
        putU32(out, static_cast<uint32_t>(bytes.size()));
        out.insert(out.end(), bytes.begin(), bytes.end());
    }
    const uint32_t sum = checkSum(out.data() + kPendingHead, out.size() - kPendingHead);
    for (int i = 0; i < 4; ++i) out[8 + i] = static_cast<uint8_t>(sum >> (8 * i));
    return out;
}

// Every field checked before use: the file is outside input like any record.
bool decodePending(const Bytes& in, const std::string& folder, std::map<std::string, Bytes>& out)
{
    if (in.size() < kPendingHead || getU32(in, 0) != kPendingMagic)
        return false;
    const uint32_t count = getU32(in, 4);
    if (count == 0 || count > kMaxPendingRecords ||
        getU32(in, 8) != checkSum(in.data() + kPendingHead, in.size() - kPendingHead))
        return false;
    size_t at = kPendingHead;
    for (uint32_t i = 0; i < count; ++i)
    {
        if (in.size() - at < 4)
            return false;
        const uint32_t nameSize = getU32(in, at);
        at += 4;
        if (nameSize > 128 || in.size() - at < nameSize + 4)
            return false;
        const std::string name(reinterpret_cast<const char*>(in.data() + at), nameSize);
        at += nameSize;
        const uint32_t size = getU32(in, at);
        at += 4;
        if (!plainRecordName(name) || size > kMaxPendingRecordBytes || in.size() - at < size)
            return false;
        out[folder + "/" + name] = Bytes(in.begin() + static_cast<std::ptrdiff_t>(at),
                                         in.begin() + static_cast<std::ptrdiff_t>(at + size));
        at += size;
    }
    return at == in.size() && out.size() == count;
}

std::string namesOf(const std::map<std::string, Bytes>& files)
{
    std::string names;
    for (const auto& entry : files)
    {
        if (!names.empty())
            names += ", ";
        names += std::filesystem::path(entry.first).filename().string();
    }
    return names;
}

// Puts one step's records in place: one record on its own, several (or what a
// start found in the pending saves) through the folder's pending saves, which
// stay until every one of them is in place.
bool land(const std::map<std::string, Bytes>& files, bool together, bool quiet)
{
    const std::string folder = folderOf(files.begin()->first);
    bool ok = true;
    if (files.size() == 1 && !together)
    {
        ok = putInPlace(files.begin()->first, files.begin()->second, quiet) && syncFolder(folder);
    }
    else
    {
        const std::string pending = folder + "/" + PENDING_SAVES_NAME;
        ok = putInPlace(pending, encodePending(files), quiet) && syncFolder(folder);
        for (const auto& [path, bytes] : files) ok = ok && putInPlace(path, bytes, quiet);
        ok = ok && syncFolder(folder);
        ok = ok && (calls().unlink(pending) == 0 || errno == ENOENT) && syncFolder(folder);
    }
    if (ok && writeObserver())
        for (const auto& entry : files) writeObserver()(entry.first);
    return ok;
}

// One step's records, to be put in place together.
struct Unit
{
    std::map<std::string, Bytes> files;
    bool together = false;  // put in place through the pending saves
    int failures = 0;
    uint64_t lastTry = 0;  // the attempt that last tried it; 0 for never
    Clock::time_point retryAt{};
};

bool overlaps(const Unit& a, const Unit& b)
{
    for (const auto& entry : a.files)
        if (b.files.count(entry.first))
            return true;
    return false;
}

// The saving thread: takes the steps in turn and puts each in place, away from
// the game's thread. Each path has at most one save waiting (the newest), and
// steps that share a path wait as one, so a step is never split by a newer save
// of one of its records. A step that fails waits and is tried again.
class Saver
{
public:
    void submit(std::map<std::string, Bytes> files, bool together)
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            for (const auto& entry : files) unsaved_[entry.first] = entry.second;
            Unit unit;
            unit.files = std::move(files);
            unit.together = together;
            merge(std::move(unit), true);
            if (!worker_.joinable())
                worker_ = std::thread([this] { run(); });
        }
        wake_.notify_all();
    }

    bool unsavedBytes(const std::string& path, Bytes& out)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = unsaved_.find(path);
        if (it == unsaved_.end())
            return false;
        out = it->second;
        return true;
    }

    void waitUntilSaved()
    {
        std::unique_lock<std::mutex> lock(mutex_);
        const uint64_t mark = tries_;
        ++waiters_;
        waitMark_ = std::max(waitMark_, mark);
        wake_.notify_all();
        done_.wait(lock, [&] {
            if (busy_)
                return false;
            for (const Unit& u : pending_)
                if (u.lastTry <= mark)
                    return false;
            return true;
        });
        --waiters_;
    }

    void forget()
    {
        // A step being written finishes first, so none comes back afterwards.
        std::unique_lock<std::mutex> lock(mutex_);
        done_.wait(lock, [&] { return !busy_; });
        pending_.clear();
        unsaved_.clear();
    }

private:
    // Joins `unit` with every waiting step that shares a path with it (and so
    // on), keeping the newer bytes of each path.
    void merge(Unit unit, bool unitIsNewer)
    {
        for (bool changed = true; changed;)
        {
            changed = false;
            for (auto it = pending_.begin(); it != pending_.end();)
            {
                if (!overlaps(*it, unit))
                {
                    ++it;
                    continue;
                }
                for (const auto& entry : it->files)
                {
                    if (unitIsNewer)
                        unit.files.emplace(entry.first, entry.second);
                    else
                        unit.files[entry.first] = entry.second;
                }
                unit.together = unit.together || it->together;
                unit.failures = std::max(unit.failures, it->failures);
                unit.lastTry = std::min(unit.lastTry, it->lastTry);
                unit.retryAt = std::min(unit.retryAt, it->retryAt);
                it = pending_.erase(it);
                changed = true;
            }
        }
        unit.together = unit.together || unit.files.size() > 1;
        pending_.push_back(std::move(unit));
    }

    void run()
    {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;)
        {
            const Clock::time_point now = Clock::now();
            auto pick = pending_.end();
            Clock::time_point next = Clock::time_point::max();
            for (auto it = pending_.begin(); it != pending_.end(); ++it)
            {
                if (it->retryAt <= now || (waiters_ > 0 && it->lastTry <= waitMark_))
                {
                    pick = it;
                    break;
                }
                next = std::min(next, it->retryAt);
            }
            if (pick == pending_.end())
            {
                if (pending_.empty())
                    wake_.wait(lock);
                else
                    wake_.wait_until(lock, next);
                continue;
            }
            Unit unit = std::move(*pick);
            pending_.erase(pick);
            busy_ = true;
            unit.lastTry = ++tries_;
            lock.unlock();
            const bool ok = land(unit.files, unit.together, unit.failures > 0);
            lock.lock();
            busy_ = false;
            if (ok)
            {
                for (const auto& [path, bytes] : unit.files)
                {
                    auto it = unsaved_.find(path);
                    if (it != unsaved_.end() && it->second == bytes)
                        unsaved_.erase(it);
                }
                if (unit.failures > 0)
                    engine::log("record: %s saved after %d failed tries",
                                namesOf(unit.files).c_str(), unit.failures);
            }
            else
            {
                if (unit.failures == 0)
                    engine::log("record: could not save %s; kept to be tried again",
                                namesOf(unit.files).c_str());
                ++unit.failures;
                const int shift = std::min(unit.failures - 1, 5);
                unit.retryAt = Clock::now() + std::chrono::milliseconds(250 << shift);
                merge(std::move(unit), false);
            }
            done_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::list<Unit> pending_;
    std::map<std::string, Bytes> unsaved_;  // the newest bytes of each path not yet in place
    bool busy_ = false;
    uint64_t tries_ = 0;
    uint64_t waitMark_ = 0;
    int waiters_ = 0;
    std::thread worker_;
};

// Made on the first save and kept to the end (a save from anywhere, even late in
// the game's shutdown, finds it); the game's normal end waits for its saves.
Saver& saver()
{
    static Saver* made = [] {
        auto* s = new Saver();
        std::atexit([] { saver().waitUntilSaved(); });
        return s;
    }();
    return *made;
}

// The records saved while a group is open on this thread.
struct OpenGroup
{
    int depth = 0;
    std::map<std::string, Bytes> files;
};
thread_local OpenGroup openGroup;

// The bytes of each record's last save.
std::mutex& lastSavesMutex()
{
    static std::mutex m;
    return m;
}

std::map<std::string, Bytes>& lastSaves()
{
    static std::map<std::string, Bytes> saves;
    return saves;
}

// True when the last save of `path` was of these same bytes and they are
// still waiting, or the file there still holds them (a record rewritten, moved
// aside, removed or replaced by anything else since is written again). Within
// a step a record still waiting is never left out: the step waits with it.
bool stillSaved(const std::string& path, const Bytes& bytes, bool inStep = false)
{
    Bytes waiting;
    if (saver().unsavedBytes(path, waiting))
        return !inStep && waiting == bytes;
    {
        std::lock_guard<std::mutex> lock(lastSavesMutex());
        auto it = lastSaves().find(path);
        if (it == lastSaves().end() || it->second != bytes)
            return false;
    }
    const int fd = openRegularForReading(path);
    if (fd < 0)
        return false;
    Bytes onDisk;
    const bool read = readAll(fd, bytes.size(), onDisk);
    ::close(fd);
    return read && onDisk == bytes;
}

void noteSaved(const std::map<std::string, Bytes>& files)
{
    std::lock_guard<std::mutex> lock(lastSavesMutex());
    for (const auto& entry : files) lastSaves()[entry.first] = entry.second;
}
}  // namespace

int FileCalls::open(const std::string& path, bool folder)
{
    if (folder)
        return ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
}

ssize_t FileCalls::write(int fd, const void* data, size_t size)
{
    return ::write(fd, data, size);
}

int FileCalls::fsync(int fd)
{
    return ::fsync(fd);
}

int FileCalls::close(int fd)
{
    return ::close(fd);
}

int FileCalls::rename(const std::string& from, const std::string& to)
{
    return std::rename(from.c_str(), to.c_str());
}

int FileCalls::unlink(const std::string& path)
{
    return ::unlink(path.c_str());
}

void setFileCalls(FileCalls* fileCalls)
{
    fileCallsSlot().store(fileCalls ? fileCalls : &systemCalls());
}

void keepAside(const std::string& path)
{
    Bytes data;
    int in = openRegularForReading(path);
    bool ok = in >= 0 && readAll(in, SIZE_MAX - 1, data);
    if (in >= 0)
        ::close(in);
    int out = ok ? createExclusively(path + ".bad") : -1;
    ok = out >= 0 && writeAll(out, data);
    if (out >= 0)
        ok = calls().close(out) == 0 && ok;
    if (!ok)
        engine::log("record: could not keep a copy of %s: %s", path.c_str(), std::strerror(errno));
}

ReadResult readFile(const std::string& path, size_t expected, std::vector<uint8_t>& out)
{
    out.clear();
    // A record saved and not yet on the disk reads as saved.
    if (openGroup.depth > 0)
    {
        auto it = openGroup.files.find(path);
        if (it != openGroup.files.end() && it->second.size() == expected)
        {
            out = it->second;
            return ReadResult::Ok;
        }
    }
    Bytes waiting;
    if (saver().unsavedBytes(path, waiting) && waiting.size() == expected)
    {
        out = std::move(waiting);
        return ReadResult::Ok;
    }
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
    Bytes data;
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

bool writeFileAtomic(const std::string& path, const std::vector<uint8_t>& bytes)
{
    if (openGroup.depth > 0)
    {
        auto it = openGroup.files.find(path);
        if (it != openGroup.files.end())
            it->second = bytes;
        else if (!stillSaved(path, bytes, true))
            openGroup.files.emplace(path, bytes);
        return ensureFolder(path);
    }
    // The same bytes as the last save, waiting or still in the file (the
    // figures of a side that did not change since): nothing to write. Each
    // save makes a new file, which is what costs on a busy disk.
    if (stillSaved(path, bytes))
        return true;
    if (!ensureFolder(path))
        return false;
    std::map<std::string, Bytes> one{{path, bytes}};
    noteSaved(one);
    saver().submit(std::move(one), false);
    return true;
}

SaveGroup::SaveGroup()
{
    ++openGroup.depth;
}

SaveGroup::~SaveGroup()
{
    if (--openGroup.depth > 0 || openGroup.files.empty())
        return;
    std::map<std::string, Bytes> files;
    files.swap(openGroup.files);
    noteSaved(files);
    saver().submit(std::move(files), false);
}

void completePendingSaves(const std::string& folder)
{
    const std::string dir = folder.size() > 1 && folder.back() == '/'
                                ? folder.substr(0, folder.size() - 1)
                                : (folder.empty() ? "." : folder);
    const std::string path = dir + "/" + PENDING_SAVES_NAME;
    // A step still being written by this process finishes (and removes its
    // pending saves) first: only a step of an earlier run is completed here.
    saver().waitUntilSaved();
    std::error_code ec;
    std::filesystem::remove(path + ".tmp", ec);  // pending saves never finished: nothing began
    const int fd = openRegularForReading(path);
    if (fd < 0)
    {
        if (errno != ENOENT)
        {
            engine::log("record: %s cannot be read; kept aside as %s.bad", path.c_str(),
                        path.c_str());
            moveAside(path);
        }
        return;
    }
    Bytes data;
    const size_t limit = kPendingHead + kMaxPendingRecords * (kMaxPendingRecordBytes + 136);
    const bool read = readAll(fd, limit, data);
    ::close(fd);
    std::map<std::string, Bytes> files;
    if (!read || data.size() > limit || !decodePending(data, dir, files))
    {
        engine::log("record: %s is damaged; kept aside as %s.bad", path.c_str(), path.c_str());
        moveAside(path);
        return;
    }
    engine::log(
        "record: putting in place %s, saved together by a step the last run did not "
        "finish",
        namesOf(files).c_str());
    noteSaved(files);
    saver().submit(std::move(files), true);
    saver().waitUntilSaved();
}

void waitUntilOnDisk()
{
    saver().waitUntilSaved();
}

void forgetUnsavedForTests()
{
    saver().forget();
}

void setWriteObserver(std::function<void(const std::string& path)> observer)
{
    writeObserver() = std::move(observer);
}
}  // namespace recordio
