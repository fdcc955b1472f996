#pragma once
// Byte-level helpers for the saved records: every record is encoded and decoded
// field by field at fixed offsets (little-endian), never by copying structs, and
// files are written to a temporary name and renamed over the old one so a crash
// mid-write never leaves a torn record.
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

// Writes `bytes` to path + ".tmp" and renames it over `path`. A stale .tmp
// (whatever it is: a file, a link, a pipe) is removed and the new one created
// exclusively, never through a link; the folder is made again when it is gone.
// Returns false (and logs) when any step fails; the old file is then intact.
// The record is in place when this returns (a game stopped then keeps it); the
// file and its folder are synced to the disk by a thread of their own, so the
// caller never waits for the disk.
bool writeFileAtomic(const std::string& path, const std::vector<uint8_t>& bytes);

// Waits until every record written so far is synced to the disk (the game's
// end waits too).
void waitUntilOnDisk();

// Called with the path after every record written (none by default). Tests
// look at the folder there: each call is a point where a stopped game would
// leave exactly what the folder holds.
void setWriteObserver(std::function<void(const std::string& path)> observer);
}  // namespace recordio
