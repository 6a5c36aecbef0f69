/*
 * Compares an embedded object's picture size, load state and decoded percentage with the values
 * kept from the previous call, so that a caller can poll for changes. IsShowable judges by those
 * kept values, so SizeChanged and ProgressChanged must run first for a current answer. After
 * Release, size, state and percentage read as 0.
 */
#include "control/load/page/CImageWatch.h"

#include "control/render/CHtmlImage.h"

#include <utility>

namespace marvik {

CImageWatch::CImageWatch(EmbeddedObjectPtr object)
    : m_object(std::move(object))
{
}

void CImageWatch::Release()
{
    m_object.reset();
}

const CHtmlImage* CImageWatch::Picture() const
{
    return m_object ? m_object->GetImage().get() : nullptr;
}

bool CImageWatch::SizeChanged(int& previousWidth, int& previousHeight)
{
    previousWidth = m_width;
    previousHeight = m_height;
    const CHtmlImage* image = Picture();
    m_width = image ? image->GetScreenWidth() : 0;
    m_height = image ? image->GetScreenHeight() : 0;
    return m_width != previousWidth || m_height != previousHeight;
}

bool CImageWatch::ProgressChanged()
{
    const CHtmlImage* image = Picture();
    const int state = m_object ? m_object->GetState() : 0;
    const int percent = image ? image->GetPercentDecoded() : 0;
    const bool changed = state != m_state || percent != m_percent;
    m_state = state;
    m_percent = percent;
    return changed;
}

bool CImageWatch::IsShowable()
{
    const bool showable
        = (m_state == StateLoading || m_state == StateDone) && m_width > 0 && m_height > 0;
    // A flip in either direction raises the mark; an unchanged answer leaves it as it was.
    if (showable != m_showable)
        m_changed = true;
    m_showable = showable;
    return showable;
}

bool CImageWatch::LoadEnded()
{
    // True at most once per watch, because the flag set below is not reset here.
    if (m_loadOver || !m_object || !m_object->IsLoadOver())
        return false;
    m_loadOver = true;
    return true;
}

} // namespace marvik
