#pragma once

#include <functional>

namespace marvik {

// What the busy animation shows on a tick: the Reload/Stop button's faces by the half second of
// the time of day, and the movie button's picture chosen at random, a choice never made twice
// running. The random numbers (0 to 32767) come from the C library's generator with a seed of
// the control's own; tests give a seed or numbers of their own.
class CBusyAnimation {
public:
    using Generator = std::function<int()>;

    CBusyAnimation() { Seed(1); }

    void Seed(unsigned seed);
    void SetGenerator(Generator generator) { m_generator = std::move(generator); }

    // The movie's next choice, 0 to 4: the random number divided by 8191; one less when it equals
    // the previous choice, or 2 when that was 0.
    int NextMovieChoice();
    int LastMovieChoice() const { return m_lastChoice; }
    // The movie's picture for a choice (3 and 4 show the same one).
    static int MovieFace(int choice);

    // Reload/Stop's normal and pressed faces during a load at the time of day (milliseconds since
    // midnight); waiting says that a loaded page waits to be shown.
    struct Faces {
        int normal;
        int pressed;
    };
    static Faces ReloadFaces(bool waiting, int timeOfDay);

private:
    Generator m_generator;
    unsigned m_state = 1;
    int m_lastChoice = -1;
};

} // namespace marvik
