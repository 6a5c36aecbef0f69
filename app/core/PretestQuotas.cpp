/*
 * Turns two parallel comma lists into a table of categories with their quotas and files question
 * keys under them. Rows go in first through addNeedsRow; the draw then finds a key's category with
 * categoryOf and spends a place with take.
 */
#include "app/core/PretestQuotas.h"

#include "app/core/TextHelpers.h"

namespace velmora {

namespace {

// The lists match by position: field 4 pairs Pre with 3. The quotas add up to 75, the value of
// kTotal.
const QString kCodes = QStringLiteral("Man,Saf,Gro,Pre,Cop,Psy,Bas,Pha,Red,Phy");
const QString kQuotas = QStringLiteral("12,8,4,3,4,4,6,12,12,10");
const QString kComma = QStringLiteral(",");

} // namespace

PretestQuotas::PretestQuotas()
{
    const int count = CountFields(kCodes, kComma);
    for (int c = 0; c < kCategories && c < count; ++c) {
        codes_[c] = GetField(c + 1, kCodes, kComma);
        quotas_[c] = GetField(c + 1, kQuotas, kComma).toInt();
    }
}

void PretestQuotas::addNeedsRow(const QString& key, const QString& code)
{
    for (int c = 0; c < kCategories; ++c) {
        if (codes_[c] == code) {
            keys_[c].insert(key);
            return;
        }
    }
}

int PretestQuotas::categoryOf(const QString& key) const
{
    for (int c = 0; c < kCategories; ++c) {
        if (listHolds(c, key))
            return c;
    }
    return -1;
}

bool PretestQuotas::listHolds(int category, const QString& key) const
{
    return keys_[category].contains(key);
}

void PretestQuotas::take(int category, const QString& key)
{
    // Does not stop at zero, so the caller checks quota first.
    --quotas_[category];
    removeKey(category, key);
}

void PretestQuotas::removeKey(int category, const QString& key)
{
    keys_[category].remove(key);
}

} // namespace velmora
