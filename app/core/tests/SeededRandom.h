#pragma once

#include "app/core/TestDraw.h"

#include <functional>
#include <memory>
#include <random>
#include <utility>

// A repeatable random source for the builder's draws.
inline velmora::RandomSource seededRandom(unsigned seed)
{
    auto engine = std::make_shared<std::mt19937>(seed);
    return [engine] { return std::uniform_real_distribution<double>(0.0, 1.0)(*engine); };
}

// The same, running atFirstDraw once, as the builder draws for the first time: a way to act while
// a build is under way.
inline velmora::RandomSource seededRandom(unsigned seed, std::function<void()> atFirstDraw)
{
    return [random = seededRandom(seed), atFirstDraw = std::move(atFirstDraw)]() mutable {
        if (atFirstDraw)
            std::exchange(atFirstDraw, nullptr)();
        return random();
    };
}
