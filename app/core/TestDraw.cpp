/*
 * Draws a test at random from a pool of text entries whose endings record their state. The caller
 * fills the pool with addToPool and then calls draw, which checks the limits, picks an unused
 * entry for a position, and lets the quotas accept or skip it. At positions set by nextCheck_, a
 * block without an alternate item can get one through placeAlternate and replaceAt. The counter
 * unused_ must follow each change of a mark, as the draw uses it to stop when the pool runs dry.
 */
#include "app/core/TestDraw.h"

#include "app/core/PretestQuotas.h"

#include <chrono>
#include <cmath>
#include <random>

namespace velmora {

namespace {

bool isUsed(const QString& entry)
{
    return entry.endsWith(u'|');
}

bool isUnusedAlternate(const QString& entry)
{
    return entry.endsWith(u'A');
}

QString positionMark(int position)
{
    return QStringLiteral(" |%1|").arg(position);
}

} // namespace

RandomSource clockSeededRandom()
{
    const auto seed
        = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    auto engine = std::make_shared<std::mt19937_64>(seed);
    return [engine] { return std::uniform_real_distribution<double>(0.0, 1.0)(*engine); };
}

QString PoolEntryKey(const QString& entry)
{
    const qsizetype blank = entry.indexOf(u' ');
    return blank < 0 ? entry : entry.left(blank);
}

TestDraw::TestDraw(RandomSource random, std::function<void()> yield)
    : random_(std::move(random))
    , yield_(std::move(yield))
{
}

void TestDraw::clearPool()
{
    pool_.assign(1, QString());
}

void TestDraw::addToPool(const QString& key, bool alternate)
{
    pool_.push_back(alternate ? key + QStringLiteral(" A") : key);
}

void TestDraw::yieldOnce()
{
    if (yield_)
        yield_();
}

// Needs m of at least 1, as 0 would be redrawn forever. With m = 5, a random 0.05 gives 0.25,
// rounds to 0 and is drawn again; 0.5 gives 2.5 and yields 2; 0.95 gives 4.75 and yields 5.
int TestDraw::drawUpTo(int m)
{
    for (;;) {
        // The default rounding mode rounds half to even.
        const int k = static_cast<int>(std::nearbyint(random_() * m));
        if (k != 0)
            return k;
    }
}

// With four entries and the second used, k = 3 walks to entry 4. When fewer than k are unused, the
// result can be a used entry, so the caller must check it.
int TestDraw::walkToUnused(int k) const
{
    const int n = poolSize();
    int j = 0;
    int count = 0;
    while (j < n && count < k) {
        ++j;
        if (!isUsed(pool_[j]))
            ++count;
    }
    return j;
}

TestDraw::Outcome TestDraw::checkLimits(int numQuestions, const PretestQuotas* quotas)
{
    if (numQuestions < 1)
        return Outcome::NoQuestionsAsked;
    if (numQuestions > poolSize())
        return Outcome::TooFewQuestions;
    if (!quotas)
        return Outcome::Built;
    if (numQuestions > PretestQuotas::kTotal)
        return Outcome::PretestTooLong;
    // A question fills the first category whose list holds it, so count it there only.
    int holds[PretestQuotas::kCategories] = {};
    for (int j = 1; j <= poolSize(); ++j) {
        const int c = quotas->categoryOf(PoolEntryKey(pool_[j]));
        if (c >= 0)
            ++holds[c];
    }
    // Each category must hold its full quota, even for a pretest shorter than kTotal.
    for (int c = 0; c < PretestQuotas::kCategories; ++c) {
        if (holds[c] < quotas->quota(c)) {
            shortCategory_ = c;
            shortHolds_ = holds[c];
            return Outcome::CategoryTooSmall;
        }
    }
    return Outcome::Built;
}

TestDraw::Outcome TestDraw::draw(int numQuestions, PretestQuotas* quotas)
{
    const int n = poolSize();
    alternatesLeft_ = 0;
    for (int j = 1; j <= n; ++j) {
        if (isUnusedAlternate(pool_[j]))
            ++alternatesLeft_;
    }
    unused_ = n;
    // Runs before the limits are checked, so numQuestions may still be zero or negative; ReDim and
    // qMax both clamp it.
    ReDim(keys_, numQuestions);
    marks_ = QString(qMax(numQuestions, 0), u'o');
    nextCheck_ = 5;
    shortCategory_ = -1;

    const Outcome limits = checkLimits(numQuestions, quotas);
    if (limits != Outcome::Built)
        return limits;

    int blockCount = 0;
    int category = -1;
    for (int i = 1; i <= numQuestions;) {
        // Only quota rejections can use up the pool before the test is full.
        if (unused_ == 0)
            return Outcome::PretestExhausted;
        int j = 0;
        // Skipped entries make the range n - i + 1 larger than the number unused, so the walk can
        // end on a used last entry and has to be repeated.
        do {
            j = walkToUnused(drawUpTo(n - i + 1));
        } while (isUsed(pool_[j]));

        if (quotas) {
            const QString key = PoolEntryKey(pool_[j]);
            category = quotas->categoryOf(key);
            if (category < 0 || quotas->quota(category) < 1) {
                // The closing bar makes the entry count as used. i stays put, so the same position
                // is drawn again.
                pool_[j] += QStringLiteral(" SKIP|");
                --unused_;
                continue;
            }
            quotas->take(category, key);
        }

        // Whether the item is alternate is decided by the entry as drawn, before its mark.
        const bool alternate = isUnusedAlternate(pool_[j]);
        accept(j, i);
        if (alternate) {
            ++blockCount;
            marks_[i - 1] = u'N';
            --alternatesLeft_;
        }

        if (i == nextCheck_ && alternatesLeft_ >= 1) {
            if (blockCount == 0)
                placeAlternate(i, quotas, category);
            nextCheck_ += 10;
            blockCount = 0;
        }
        yieldOnce();
        ++i;
    }
    return Outcome::Built;
}

void TestDraw::accept(int entry, int position)
{
    // Entry "Q7 A" accepted at position 3 becomes "Q7 A |3|" and so counts as used.
    pool_[entry] += positionMark(position);
    --unused_;
    keys_[position] = PoolEntryKey(pool_[entry]);
    yieldOnce();
}

void TestDraw::placeAlternate(int position, PretestQuotas* quotas, int category)
{
    const int n = poolSize();
    int found = 0;
    int target = 0;
    if (quotas) {
        // The accepted question gives way to an alternate item of its own category, so the
        // quotas stay met. None left in the category: the classic item stays.
        for (int j = 1; j <= n && !found; ++j) {
            if (!isUsed(pool_[j]) && isUnusedAlternate(pool_[j])
                && quotas->listHolds(category, PoolEntryKey(pool_[j])))
                found = j;
        }
        if (!found)
            return;
        // The accepted question has already spent the quota place, so the alternate's key leaves
        // the list without a second deduction.
        quotas->removeKey(category, PoolEntryKey(pool_[found]));
        target = position;
    } else {
        const int a = drawUpTo(alternatesLeft_);
        int count = 0;
        for (int j = 1; j <= n && !found; ++j) {
            if (!isUsed(pool_[j]) && isUnusedAlternate(pool_[j]) && ++count == a)
                found = j;
        }
        if (!found)
            return;
        --alternatesLeft_;
        if (nextCheck_ == 5) {
            target = drawUpTo(5);
            // The caller adds 10 to this 10, so after a placement at 5 the next check falls at 20,
            // where the target would be 17.
            nextCheck_ = 10;
        } else {
            target = position - 3;
        }
    }
    replaceAt(target, found);
}

void TestDraw::replaceAt(int position, int alternateEntry)
{
    const QString replacedKey = keys_[position];
    for (int j = 1; j <= poolSize(); ++j) {
        if (PoolEntryKey(pool_[j]) == replacedKey) {
            // Replaced questions are classic, since their block had no alternate, so the bare key
            // restores the entry to unused.
            pool_[j] = replacedKey;
            ++unused_;
            break;
        }
    }
    keys_[position] = PoolEntryKey(pool_[alternateEntry]);
    pool_[alternateEntry] += positionMark(position);
    --unused_;
    marks_[position - 1] = u'N';
}

} // namespace velmora
