#include "core/RecordIO.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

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
// Moves a record file that cannot be used out of the way, so the default that
// replaces it never overwrites what it held.
void moveAside(const std::string& path)
{
    std::error_code ec;
    std::filesystem::remove_all(path + ".bad", ec);
    std::filesystem::rename(path, path + ".bad", ec);
    if (ec)
        engine::log("record: could not move %s aside: %s", path.c_str(), ec.message().c_str());
}
}  // namespace

void keepAside(const std::string& path)
{
    std::error_code ec;
    std::filesystem::copy_file(path, path + ".bad",
                               std::filesystem::copy_options::overwrite_existing, ec);
    if (ec)
        engine::log("record: could not keep a copy of %s: %s", path.c_str(), ec.message().c_str());
}

ReadResult readFile(const std::string& path, size_t expected, std::vector<uint8_t>& out)
{
    out.clear();
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
    {
        if (errno == ENOENT)
            return ReadResult::Missing;
        engine::log("record: %s cannot be read (%s); kept aside as %s.bad", path.c_str(),
                    std::strerror(errno), path.c_str());
        moveAside(path);
        return ReadResult::Unreadable;
    }
    std::vector<uint8_t> data;
    uint8_t buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
    {
        data.insert(data.end(), buffer, buffer + n);
        if (data.size() > expected)
            break;  // no need to read a huge file to know it is wrong
    }
    const int readErrno = std::ferror(f) ? errno : 0;
    std::fclose(f);
    if (readErrno != 0)
    {
        // A folder in the record's place, or an I/O error part way.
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
    std::string tmp = path + ".tmp";
    FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f)
    {
        engine::log("record: cannot write %s", tmp.c_str());
        return false;
    }
    bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    ok = std::fflush(f) == 0 && ok;
    if (ok)
        ::fsync(fileno(f));
    ok = std::fclose(f) == 0 && ok;
    if (!ok)
    {
        engine::log("record: writing %s failed", tmp.c_str());
        std::remove(tmp.c_str());
        return false;
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0)
    {
        engine::log("record: cannot rename %s to %s", tmp.c_str(), path.c_str());
        std::remove(tmp.c_str());
        return false;
    }
    // The rename lives in the folder: sync it too, so a power cut after the
    // save keeps the new record.
    std::string folder = std::filesystem::path(path).parent_path().string();
    int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0)
    {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}
}  // namespace recordio
