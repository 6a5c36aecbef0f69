#pragma once

#include "platform/base/Rect.h"
#include "platform/win/DcTypes.h"

#include <cstdint>
#include <memory>
#include <string>

namespace marvik {

class CDisplayItem;
class CUrl;
class CDisplayList;
class CDocumentStore;
class CFontCache;
class CUrl;
class IPaintedObject;

// What a layout pass learns of one of the page's embedded objects.
struct LayoutObject {
    // The screen size of the object's picture; 0 x 0 while it has none.
    platform::win::Size pictureSize;
    // The control's picture for an object that has not loaded yet (or has no URL).
    bool loadingPlaceholder = false;
    // That picture, or the control's picture for an object whose load failed.
    bool placeholder = false;
    // The object (or placeholder) to paint; null without one. The page keeps it while it keeps
    // its objects.
    IPaintedObject* object = nullptr;
};

// The page's five colours, 0x00BBGGRR; active is -1 when the page gives none.
struct PageColours {
    std::int32_t background = 0;
    std::int32_t text = 0;
    std::int32_t link = 0;
    std::int32_t visited = 0;
    std::int32_t active = -1;
};

// The page as its layout passes reach it: its document, its fonts, its current display list,
// its embedded objects and where its load stands. The page object implements it; layout never sees
// more of it, so that rendering needs nothing of the loading code.
//
// Threads: a pass runs on the window thread. The document may still grow on a parsing worker
// meanwhile (see CDocumentStore); everything else here belongs to the window thread, but for the
// load's end and the flags, which the page keeps in atomics.
class ILayoutPage {
public:
    virtual ~ILayoutPage() = default;

    virtual CDocumentStore& GetDocument() = 0;
    // The fonts to lay the document out with, with a reference and a use taken for the pass
    // (CFontCache::EndUse gives both back); null when the page has none.
    virtual CFontCache* UseFontCache() = 0;
    // A pass holds the page from its start to its end.
    virtual void AddUse() = 0;
    virtual void ReleaseUse() = 0;

    // The list painting, hit testing and selection read; null once the page let go of its
    // content.
    virtual CDisplayList* GetDisplayList() = 0;
    // Makes list the page's display list; returns the one it had.
    virtual std::unique_ptr<CDisplayList> ReplaceDisplayList(std::unique_ptr<CDisplayList> list)
        = 0;

    // Registers the object of the URL (as the page resolves it) with the page, which starts its
    // load, and answers for the object registered.
    virtual LayoutObject RegisterObject(const std::string& url) = 0;
    // The object the page shows for the URL: the registered one, or one of the placeholders while
    // there is none to show (for an empty URL, the loading one).
    virtual LayoutObject LookUpObject(const std::string& url) = 0;
    // The picture the view tiles under the items for the BODY's BACKGROUND of the URL; by default
    // the one LookUpObject shows. A page that waits for its picture to be whole answers none
    // until then.
    virtual LayoutObject GetBackgroundPicture(const std::string& url) { return LookUpObject(url); }

    // Whether the page's load has ended, done or failed.
    virtual bool HasLoadEnded() const = 0;
    // The flags a page pass sets once it has laid out a page whose load has ended.
    virtual void SetDocumentComplete(bool on) = 0;
    virtual void SetLaidOutCompletely(bool on) = 0;

    // Painting's side, window thread.
    virtual PageColours GetPageColours() const = 0;
    // A URL of the document resolved against the page's base, in full.
    virtual std::string ResolveUrl(const std::string& text) const = 0;
    // The colour of a link to the resolved URL: the visited-link colour once the URL was visited,
    // else the link colour.
    virtual std::int32_t GetLinkColor(const std::string& url) = 0;
    // Posts WM_PAGE_ACTIVATE with wParam 0 and no record to the control window, which takes the
    // keyboard focus.
    virtual void PostPageActivate() = 0;

    // The view's side, window thread. The scroll position (pixels) stays with the page while it is
    // shown elsewhere.
    virtual platform::win::Point GetScrollPosition() const = 0;
    virtual void SetScrollPosition(platform::win::Point position) = 0;
    // The size of the view's page rectangle (its client area less its scroll bars), which the
    // view notes whenever it places its bars.
    virtual void NoteViewSize(platform::win::Size size) = 0;
    // The largest scroll positions: the display list's extent less the noted view size, at least
    // 0, rounded up to a multiple of 32.
    virtual int GetVScrollMax() = 0;
    virtual int GetHScrollMax() = 0;
    // A frameset page shows its frames and never scroll bars of its own.
    virtual bool IsFrameset() const = 0;
    // Every paint offers the page each item with its rectangle in view coordinates, after a reset,
    // so that the page knows which item is at the top of the view when it lays out again.
    virtual void ResetVisibleItems() = 0;
    virtual void NoteVisibleItem(const CDisplayItem& item, const platform::base::Rect& rect) = 0;
    // A command of the form field whose window has the control id (the code as the window posted
    // it, 16-bit signed): 1 when it produced a URL to load into url (a submission), else 0.
    virtual int OnFormControlCommand(int controlId, int code, CUrl& url) = 0;
    // The page's animated pictures: whether it has any, and one step of them (the view's animation
    // timer).
    virtual bool HasAnimations() = 0;
    virtual void StepAnimations() = 0;
    // The page is laid out again at the next chance (a frame border was dragged).
    virtual void MarkForRelayout() = 0;

    // The selection's side, window thread: what links and forms resolve against, whether the page
    // is shown in a frame of a frameset, whether its last pass laid it out completely, and the
    // handle the control names the page by.
    virtual CUrl GetResolutionBase() const = 0;
    virtual bool IsFramePage() const = 0;
    virtual bool IsLaidOutCompletely() const = 0;
    virtual std::int32_t GetObjectHandle() const = 0;
};

} // namespace marvik
