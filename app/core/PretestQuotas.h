#pragma once

#include <QSet>
#include <QString>
#include <array>

// The pretest's fixed quotas per client-needs category (75 questions in all) and, per category,
// the keys of the questions that can still fill it.
namespace velmora {

class PretestQuotas {
public:
    static constexpr int kCategories = 10;
    static constexpr int kTotal = 75;

    // The ten categories in their order, each with its full quota and no keys.
    PretestQuotas();

    // Adds key to the first category whose code is code; other codes are ignored.
    void addNeedsRow(const QString& key, const QString& code);

    // The first category (0-based) whose key list holds key, or -1.
    int categoryOf(const QString& key) const;
    // Lowers the category's quota by one and takes key out of its list.
    void take(int category, const QString& key);
    // Takes key out of the category's list without touching the quota.
    void removeKey(int category, const QString& key);
    bool listHolds(int category, const QString& key) const;

    const QString& code(int category) const { return codes_[category]; }
    int quota(int category) const { return quotas_[category]; }
    int keysLeft(int category) const { return static_cast<int>(keys_[category].size()); }

private:
    std::array<QString, kCategories> codes_;
    std::array<int, kCategories> quotas_ {};
    // A set per category rather than a text list: the pretest looks every drawn key up in each.
    std::array<QSet<QString>, kCategories> keys_;
};

} // namespace velmora
