/*
 * Counts bytes against a fixed limit with one atomic and no lock, and relies on callers to refund
 * exactly what they charged.
 */
#include "control/render/CPictureBudget.h"

namespace marvik {

CPictureBudget::CPictureBudget(std::size_t bytes)
    : m_limit(bytes)
{
}

bool CPictureBudget::Charge(std::size_t bytes)
{
    std::size_t used = m_used.load();
    do {
        // Comparing with what is left avoids used + bytes, which could wrap round. A failed
        // exchange reloads used, and the test runs again.
        if (bytes > m_limit - used)
            return false;
    } while (!m_used.compare_exchange_weak(used, used + bytes));
    return true;
}

void CPictureBudget::Refund(std::size_t bytes)
{
    m_used.fetch_sub(bytes);
}

std::size_t CPictureBudget::GetLeft() const
{
    return m_limit - m_used.load();
}

} // namespace marvik
