#pragma once

#include "app/core/TestState.h"

#include <QString>
#include <functional>
#include <vector>

// The drawing half of the test builder: given the questions that match a selection, it draws a
// test of a given length at random, spreads the alternate items so that every block of ten holds
// one, and in a pretest keeps to the category quotas. It runs no query; the builder feeds it.
namespace velmora {

class PretestQuotas;

// A number uniformly drawn from [0, 1).
using RandomSource = std::function<double()>;
// A source seeded once from the clock.
RandomSource clockSeededRandom();

class TestDraw {
public:
    // Why a draw did not produce a test.
    enum class Outcome {
        Built,
        NoQuestionsAsked, // fewer than one question asked
        TooFewQuestions, // more questions asked than the selection holds
        PretestTooLong, // a pretest of more questions than its quotas add up to
        CategoryTooSmall, // a pretest category holding fewer questions than its quota
        PretestExhausted, // every question left was rejected by the quotas
    };

    // yield lets pending window events run; the draw calls it after every accepted position.
    TestDraw(RandomSource random, std::function<void()> yield = {});

    // Starts a pool of the selection's questions, in query order.
    void clearPool();
    void addToPool(const QString& key, bool alternate);
    int poolSize() const { return static_cast<int>(pool_.size()) - 1; }
    // Entry i (1-based): the key, " A" for an unused alternate item, " |position|" once used,
    // " SKIP|" when the pretest quotas rejected it.
    const QString& poolEntry(int i) const { return pool_[static_cast<std::size_t>(i)]; }

    // Draws numQuestions questions. quotas is given for a pretest and is used up by the draw.
    Outcome draw(int numQuestions, PretestQuotas* quotas);

    // The drawn keys at indexes 1..numQuestions (index 0 unused).
    const TextArray& keys() const { return keys_; }
    // One mark per position: "o" classic, "N" alternate item.
    const QString& marks() const { return marks_; }
    // For CategoryTooSmall: the category (0-based) and how many questions it holds.
    int shortCategory() const { return shortCategory_; }
    int shortCategoryHolds() const { return shortHolds_; }

private:
    Outcome checkLimits(int numQuestions, const PretestQuotas* quotas);
    // 1..m, drawn as r × m rounded half to even, drawn again while 0.
    int drawUpTo(int m);
    // The pool entry of the k-th unused entry, or of the last entry when fewer remain.
    int walkToUnused(int k) const;
    void accept(int entry, int position);
    void placeAlternate(int position, PretestQuotas* quotas, int category);
    void replaceAt(int position, int alternateEntry);
    void yieldOnce();

    RandomSource random_;
    std::function<void()> yield_;
    std::vector<QString> pool_ { QString() };
    TextArray keys_;
    QString marks_;
    int alternatesLeft_ = 0;
    int unused_ = 0;
    int nextCheck_ = 5;
    int shortCategory_ = -1;
    int shortHolds_ = 0;
};

// The text before the first blank of a pool entry: the question key.
QString PoolEntryKey(const QString& entry);

} // namespace velmora
