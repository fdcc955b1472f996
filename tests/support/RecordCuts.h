#pragma once
// The record tests' own file calls, in place of the system's: they keep the
// order of the calls the saves make, and can cut a run after any call (every
// later call fails, as after a power cut) or fail the calls on some files (a
// full disk, a read-only remount). stopTheGame() then drops what is not on the
// disk yet, as a game stopped there would.
#include <cerrno>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "core/RecordIO.h"

class TestFileCalls : public recordio::FileCalls
{
public:
    // Lets `cutAfter` calls through and fails every later one (-1: never).
    explicit TestFileCalls(int cutAfter = -1) : cutAfter_(cutAfter) {}

    // Every call on a file whose name holds `part` fails ("" for every file).
    void failFilesHolding(const std::string& part)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        failing_ = true;
        failPart_ = part;
    }

    // The disk works again.
    void failNothing()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        failing_ = false;
    }

    int open(const std::string& path, bool folder) override
    {
        if (refuse(path))
            return -1;
        const int fd = FileCalls::open(path, folder);
        if (fd >= 0)
        {
            std::lock_guard<std::mutex> lock(mutex_);
            names_[fd] = folder ? "folder" : nameOf(path);
            calls_.push_back((folder ? "open folder" : "open " + nameOf(path)));
        }
        return fd;
    }
    ssize_t write(int fd, const void* data, size_t size) override
    {
        if (refuse(fd, "write"))
            return -1;
        return FileCalls::write(fd, data, size);
    }
    int fsync(int fd) override { return refuse(fd, "fsync") ? -1 : FileCalls::fsync(fd); }
    int close(int fd) override
    {
        // The descriptor is closed whatever the test says, so none is left open.
        const bool refused = refuse(fd, "close");
        const int r = FileCalls::close(fd);
        std::lock_guard<std::mutex> lock(mutex_);
        names_.erase(fd);
        return refused ? -1 : r;
    }
    int rename(const std::string& from, const std::string& to) override
    {
        if (refuse(to))
            return -1;
        note("rename " + nameOf(from) + " " + nameOf(to));
        return FileCalls::rename(from, to);
    }
    int unlink(const std::string& path) override
    {
        if (refuse(path))
            return -1;
        note("unlink " + nameOf(path));
        return FileCalls::unlink(path);
    }

    // The calls made, each as "open NAME", "fsync NAME", "rename FROM TO", ...
    std::vector<std::string> calls() const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return calls_;
    }
    // Whether a call was refused by the cut.
    bool wasCut() const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return cut_;
    }

private:
    static std::string nameOf(const std::string& path)
    {
        return std::filesystem::path(path).filename().string();
    }
    void note(const std::string& call)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        calls_.push_back(call);
    }
    bool refuse(int fd, const char* what)
    {
        std::string name;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            auto it = names_.find(fd);
            name = it == names_.end() ? "?" : it->second;
        }
        if (refuse(name))
            return true;
        note(std::string(what) + " " + name);
        return false;
    }
    bool refuse(const std::string& path)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (cutAfter_ >= 0 && made_ >= cutAfter_)
        {
            cut_ = true;
            errno = EIO;
            return true;
        }
        if (failing_ && path.find(failPart_) != std::string::npos)
        {
            errno = ENOSPC;
            return true;
        }
        ++made_;
        return false;
    }

    mutable std::mutex mutex_;
    int cutAfter_;
    int made_ = 0;
    bool cut_ = false;
    bool failing_ = false;
    std::string failPart_;
    std::map<int, std::string> names_;
    std::vector<std::string> calls_;
};

// The game stopped at this point: every save tried once, then what is not on
// the disk is lost and the system's file calls are back for the next start.
inline void stopTheGame()
{
    recordio::waitUntilOnDisk();
    recordio::forgetUnsavedForTests();
    recordio::setFileCalls(nullptr);
}

// A copy of a data folder, to start each cut run from the same records.
inline void copyFolder(const std::filesystem::path& from, const std::filesystem::path& to)
{
    recordio::waitUntilOnDisk();
    std::filesystem::remove_all(to);
    std::filesystem::copy(from, to, std::filesystem::copy_options::recursive);
}
