/*
 * Compares an embedded object with what was last seen of it. SizeChanged and ProgressChanged store
 * what they find, so each change is reported once; IsShowable judges by those stored values and
 * never asks the object, so it is only as fresh as their last calls.
 */
#include "control/load/CObjectEntry.h"

#include "control/render/CHtmlImage.h"

#include <utility>

namespace marvik {

CObjectEntry::CObjectEntry(EmbeddedObjectPtr object)
    : m_object(std::move(object))
{
}

bool CObjectEntry::SizeChanged(int& previousWidth, int& previousHeight)
{
    previousWidth = m_width;
    previousHeight = m_height;
    // A missing object or picture counts as 0 by 0, so losing a picture is also a change.
    const CHtmlImage* image = m_object ? m_object->GetImage().get() : nullptr;
    m_width = image ? image->GetScreenWidth() : 0;
    m_height = image ? image->GetScreenHeight() : 0;
    return m_width != previousWidth || m_height != previousHeight;
}

bool CObjectEntry::ProgressChanged()
{
    const CHtmlImage* image = m_object ? m_object->GetImage().get() : nullptr;
    const int state = m_object ? m_object->GetState() : 0;
    const int percent = image ? image->GetPercentDecoded() : 0;
    const bool changed = state != m_state || percent != m_percent;
    m_state = state;
    m_percent = percent;
    return changed;
}

bool CObjectEntry::IsShowable()
{
    const bool showable
        = (m_state == StateLoading || m_state == StateDone) && m_width > 0 && m_height > 0;
    if (showable != m_showable)
        m_changed = true;
    m_showable = showable;
    return showable;
}

} // namespace marvik
