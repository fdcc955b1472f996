#include "engine/Random.h"

#include <cstdlib>

namespace engine {
int random(int lo, int hi)
{
    if (lo > hi)
    {
        int t = lo;
        lo = hi;
        hi = t;
    }
    long long span = static_cast<long long>(hi) - lo + 1;
    // rand() gives [0, RAND_MAX]; scale through a real to keep it uniform enough
    // for game draws without modulo bias on small spans.
    double r = std::rand() / (static_cast<double>(RAND_MAX) + 1.0);
    return static_cast<int>(lo + static_cast<long long>(r * span));
}

float rand_0_1()
{
    return static_cast<float>(std::rand() / (static_cast<double>(RAND_MAX) + 1.0));
}

float random(float lo, float hi)
{
    return lo + (hi - lo) * rand_0_1();
}

float rand_minus1_1()
{
    return rand_0_1() * 2.0f - 1.0f;
}

void seedRandom(unsigned seed)
{
    // The game draws from both of the C library's generators (rand and lrand48).
    std::srand(seed);
    srand48(static_cast<long>(seed));
}
}  // namespace engine
