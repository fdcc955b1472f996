/*
 * Keeps the list of fuzz targets, cuts an input into typed values and resets the game between
 * inputs. Targets register during static initialisation, so the list lives inside a function. The
 * reader moves one offset forward over bytes it does not own. The reset configures the engine once
 * per process, then lets pending saves finish, empties the folder and clears the engine's shared
 * objects, in that order.
 */
#include "FuzzSupport.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "FuzzTarget.h"
#include "core/CricketAudio.h"
#include "core/MainstateManager.h"
#include "core/RecordIO.h"
#include "engine/Armature.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/JavaCall.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/Scheduler.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

#ifndef CRICKET_FUZZ_ASSETS
#define CRICKET_FUZZ_ASSETS ""
#endif

namespace fuzz {
namespace {
// Built on the first call, so a registration from another source file's static initialiser finds a
// ready vector, whatever the initialisation order.
std::vector<Target>& registry()
{
    static std::vector<Target> all;
    return all;
}

void removeFolder()
{
    // With the error code a failed removal does not throw, which inside an exit handler would
    // terminate the process.
    std::error_code ec;
    std::filesystem::remove_all(writableFolder(), ec);
}
}  // namespace

const std::vector<Target>& targets()
{
    return registry();
}

bool registerTarget(const char* name, Entry entry)
{
    registry().push_back({name, entry});
    // The result gives the macro's static bool an initialiser, which is what makes the
    // registration run.
    return true;
}

// ---- Bytes -----------------------------------------------------------------------

uint8_t Bytes::u8()
{
    return at_ < size_ ? data_[at_++] : 0;
}

int32_t Bytes::i32()
{
    uint32_t v = 0;
    // Low byte first: 01 02 00 00 gives 1 + 2 * 256 = 513. Bytes past the end count as zero.
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(u8()) << (8 * i);
    return static_cast<int32_t>(v);
}

int Bytes::pick(int lo, int hi)
{
    // An empty or one-value range uses up no input byte.
    if (hi <= lo)
        return lo;
    // With lo 3, hi 7 and byte 12 this is 3 + 12 % 5 = 5. One byte reaches at most lo + 255.
    return lo + u8() % (hi - lo + 1);
}

std::string Bytes::text(size_t maxLen)
{
    // The length is capped, not wrapped: length byte 200 with maxLen 10 and 4 bytes left gives 4.
    size_t n = std::min<size_t>(u8(), maxLen);
    n = std::min(n, remaining());
    std::string s(reinterpret_cast<const char*>(data_ + at_), n);
    at_ += n;
    return s;
}

std::vector<uint8_t> Bytes::take(size_t n)
{
    n = std::min(n, remaining());
    std::vector<uint8_t> out(data_ + at_, data_ + at_ + n);
    at_ += n;
    return out;
}

std::vector<uint8_t> Bytes::rest()
{
    return take(remaining());
}

std::string Bytes::restText()
{
    std::vector<uint8_t> r = rest();
    return std::string(r.begin(), r.end());
}

// ---- the game's surroundings -------------------------------------------------------

const std::string& writableFolder()
{
    // Never destroyed: the exit handler that removes the folder runs after the
    // static objects are gone.
    static const std::string* folder = [] {
        // In memory where the system has it: every save syncs its file and its
        // folder, which on a disk makes each input wait for the disk.
        std::filesystem::path base = ::access("/dev/shm", W_OK) == 0
                                         ? std::filesystem::path("/dev/shm")
                                         : std::filesystem::temp_directory_path();
        // The process id keeps parallel runs apart; a folder left under a reused id is removed
        // first.
        std::filesystem::path p = base / ("cricket-fuzz-" + std::to_string(::getpid()));
        std::error_code ec;
        std::filesystem::remove_all(p, ec);
        std::filesystem::create_directories(p, ec);
        auto* text = new std::string(p.string() + "/");
        std::atexit(removeFolder);
        return text;
    }();
    return *folder;
}

void beginInput(bool freshStateManager)
{
    // Runs once, so CRICKET_ASSETS must be set before the first call.
    static bool once = [] {
        engine::setLogToStderr(false);
        const char* assets = std::getenv("CRICKET_ASSETS");
        std::string assetFolder = assets && *assets ? assets : CRICKET_FUZZ_ASSETS;
        engine::FileUtils::getInstance()->setWritablePath(writableFolder());
        engine::FileUtils::getInstance()->setSearchPaths({writableFolder(), assetFolder});
        engine::AudioEngine::getInstance()->setOutputEnabled(false);
        return true;
    }();
    (void)once;
    // The last input's saves land (or are dropped) before the folder is emptied,
    // so none of them stands in for this input's files.
    recordio::waitUntilOnDisk();
    recordio::forgetUnsavedForTests();
    std::error_code ec;
    // Removes the entries but keeps the folder, whose path the engine holds.
    for (const auto& entry : std::filesystem::directory_iterator(writableFolder(), ec))
        std::filesystem::remove_all(entry.path(), ec);
    engine::clearLog();
    engine::Director::getInstance()->getScheduler()->clearEngineThreadQueue();
    engine::JavaCall::clearRecordedCalls();
    engine::AudioEngine::getInstance()->clearCalls();
    engine::ArmatureDataManager::getInstance()->removeAll();
    engine::SpriteFrameCache::getInstance()->reset();
    engine::TextureCache::getInstance()->removeAllTextures();
    engine::AutoreleasePool::getInstance()->clear();
    if (freshStateManager)
    {
        CricketAudio::resetInstanceForTests();
        MainstateManager::resetInstanceForTests();
    }
}

bool writeFile(const std::string& path, const void* data, size_t size)
{
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    bool ok = size == 0 || std::fwrite(data, 1, size, f) == size;
    // fclose comes first so the file is closed even after a short write; it also reports a failed
    // flush.
    return std::fclose(f) == 0 && ok;
}
}  // namespace fuzz
