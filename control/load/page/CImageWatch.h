#pragma once

#include "control/load/page/CEmbeddedObject.h"

namespace marvik {

// What a page last saw of one of its embedded objects: its load state, its picture's decode
// percentage and screen size, whether it could be shown and whether its load was over, so that the
// page notices what changed between two looks. The watch holds a use of the object until Release
// or its end.
//
// Window thread only. The picture is the worker's until the object's load is over: a caller asks
// about its size and progress only then.
class CImageWatch {
public:
    explicit CImageWatch(EmbeddedObjectPtr object);

    // The watched object; null once released.
    CEmbeddedObject* GetObject() const { return m_object.get(); }
    // Gives back the use of the object.
    void Release();

    // Stores the picture's screen size (0 x 0 without a picture) and gives the one stored before;
    // true when they differ.
    bool SizeChanged(int& previousWidth, int& previousHeight);
    // Stores the object's load state and its picture's decode percentage (0 without a picture);
    // true when either differs from before.
    bool ProgressChanged();
    // Loading or done (state 2 or 3) with a stored size of some area; sets the changed flag when
    // that differs from the last answer.
    bool IsShowable();
    // True the first time it is asked once the object's load is over (done or failed): what the
    // page shows for it changes then, from the "loading" picture to the object or the "failed" one.
    bool LoadEnded();
    // Set at the start and whenever IsShowable's answer flipped; the caller clears it.
    bool HasChanged() const { return m_changed; }
    void ClearChanged() { m_changed = false; }

private:
    const CHtmlImage* Picture() const;

    EmbeddedObjectPtr m_object;
    int m_state = 0;
    int m_percent = 0;
    int m_width = 0;
    int m_height = 0;
    bool m_showable = false;
    bool m_changed = true;
    bool m_loadOver = false;
};

} // namespace marvik
