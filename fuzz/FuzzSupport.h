#pragma once
// What the fuzz targets share: a reader that takes typed values off the input,
// and the game's surroundings for one input (an empty writable folder of this
// process, the built assets on the search path, a quiet log, fresh singletons).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzz {
// Takes values off the front of the input; once it runs out every value is zero
// (or empty), so any input drives a whole run.
class Bytes
{
public:
    Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    bool empty() const { return at_ >= size_; }
    size_t remaining() const { return empty() ? 0 : size_ - at_; }
    uint8_t u8();
    bool flag() { return (u8() & 1) != 0; }
    int32_t i32();
    // A value in lo..hi (both included), from one byte.
    int pick(int lo, int hi);
    // Text of up to maxLen bytes: a length byte, then that many bytes.
    std::string text(size_t maxLen = 255);
    // Exactly n bytes (fewer when the input ends).
    std::vector<uint8_t> take(size_t n);
    // Everything left.
    std::vector<uint8_t> rest();
    std::string restText();

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

// The writable folder of this process (made on first use, removed at exit).
// It is also the first asset search path, so a target can put a file where the
// game looks for an asset.
const std::string& writableFolder();

// Starts one input: empties the writable folder, keeps the log off stderr and
// clears it, forgets queued engine-thread calls and the Java-call and audio
// records, empties the sprite, texture and armature caches and, unless
// `freshStateManager` is false, gives a fresh state manager and sound manager,
// as a new run of the app would have. Targets whose input is no profile record
// keep the state manager (building one reads the player data each time).
void beginInput(bool freshStateManager = true);

// Writes bytes to a file (folders made as needed). False when it cannot.
bool writeFile(const std::string& path, const void* data, size_t size);
inline bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    return writeFile(path, bytes.data(), bytes.size());
}
}  // namespace fuzz
