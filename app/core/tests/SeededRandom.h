#pragma once

#include "app/core/TestDraw.h"

#include <memory>
#include <random>

// A repeatable random source for the builder's draws.
inline velmora::RandomSource seededRandom(unsigned seed)
{
    auto engine = std::make_shared<std::mt19937>(seed);
    return [engine] { return std::uniform_real_distribution<double>(0.0, 1.0)(*engine); };
}
