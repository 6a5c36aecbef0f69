#pragma once

#include "control/load/jobs/CLoadable.h"
#include "control/render/IPaintedObject.h"
#include "platform/com/ComPtr.h"

#include <atomic>
#include <memory>
#include <string>

namespace marvik {

class CHtmlImage;

// A picture, video or sound that pages name: one object per URL for all the pages of a control,
// kept by the object manager (CObjectManager). Its load job hands the response to Load, which
// decodes a picture into an image or copies a video or sound into a temporary file for the
// players; the file goes with the object.
//
// Threads. The worker stores the kind, the image and the temporary file name before the state
// that ends its load (3 or 4): the atomic state publishes them, and the window thread reads them
// only once the load is over (IsLoadOver). A cancel stores state 3 on the window thread while the
// worker may still decode, so a cancelled object's load is over only once its job has been let
// go of (CObjectManager::PollJob joins the worker first). Everything else runs on the window
// thread.
//
// The image is shared: whoever draws it may keep a use of it (an image element's cached picture);
// FinishJob and the object's deletion drop only the object's.
//
// Drawing (DrawImage, Draw) runs on the window thread, in a paint or on a printing context, once
// the load is over; an object still loading draws nothing, so a drawing never races its decoder.
class CEmbeddedObject : public CLoadable, public IPaintedObject {
public:
    enum Kind {
        KindGif = 0,
        KindBmp = 1, // BMP or DIB
        KindJpeg = 2,
        KindTga = 3,
        KindAvi = 4,
        KindWav = 5,
        KindUnknown = 6,
    };

    // Pictures decoded to this percentage or less are dropped.
    static constexpr int MinimumPercent = 24;

    // Reference count 1, kind unknown, a handle from the owner.
    explicit CEmbeddedObject(CPageHost* owner);

    // Failed in state 4, or in state 3 with nothing to show: a picture without an image or with
    // one below 100 percent, a video or sound without its file; also when answered 401 or 407.
    bool HasFailed() const override;
    // Stores the state and posts a changed load status to the control window.
    void SetState(int state) override;
    // Takes the kind from the response, the URL or the first bytes, then decodes the picture or
    // copies the video or sound into a temporary file; ends in state 3 or 4.
    void Load(CUrlSource& source) override;

    // After the worker has ended: lets go of the job, and of the image when the load failed or,
    // not cancelled, decoded no more than MinimumPercent. Window thread.
    void FinishJob();
    // Loads the control's internal picture with the resource id at once, on the calling thread.
    void LoadInternalImage(int resourceId);

    // Done or failed, with the worker done with the object: only then are the image, the kind and
    // the file the window thread's to read. Window thread.
    bool IsLoadOver() const;

    int GetKind() const { return m_kind.load(); }
    // The image, or null; once the load is over.
    const std::shared_ptr<CHtmlImage>& GetImage() const override { return m_image; }
    int GetLoadState() const override { return GetState(); }

    // The control's "loading" and "failed" pictures (the object manager's two shared objects)
    // draw as placeholders: in a sunken frame in the control's bevel colours, at their own size,
    // with the ALT text beside them in the control's font.
    void SetPlaceholder(bool placeholder) { m_placeholder = placeholder; }
    bool IsPlaceholder() const { return m_placeholder; }
    // A placeholder as above; a GIF that ended its load short of 100 percent as far as it was
    // decoded (whole on a printer); anything else with its current frame scaled to the box; the
    // "failed" placeholder in place of a picture whose drawing would not fit its budget.
    void DrawImage(platform::win::Dc& dc, const platform::base::Rect& box,
        const std::string& altText) override;
    // The picture tiled over the rectangle.
    void Draw(platform::win::Dc& dc, const platform::base::Rect& rect) override;
    bool IsOverBudget() const override;
    // The temporary file of a video or sound; empty for none. Once the load is over.
    const std::string& GetTempFile() const { return m_tempFile; }

    // The bytes the object manager counted for the object in its total. Window thread.
    std::uint64_t GetCountedBytes() const { return m_countedBytes; }
    void SetCountedBytes(std::uint64_t bytes) { m_countedBytes = bytes; }

protected:
    // Deletes the temporary file.
    ~CEmbeddedObject() override;

private:
    bool IsMedia() const;
    bool IsClosing() const;
    // Whether the picture decoded past MinimumPercent.
    bool DecodePicture(CUrlSource& source, CPageHost* host);
    // Whether the whole body went into a new temporary file.
    bool CopyMedia(CUrlSource& source);
    void DrawPlaceholder(
        platform::win::Dc& dc, const platform::base::Rect& box, const std::string& altText);

    std::atomic<int> m_kind { KindUnknown };
    std::shared_ptr<CHtmlImage> m_image;
    std::string m_tempFile;
    std::uint64_t m_countedBytes = 0;
    bool m_placeholder = false;
    const std::shared_ptr<const std::atomic<bool>> m_closing;
};

// A counted reference to an object.
using EmbeddedObjectPtr = platform::com::ComPtr<CEmbeddedObject>;

} // namespace marvik
