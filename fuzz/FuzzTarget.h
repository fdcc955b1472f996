#pragma once
// One fuzz target: an entry function that feeds a byte string to the game's own
// code for one kind of outside input (a saved record, a player-data file, a
// sprite sheet, an armature, a picture, the peer link, a script, the host's
// flags). Written once per target with
//
//   CRICKET_FUZZ_TARGET(tournament_record)
//   {
//       ... use data and size ...
//       return 0;
//   }
//
// In a libFuzzer build (CRICKET_LIBFUZZER) the entry becomes the program's
// LLVMFuzzerTestOneInput; everywhere else it registers itself under its name, so
// the regression replay links every target into one test executable and runs
// each over its saved inputs.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzz {
using Entry = int (*)(const uint8_t* data, size_t size);

struct Target
{
    std::string name;
    Entry entry;
};

// Every target linked into this program, in registration order.
const std::vector<Target>& targets();
bool registerTarget(const char* name, Entry entry);
}  // namespace fuzz

#ifdef CRICKET_LIBFUZZER
#define CRICKET_FUZZ_TARGET(name)                                           \
    static int cricketFuzz_##name(const uint8_t* data, size_t size);        \
    extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) \
    {                                                                       \
        return cricketFuzz_##name(data, size);                              \
    }                                                                       \
    static int cricketFuzz_##name(const uint8_t* data, size_t size)
#else
#define CRICKET_FUZZ_TARGET(name)                                     \
    static int cricketFuzz_##name(const uint8_t* data, size_t size);  \
    [[maybe_unused]] static const bool cricketFuzzRegistered_##name = \
        ::fuzz::registerTarget(#name, cricketFuzz_##name);            \
    static int cricketFuzz_##name(const uint8_t* data, size_t size)
#endif
