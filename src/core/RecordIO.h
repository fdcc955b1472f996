#pragma once
// Byte-level helpers for the saved records: every record is encoded and decoded
// field by field at fixed offsets (little-endian), never by copying structs, and
// files are written to a temporary name, synced and renamed over the old one
// so a crash mid-write never leaves a torn record.
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace recordio {
// Writes fields into a zero-filled image of a fixed size.
class Writer
{
public:
    explicit Writer(size_t size) : bytes_(size, 0) {}

    void i32(size_t offset, int32_t v) { put(offset, static_cast<uint32_t>(v), 4); }
    void i16(size_t offset, int16_t v) { put(offset, static_cast<uint16_t>(v), 2); }
    void f32(size_t offset, float v)
    {
        uint32_t bits;
        std::memcpy(&bits, &v, 4);
        put(offset, bits, 4);
    }
    void boolean(size_t offset, bool v) { put(offset, v ? 1u : 0u, 1); }
    void u8(size_t offset, uint8_t v) { put(offset, v, 1); }
    // Fixed-size text: copied up to width - 1 bytes, the rest zero, so the
    // stored text always ends with a terminator.
    void text(size_t offset, size_t width, const std::string& s);
    void raw(size_t offset, const uint8_t* data, size_t n);

    const std::vector<uint8_t>& bytes() const { return bytes_; }
    size_t size() const { return bytes_.size(); }

private:
    void put(size_t offset, uint32_t v, size_t width);
    std::vector<uint8_t> bytes_;
};

// Reads fields from an image; reads past the end give zero.
class Reader
{
public:
    Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    explicit Reader(const std::vector<uint8_t>& v) : data_(v.data()), size_(v.size()) {}

    int32_t i32(size_t offset) const { return static_cast<int32_t>(get(offset, 4)); }
    int16_t i16(size_t offset) const { return static_cast<int16_t>(get(offset, 2)); }
    float f32(size_t offset) const
    {
        uint32_t bits = get(offset, 4);
        float v;
        std::memcpy(&v, &bits, 4);
        return v;
    }
    // A stored bool byte other than 0 reads as true.
    bool boolean(size_t offset) const { return get(offset, 1) != 0; }
    uint8_t u8(size_t offset) const { return static_cast<uint8_t>(get(offset, 1)); }
    // Fixed-size text up to the first zero byte, never past `width`.
    std::string text(size_t offset, size_t width) const;

private:
    uint32_t get(size_t offset, size_t width) const;
    const uint8_t* data_;
    size_t size_;
};

enum class ReadResult {
    Ok,          // the file holds exactly `expected` bytes
    Missing,     // no such file
    WrongSize,   // present but of another size: moved aside as NAME.bad
    Unreadable,  // present but no readable regular file (no permission, a
                 // folder, a named pipe or a symbolic link in its place, an
                 // I/O error): moved aside as NAME.bad
};

// Keeps a copy of a damaged record beside it as path + ".bad" (replacing an
// older one, never writing through a link there), for inspection, before a
// fresh record replaces it.
void keepAside(const std::string& path);

// Reads a whole record file of `expected` bytes from `path`. The file is opened
// without blocking and without following a link, and only a regular file is
// read. A file of another size, or anything that is not a readable regular
// file, is logged and renamed to path + ".bad" (replacing an older .bad), so it
// is kept for inspection and never silently overwritten.
ReadResult readFile(const std::string& path, size_t expected, std::vector<uint8_t>& out);

// Saves `bytes` as the record at `path`. The frame never waits for the disk:
// the record is handed to the saving thread, which writes it to path + ".tmp",
// syncs that file, renames it over `path` and then syncs the folder, so a power
// cut leaves either the old record or the new one, never a short or empty one.
// Until then every read of `path` gets these bytes (the game's own records stay
// current). Only the latest bytes of each path wait: a newer save replaces them.
// A stale .tmp (whatever it is: a file, a link, a pipe) is removed and the new
// one created exclusively, never through a link; the folder is made again when
// it is gone. Returns false (and logs) when the folder cannot be made; a save
// that fails on the disk is logged and kept to be tried again.
bool writeFileAtomic(const std::string& path, const std::vector<uint8_t>& bytes);

// While one is open on a thread, the records that thread saves are put in
// place together, as one step: all of them or none of them (a match's booking
// with its coins, a purchase with its price). They first go whole into a
// record of their own, PENDING_SAVES_NAME in the same folder, so a game stopped
// part way puts the rest in place at its next start (completePendingSaves).
// Groups nest: the outermost one hands the records over when it closes.
class SaveGroup
{
public:
    SaveGroup();
    ~SaveGroup();
    SaveGroup(const SaveGroup&) = delete;
    SaveGroup& operator=(const SaveGroup&) = delete;
};
constexpr const char* PENDING_SAVES_NAME = "pending_saves.bin";

// At start-up, before any record is read: the records of a step that a stop
// interrupted (left whole in the folder's pending saves) are put in place, once,
// and the pending saves removed. A damaged one is logged and kept aside.
void completePendingSaves(const std::string& folder);

// Waits until every record saved so far is on the disk, or has been tried and
// failed since this call (the game's end waits too, never for ever).
void waitUntilOnDisk();

// The file calls a save makes, in the order it makes them. Tests put their own
// in their place to watch the order, make a call fail, or cut a run after any
// call as a power cut would.
class FileCalls
{
public:
    virtual ~FileCalls() = default;
    // `path` names a file to create (write only) or, with `folder`, a folder to sync.
    virtual int open(const std::string& path, bool folder);
    virtual ssize_t write(int fd, const void* data, size_t size);
    virtual int fsync(int fd);
    virtual int close(int fd);
    virtual int rename(const std::string& from, const std::string& to);
    virtual int unlink(const std::string& path);
};
// nullptr puts the system's calls back.
void setFileCalls(FileCalls* calls);

// Tests: drops every save not yet on the disk, as a game stopped at this point
// would (call waitUntilOnDisk first, so none is being written).
void forgetUnsavedForTests();

// Called with the path after every record put in place on the disk (none by
// default), on the saving thread.
void setWriteObserver(std::function<void(const std::string& path)> observer);
}  // namespace recordio
