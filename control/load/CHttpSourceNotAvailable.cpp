/*
 * Fails each Open whatever its argument, while Read still serves pushed-back bytes.
 */
#include "control/load/CHttpSourceNotAvailable.h"

namespace marvik {

bool CHttpSourceNotAvailable::Open(bool)
{
    m_ok = false;
    return false;
}

std::size_t CHttpSourceNotAvailable::Read(void* buffer, std::size_t count)
{
    return TakePushBack(buffer, count);
}

} // namespace marvik
