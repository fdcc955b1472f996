#pragma once
// Uniform random helpers on the C library's generator (rand/srand), as the game
// expects: the host may seed it (--seed), the game never does.
namespace engine {
// Uniform integer in [lo, hi] (inclusive). lo > hi: the two are swapped.
int random(int lo, int hi);
// Uniform real in [lo, hi).
float random(float lo, float hi);
// Uniform real in [0, 1).
float rand_0_1();
// Uniform real in [-1, 1).
float rand_minus1_1();
// Seeds rand() and lrand48() alike, so a seeded run repeats.
void seedRandom(unsigned seed);
}  // namespace engine
