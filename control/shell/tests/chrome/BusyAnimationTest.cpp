// The busy animation's choices: the movie's picture by the rule over the generator's numbers,
// and Reload/Stop's faces by the half second.
#include "control/shell/chrome/CBusyAnimation.h"

#include <gtest/gtest.h>

#include <deque>
#include <set>
#include <vector>

namespace marvik {
namespace {

TEST(BusyAnimation, TheMovieChoiceFollowsTheNumbersAndNeverRepeats)
{
    struct Row {
        std::vector<int> numbers;
        std::vector<int> choices;
    };
    // Each choice is the number divided by 8191, then compared with the choice last returned, not
    // with the last number. In the fourth row 8191 gives 1, the second 8191 would repeat it and
    // gives 0, the next 0 would repeat that and gives 2, and the last 0 stands.
    const std::vector<Row> rows {
        // 8191 per step; 32767 is the top of 4.
        { { 0, 8190, 8191, 16382, 24573, 32764, 32767 }, { 0, 2, 1, 2, 3, 4, 3 } },
        // The same again becomes one less; 0 again becomes 2.
        { { 0, 0, 0 }, { 0, 2, 0 } },
        { { 32767, 32767, 32767, 32767 }, { 4, 3, 4, 3 } },
        { { 8191, 8191, 0, 0 }, { 1, 0, 2, 0 } },
    };
    for (const Row& row : rows) {
        std::deque<int> numbers(row.numbers.begin(), row.numbers.end());
        CBusyAnimation animation;
        animation.SetGenerator([&] {
            // The queue holds one number per expected choice, so NextMovieChoice must draw exactly
            // once per call; a second draw would run it empty.
            const int next = numbers.front();
            numbers.pop_front();
            return next;
        });
        std::vector<int> choices;
        for (std::size_t i = 0; i < row.numbers.size(); ++i)
            choices.push_back(animation.NextMovieChoice());
        EXPECT_EQ(choices, row.choices);
    }
}

TEST(BusyAnimation, ASeedGivesTheSameRunOfChoicesWithNoneTwiceRunning)
{
    // Two animations drawn from in turn also show that neither advances the other's sequence.
    CBusyAnimation a;
    CBusyAnimation b;
    a.Seed(2024);
    b.Seed(2024);
    std::vector<int> choices;
    for (int i = 0; i < 200; ++i) {
        choices.push_back(a.NextMovieChoice());
        EXPECT_EQ(b.NextMovieChoice(), choices.back());
        if (i > 0)
            EXPECT_NE(choices[i], choices[i - 1]) << i;
    }
    // By the steps of 8191 above, choice 4 needs a number of at least 32764, so its turning up
    // within 200 choices depends on the seed; another seed or a shorter run may fail here.
    EXPECT_EQ(std::set<int>(choices.begin(), choices.end()), (std::set<int> { 0, 1, 2, 3, 4 }));
}

TEST(BusyAnimation, FacesByChoiceAndByTheHalfSecond)
{
    EXPECT_EQ(CBusyAnimation::MovieFace(0), 310);
    EXPECT_EQ(CBusyAnimation::MovieFace(1), 311);
    EXPECT_EQ(CBusyAnimation::MovieFace(2), 364);
    EXPECT_EQ(CBusyAnimation::MovieFace(3), 365);
    // Choices 3 and 4 share a face, so two different choices in a row can still show the same
    // picture.
    EXPECT_EQ(CBusyAnimation::MovieFace(4), 365);
    struct Row {
        bool waiting;
        int time;
        int normal;
        int pressed;
    };
    // Time is in milliseconds and only its place within the second counts: 499 is in the first
    // half, 500 in the second, and 86399999, the last of a day, leaves 999. The pressed face
    // depends on waiting alone.
    for (const Row& row : { Row { false, 0, 208, 209 }, Row { false, 499, 208, 209 },
             Row { false, 500, 223, 209 }, Row { false, 86399999, 223, 209 },
             Row { true, 1000, 230, 232 }, Row { true, 1500, 231, 232 } }) {
        const CBusyAnimation::Faces faces = CBusyAnimation::ReloadFaces(row.waiting, row.time);
        EXPECT_EQ(faces.normal, row.normal) << row.time;
        EXPECT_EQ(faces.pressed, row.pressed) << row.time;
    }
}

} // namespace
} // namespace marvik
