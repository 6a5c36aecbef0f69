#pragma once

#include "control/document/CDocumentBuilder.h"
#include "control/document/CDocumentStore.h"
#include "control/load/host/CPageSettings.h"
#include "control/load/jobs/CLoadable.h"
#include "control/load/page/CHistoryList.h"
#include "control/load/page/CObjectEntry.h"
#include "control/parser/IHtmlLoader.h"
#include "control/render/ILayoutPage.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace platform::base {
class IByteReader;
}

namespace marvik {

class CDisplayList;
class CFormElement;
class CFrameElement;
class CInputElement;
class CObjectManager;
class CPageFrame;
class CPageLayout;
class CPageLayoutDriver;
class IFontCache;

// One loaded and parsed page: the result of one navigation. Its load job hands the opened source
// to Load, the load-and-parse driver, which decides between the HTML parser (building the page's
// document), plain text, a generated wrapper page for a picture or media URL, and nothing for a
// type the viewer does not show; it then finishes the document, applies the META HTTP-EQUIV lines
// and marks the page done. The page maps its state to the interface's load status, tells the
// control window of each change, and keeps its display role and META refresh.
//
// Threads. Load runs on the job's worker, or on the window thread for inline text and re-parsing;
// everything else runs on the window thread, except the state changes (SetState, and with it
// PostStatusChange and GetLoadStatus) that the job makes on its worker. Load reads the control's
// settings, fonts and tables from the host of the source it parses (the job's copy, CJobHost) and
// never from the owner, which a worker must not touch.
//   The page lock guards what the worker writes and the window thread reads: the title, the
// resolution base, the pending fragment, the response fields the page publishes (content type and
// length, refresh seconds and URL) and the page's font cache, which the parse takes on the worker
// when the page has none yet and a change of fonts replaces on the window thread. Base URL, page
// URL, current source and stored content sit under the loadable's own lock (CLoadable). Flags and
// counts are atomics. Lock order: the status post's (CLoadable), the page lock, the store's, the
// font cache's, then the loadable's and the leaf locks (source, jar, socket). The store's lock is
// never held while the parse calls the page (CHtmlParser calls its loader outside it), nor while
// the page takes its own lock.
//   Its layout passes (ILayoutPage) run on the window thread, which alone touches the display
// list; the document they read may still grow on the worker.
//   Lifetime. The last reference may go on a worker (a page released while its load still runs):
// the destructor then frees memory only, and the document hands its field windows and players to
// the window thread by itself. What touches windows (ReleaseContent, SetDisplayRole) runs on the
// window thread before the last release.
//   Embedded objects. The page's table of its objects is the window thread's; the objects
// themselves come from the object manager of the host, which keeps one per URL for all pages.
// Whether an object still loads or waits is asked of the object the manager keeps under the key,
// not of the placeholder picture an entry may hold while it loads.
class CHtmlPage : public CLoadable, public ILayoutPage, private IHtmlLoader {
public:
    enum DisplayRole {
        RoleNew = 0,
        RoleShown = 1,
        RoleCached = 2, // hidden in the page cache
        RoleHiddenLoad = 3,
        RolePending = 4, // loaded for display while the current page stays
    };
    // The page's colour slots: the control's colours at first, then those BODY sets. -1: none.
    enum PageColour {
        ColourBackground,
        ColourText,
        ColourLink,
        ColourVisitedLink,
        ColourActiveLink,
        PageColourCount,
    };

    static constexpr std::string_view StatusPageUrl = "Quillon://Internal/StatusPage";

    // Reference count 1, reset (Reset) with a handle from the owner.
    explicit CHtmlPage(CPageHost* owner);

    // The loadable's slots, refined.
    // Failed (5), cancelled without content (6 and NeedsStatusPage), or answered 401 or 407.
    bool HasFailed() const override;
    // Stores the state; a normal page posts its load status, a media page hands itself back to the
    // control window once loaded.
    void SetState(int state) override;
    // Cancels the load, or the pictures and frames still loading of a loaded page; once.
    void Cancel() override;
    // The base mapping, then 4 while embedded objects are pending and 7 while frames load; a media
    // page reports its picture's.
    int GetLoadStatus() const override;
    void SetDisplayRole(int role) override;
    // The load-and-parse driver.
    void Load(CUrlSource& source) override;
    // What one page takes of a server or a file at most: the body bytes it parses or reads as
    // text, and the elements its document holds. Past either the load stops and fails, keeping
    // what was parsed: an endless body holds neither memory nor the window thread's layout passes
    // without end. Text the page is handed in memory (CUrlSource::IsInMemory) is taken whole.
    static constexpr std::uint64_t MaxBodyBytes = 4 * 1024 * 1024;
    static constexpr int MaxElements = 100000;
    void MarkMediaPage() override { m_mediaPage = true; }

    // What the status line shows for the load status.
    std::string GetStatusText() const;
    // Loaded (0), or cancelled with something to show.
    bool IsShowable() const;
    // In load state 0 to 2, or its pictures or frames still load.
    bool IsStillLoading() const;

    // The initial values: role 0, a new handle, the control's colours, a new, empty display list.
    void Reset();
    // Lets go of what the page shows: its display list, its frame pages, its place in a frameset
    // that still shows it (with the reference that place held), its objects, and the frame that
    // made it, with the view; the page asks its owner nothing more. Window thread, before the last
    // release; a second call does nothing.
    void ReleaseContent();
    // Lets go of one reference on the window thread; when it is the last, ReleaseContent first.
    void ReleaseOnWindowThread();
    // Recomputes the load status; true when it differs from the one noted before.
    bool UpdateLoadStatus();
    // Parses the stored content again into an emptied document (the fonts changed).
    void Reparse();
    // The page's fonts: the cache it was parsed with, taken from the owner when it has none yet.
    // The pointer holds a reference and a use until its last copy goes. Null: there are no fonts.
    std::shared_ptr<IFontCache> GetFontCache();
    // A done page whose cache is not the control's current one takes that one and is parsed
    // again with it; a frameset has its frame pages do so. True when anything changed.
    bool RefreshFontCache();
    // What the control's page-status handler does, and what layout does in place of a pass when
    // pages are not laid out while they load (LayoutControl 0): requests the frames and objects,
    // counts them, and in that mode, once the load has ended, counts the page as laid out
    // completely, since no pass will.
    void RequestFramesAndObjects();
    // The control heard that one of the page's objects changed its state: the pending objects are
    // counted again and a done page posts its status when that changed it.
    void NoteObjectStatus();
    // The page's background picture, once decoded beyond 99 percent; null until then.
    const EmbeddedObjectPtr& GetBackgroundObject() const { return m_background; }
    void SetBackgroundObject(EmbeddedObjectPtr object) { m_background = std::move(object); }
    // The resolution base: the document's first BASE resolved against the base URL, or the base
    // URL itself when there is no BASE, or when ignoreBaseInFile is set and the page is local.
    void ApplyBaseUrl(bool ignoreBaseInFile);
    // Feeds every META HTTP-EQUIV of the document to the response as a header line from the page's
    // server: a refresh, a cookie for the jar of the owner.
    void ApplyMetaHttpEquiv();
    // The refresh is due its seconds from now (platform::win::tickCount).
    void StartRefreshTimer();
    // On each control timer tick for the shown page: navigates to the refresh URL once it is due.
    void CheckMetaRefresh();

    // A URL of the document, resolved against the resolution base and given in full, query and
    // fragment; with IgnoreBaseInFile a local page takes only the path of the text.
    std::string ResolveUrl(const std::string& text) const override;
    // The entry for the resolved URL: made when missing, with the object the manager keeps for it
    // (starting its load), and made anew while the page's objects need update when the manager no
    // longer keeps that object (the objects were reloaded); a new entry whose object is neither
    // done nor failed counts as pending. The object's last use becomes now. Null without an object
    // manager. The caller holds the page.
    CObjectEntry* FindOrAddObject(const std::string& text);
    // What to draw for the text: the entry's object once its load is over, the manager's "failed"
    // picture when it failed, its "loading" picture while it loads and for an empty text. Null
    // without an object manager.
    EmbeddedObjectPtr GetEmbeddedObject(const std::string& text);
    // The resolved URLs of the page's objects, in key order.
    std::vector<std::string> GetObjectUrls() const;
    // The URL of the page's object that waits for a connection slot with the earliest last use;
    // empty when none waits.
    std::string GetOldestWaitingObjectUrl() const;
    // Counts the page's objects not yet done or failed as its pending objects; returns the count.
    int RecountPendingObjects();

    // Clones (CHtmlPageClone.cpp): one cached page shown in a second place. Window thread.
    // The response head as it was read (when the page has one) and the stored content behind it.
    std::string CopyContent() const;
    // A new page (reference count 1, the caller's) in a new frame for the same URL under the
    // control window of control, loaded from this page's copy: it holds this page as its origin.
    CHtmlPage* CloneInto(CPageHost& control);
    // A clone loads its origin's copy again (the origin's load has finished).
    void ReloadFromOrigin();
    CHtmlPage* GetOrigin() const { return m_origin.load(); }
    // A stored head asks for another pass at most this often before the clone fails.
    static constexpr int MaxClonePasses = 17;

    // Frames (CHtmlPageFrames.cpp). Window thread.
    // The frame that made the page and shows it in its view; null for a page made without one.
    CPageFrame* GetFrame() const { return m_frame; }
    void SetFrame(CPageFrame* frame) { m_frame = frame; }
    // The URL text pages are known by in frame maps and FRAMEs: in full, without the fragment.
    static std::string UrlText(const CUrl& url);
    // The name of a frame page in the frame map: "Frame_%2d_%s" of the FRAME's index and the
    // page's URL text.
    static std::string FrameMapName(int index, const std::string& urlText);
    // The FRAME element at index of the document; null when it is none.
    CFrameElement* FrameElementAt(int index) const;
    // Frame pages nest at most this deep below the top frameset.
    static constexpr int MaxFrameDepth = 8;
    // How many frameset pages the page is shown inside.
    int GetFrameDepth() const;

    // The frame map: the frame page's frame under FrameMapName, for the FRAME at index.
    void StoreFramePage(int index, CHtmlPage& page);
    // Takes the frame page shown in the FRAME at index out of the map: it becomes a cached page,
    // the FRAME's loaded URL becomes the page's URL, the FRAME loses its link and rectangle, and
    // the page leaves the frameset's view (DetachFromParent).
    void RemoveFramePage(int index, CHtmlPage& page);
    // The frame stored for the FRAME at index showing the URL text; null when none.
    CPageFrame* FindFramePage(int index, const std::string& urlText) const;
    // The frames of the map in the order of their FRAMEs.
    std::vector<CPageFrame*> GetFramePages() const;
    // A frame of the map is going without being released by the map (its page let go of its
    // content while still shown here): it leaves the map and its FRAME's link.
    void ForgetFrame(CPageFrame& frame);

    // After a layout pass of a frameset, and when pages are not laid out: requests the objects of
    // the document's pictures, sounds and media, and the frame pages of its FRAMEs (shown or
    // pending: loaded into the frames; otherwise loaded into the cache only). A FRAME whose URL is
    // that of this page or of a frameset page above it, or that would nest deeper than
    // MaxFrameDepth, stays empty, as one without SRC does.
    void LoadFramesAndObjects();
    // Shows the URL in the FRAME at index in place of the page shown there; the new page, or null.
    CHtmlPage* NavigateFrame(int index, const std::string& url);
    // Every FRAME that shows another URL than its SRC goes back to its SRC, here and in every frame
    // page.
    void ReloadChangedFrames();
    // The (FRAME index, URL) of each FRAME that has a loaded URL: the URL of its frame page when
    // one is stored, else the loaded URL, resolved.
    void CollectFrameUrls(std::vector<CHistoryList::FrameRecord>& frames) const;
    // Counts the frame pages still loading or whose parts still load, as the frames-loading count;
    // a frameset without frame pages counts 1 while one of its FRAMEs can still get one. When the
    // count falls to 0 the page's status is posted anew. Returns the count.
    int CountLoadingFrames();
    // Every frame page leaves the map: it becomes a cached page with its URL recorded in its FRAME
    // and leaves the frameset's view, so that the frameset requests its frames again when shown.
    // While the control closes the pages are only sent back under the control window and let go
    // of.
    void ReleaseFramePages();
    // The frame named name among this page's frames, then depth first below them; with
    // searchUpward, then from the frameset page above. Names compare case-sensitively; the empty
    // name finds nothing.
    CPageFrame* FindFrameByName(const std::string& name, bool searchUpward) const;
    // The frame page with the object handle, depth first; null when none.
    CHtmlPage* FindFrameByHandle(ObjectHandle handle) const;
    // The page that takes the focus when the page is shown: the first frame page that can scroll
    // (a nested frameset's own answer when it differs from it), else the first frame page once the
    // page is loaded, else the page itself.
    CHtmlPage* FindActiveFrame();
    // The distinct URLs of the frame pages, and their object handles.
    std::vector<std::string> GetFrameUrls() const;
    std::vector<ObjectHandle> GetFrameHandles() const;

    // Moves the view to the rectangle and updates its bars; a new size clears the table layout and
    // sets layout dirty and repaint all. Nothing when the rectangle is the one stored.
    void SetRect(const platform::base::Rect& rect);
    const platform::base::Rect& GetViewRect() const { return m_viewRect; }
    // The has-animations flag: a picture of the page's objects has several frames.
    bool IsAnimated() const { return m_hasAnimations.load(); }
    void SetAnimated(bool on) { m_hasAnimations = on; }

    // Posts the load status to the control window unless it was the last one posted.
    void PostStatusChange();
    bool IsStatusPage() const;
    // The status page reports the status of the page it stands in for (from then on GetLoadStatus
    // gives it), and shows that page's content after its own text: preformatted, in 512-byte
    // pieces, a new block every 32, then the closing element.
    void SetReportedStatus(int status) { m_reportedStatus = status; }
    // The status page's base is the URL of the page it stands in for: the control shows that URL,
    // and reloads that page.
    void SetBaseUrl(const CUrl& url);
    void AppendPreformattedText(CContentBuffer& content);
    // Whether the status page shows in place of this one: nothing received, or a type the viewer
    // does not show.
    bool NeedsStatusPage() const;

    CDocumentStore& GetDocument() override { return m_document; }
    const CDocumentStore& GetDocument() const { return m_document; }
    std::string GetTitle() const;
    CUrl GetResolutionBase() const override;
    std::string GetPendingFragment() const;
    void SetPendingFragment(const std::string& fragment);
    // The response's Content-Type and Content-Length (0 when absent) as the page last published
    // them.
    std::string GetContentType() const;
    std::int64_t GetContentLength() const;
    std::int32_t GetColour(PageColour which) const { return m_colours[which].load(); }
    PageColours GetPageColours() const override;
    // The page's visited-link colour when the control's visited-URL list holds the URL (its key,
    // ignoring case), else its link colour.
    std::int32_t GetLinkColor(const std::string& url) override;
    void PostPageActivate() override;
    platform::win::Point GetScrollPosition() const override { return m_scroll; }
    void SetScrollPosition(platform::win::Point position) override { m_scroll = position; }
    void NoteViewSize(platform::win::Size size) override { m_viewSize = size; }
    int GetVScrollMax() override;
    int GetHScrollMax() override;
    void ResetVisibleItems() override;
    void NoteVisibleItem(const CDisplayItem& item, const platform::base::Rect& rect) override;
    // The command of the form field whose window has the control id (CHtmlPageInteraction.cpp):
    // -7 to -4 scroll the view by a page or a line, -3 submits the field's form, -2 and -1 move
    // the focus to the previous or next field (wrapping), and a click (any other code) resets the
    // form, checks a radio button in its group or submits with the button clicked. A submission
    // builds its URL into url, resolved, with the form flag, makes the FORM's TARGET the view's
    // link target and returns 1; everything else returns 0, and so does a field outside any FORM.
    int OnFormControlCommand(int controlId, int code, CUrl& url) override;
    // The page's layout answers.
    bool HasAnimations() override;
    void StepAnimations() override;
    void MarkForRelayout() override { SetLayoutDirty(true); }
    // The item at the top of the view at the last paint: its element (-1 none), its top in view
    // coordinates and its text start.
    struct VisibleItem {
        int element = -1;
        int top = 0;
        int textOffset = 0;
        bool operator==(const VisibleItem&) const = default;
    };
    VisibleItem GetFirstVisibleItem() const { return m_firstVisible; }
    // The last element seen above the view's bottom (-1 none) and the largest item bottom painted.
    int GetLastElementSeen() const { return m_lastElementSeen; }
    int GetLargestPaintedBottom() const { return m_largestBottom; }
    int GetNotedStatus() const { return m_notedStatus.load(); }
    // What the parse returned: 0 for a clean parse, 1 after a syntax error or a FRAMESET's end.
    int GetParserResult() const { return m_parserResult.load(); }
    bool IsMediaPage() const { return m_mediaPage.load(); }
    bool IsFrameset() const override { return m_frameset.load(); }
    bool HasIndex() const { return m_hasIndex.load(); }

    // Load progress that layout and the object manager keep.
    bool IsDocumentComplete() const { return m_documentComplete.load(); }
    void SetDocumentComplete(bool on) override { m_documentComplete = on; }
    bool IsLaidOutCompletely() const override { return m_laidOutCompletely.load(); }
    void SetLaidOutCompletely(bool on) override { m_laidOutCompletely = on; }
    bool AreObjectsSettled() const { return m_objectsSettled.load(); }
    void SetObjectsSettled(bool on) { m_objectsSettled = on; }
    int GetPendingObjects() const { return m_pendingObjects.load(); }
    void SetPendingObjects(int count) { m_pendingObjects = count; }
    int GetFramesLoading() const { return m_framesLoading.load(); }
    void SetFramesLoading(int count) { m_framesLoading = count; }
    bool IsFramePage() const override { return m_framePage.load(); }
    void SetFramePage(bool on) { m_framePage = on; }
    bool IsLayoutDirty() const { return m_layoutDirty.load(); }
    void SetLayoutDirty(bool on) { m_layoutDirty = on; }
    bool IsRepaintAll() const { return m_repaintAll.load(); }
    void SetRepaintAll(bool on) { m_repaintAll = on; }
    bool DoObjectsNeedUpdate() const { return m_objectsNeedUpdate.load(); }
    void SetObjectsNeedUpdate(bool on) { m_objectsNeedUpdate = on; }
    bool WasFocusGiven() const { return m_focusGiven.load(); }
    void SetFocusGiven(bool on) { m_focusGiven = on; }
    // The page's layout driving: the control's poll and timer call its NeedsRelayout,
    // UpdateObjects and UpdateIfDirty for a shown page (CPageLayoutDriver).
    CPageLayout& GetLayout() const { return *m_layout; }

    // Page interaction (CHtmlPageInteraction.cpp, CHtmlPageLinks.cpp).
    // What lies under a point, as the selection's hit test finds it (CSelection::HitFlag).
    struct HitResult {
        int flags = 0;
        // The link's URL resolved against the page's base, in full; empty without a link.
        std::string linkUrl;
        // The frame the link or the form names.
        std::string target;
        // The picture hit (an image or an image input), resolved; the object's URL.
        std::string imageUrl;
        // The link's title, or the ALT text of the map area hit.
        std::string secondText;
        // The control id of an image input that was hit; 0 when none was.
        int value = 0;
    };
    // The frame of the innermost frame under the point of the page's view; the page's own frame
    // for a page that is no frameset, and null for a page without one. Window thread.
    CPageFrame* FrameAtPoint(int x, int y) const;
    // Fills result with what lies under the document point and returns its flags. A frameset
    // page passes the point on to the frame page under it, in that page's document coordinates.
    // The view's cached hover results answer for its last hover point; other points are tested by
    // a selection of their own, which repaints nothing. Nothing (0) without a display list.
    // Window thread.
    int HitTest(int x, int y, HitResult& result);
    // When the widget under the pointer is the page's view, the view refreshes its hover state.
    // The control's poll calls it for each shown page. Window thread.
    void UpdateHoverIfUnderMouse();
    // Unless the focus was given already: the first field in view takes the focus; the flag is
    // set once a field took it or the page is laid out completely. Window thread.
    void FocusFirstElement();
    // Looks for a field that can take the focus among the display items whose element lies
    // between from and to (forward when from < to, else backward from from): a form field with a
    // window, neither hidden nor the ISINDEX prompt nor a picture. A field not wholly in view
    // gives 0 with onlyVisible, else is scrolled to half a view height below the top and to its
    // left edge. Posts WM_FOCUS_CHILD with the window's handle to the control window and returns
    // 1; 0 when no field was found. Window thread.
    int FocusNextElement(int from, int to, bool onlyVisible = false);
    // The hyperlinks: every A with an HREF and every area of every MAP, in element order. Any
    // thread: the walks hold the page lock and the store's, and read what the parse has published.
    int GetLinkCount() const;
    // The n-th link (from 0), resolved unless it begins with "#"; false beyond the last.
    bool GetLinkUrl(int n, std::string& url) const;
    // The text of the n-th A with an HREF (areas not counted): its start, and its length up to
    // the next element outside the link or the next A. False beyond the last.
    bool GetLinkRange(int n, int& start, int& length) const;

    // What the layout passes reach of the page (ILayoutPage).
    // The page's own cache (GetFontCache): the elements' font indexes are those of the cache they
    // were parsed with.
    CFontCache* UseFontCache() override;
    void AddUse() override { AddRef(); }
    void ReleaseUse() override { Release(); }
    CDisplayList* GetDisplayList() override { return m_displayList.get(); }
    std::unique_ptr<CDisplayList> ReplaceDisplayList(std::unique_ptr<CDisplayList> list) override;
    bool HasLoadEnded() const override;
    std::int32_t GetObjectHandle() const override { return GetHandle(); }
    // The object look-ups of layout, answered from the page's object table.
    LayoutObject RegisterObject(const std::string& url) override;
    LayoutObject LookUpObject(const std::string& url) override;
    // The background picture once it is whole (GetBackgroundObject), else none: the colour.
    LayoutObject GetBackgroundPicture(const std::string& url) override;

protected:
    ~CHtmlPage() override;

private:
    // The page's layout driving reaches its object table, view size and posts.
    friend class CPageLayoutDriver;

    // What the content of a source is taken as.
    enum class Content { Html, Text, Unsupported };

    // The loader the parse calls, on the thread that runs Load.
    bool GetNoFrames() const override;
    void SetTitle(std::string_view title) override;
    void ApplyBaseUrl(std::string_view href) override;
    void DocumentColoursChanged() override;

    void LoadAndParse(CUrlSource& source);
    // The page's cache, taken from host when it has none (a parse on a worker asks its job's
    // copy of the owner).
    std::shared_ptr<IFontCache> FontCacheFrom(CPageHost* host);
    Content DecideContent(const CUrl& url, CUrlSource& source) const;
    // Both read the body through body, which stops at the bounds above.
    void ParseHtml(CUrlSource& source, platform::base::IByteReader& body, CPageHost* host);
    void ReadText(platform::base::IByteReader& body, const CUrl& url);
    // Plain text into preformatted blocks, from what read hands out until it hands out nothing.
    void AppendTextPieces(const std::function<std::size_t(char*, std::size_t)>& read);
    void ApplyMetaHttpEquiv(CPageHost* host);
    void PublishResponse();
    void SetResolutionBase(const CUrl& base, const std::string* href, bool ignoreBaseInFile);
    bool PartsPending() const;
    bool IsClosing() const;
    bool IsClone() const { return m_origin.load() != nullptr; }
    // Reads the origin's copy: its stored head, passes over redirects and credential answers,
    // then Load over the rest and the resolution base.
    void LoadFromOrigin();
    // The load status of the object under the page's own URL; ConnectingToHost before the page
    // has asked for it.
    int MediaObjectStatus() const;
    CObjectManager* GetObjectManager() const;
    // What layout learns of an object: its picture's screen size, whether it is one of the
    // manager's placeholders, and the object itself to paint.
    LayoutObject DescribeObject(CEmbeddedObject* object) const;
    // Visits the frame pages of the map, in FRAME order, over a copy of the map.
    void ForEachFramePage(const std::function<void(CHtmlPage&)>& visit);
    // The URL of a FRAME's text resolved as the document's links are.
    CUrl ResolveFrameUrl(const std::string& text) const;
    // Whether the FRAME can get a frame page: it has a URL that is neither this page's nor that of
    // a frameset page above, that this page may load unasked (MayLoadUnasked), and a frame page
    // would nest no deeper than allowed.
    bool CanLoadFrame(const CUrl& url) const;
    // Stores and attaches a frame page for the FRAME at index and counts it while it loads.
    void AttachFramePage(int index, CHtmlPage& page);
    // A frame page of the map leaves it as RemoveFramePage and ReleaseFramePages say.
    void ReleaseFrame(CPageFrame& frame, bool closing);
    // Builds the form's submission with the submitter (and its click point) into url, resolved,
    // with the form flag; the FORM's TARGET becomes the view's link target. Returns 1.
    int SubmitFromField(const CFormElement& form, const CInputElement* submitter,
        platform::win::Point click, CUrl& url);

    // Under m_lock.
    mutable std::recursive_mutex m_lock;
    std::string m_title;
    CUrl m_resolutionBase;
    std::string m_pendingFragment;
    std::string m_contentType;
    std::string m_refreshUrl;
    int m_refreshSeconds = -1;
    std::int64_t m_contentLength = 0;
    std::shared_ptr<IFontCache> m_fontCache;

    CDocumentStore m_document;
    CDocumentBuilder m_builder { m_document };
    std::unique_ptr<CPageLayout> m_layout;
    // The window thread's, from Reset to ReleaseContent.
    std::unique_ptr<CDisplayList> m_displayList;
    // The view's, window thread.
    platform::win::Point m_scroll;
    platform::win::Size m_viewSize;
    VisibleItem m_firstVisible;
    int m_lastElementSeen = -1;
    int m_largestBottom = 0;
    const std::shared_ptr<const std::atomic<bool>> m_closing;
    std::array<std::atomic<std::int32_t>, PageColourCount> m_colours {};

    std::atomic<bool> m_mediaPage { false };
    std::atomic<bool> m_frameset { false };
    std::atomic<bool> m_hasIndex { false };
    std::atomic<bool> m_documentComplete { false };
    std::atomic<bool> m_laidOutCompletely { false };
    std::atomic<bool> m_objectsSettled { false };
    std::atomic<bool> m_framePage { false };
    std::atomic<bool> m_layoutDirty { true };
    std::atomic<bool> m_repaintAll { true };
    std::atomic<bool> m_objectsNeedUpdate { true };
    std::atomic<bool> m_focusGiven { false };
    std::atomic<int> m_pendingObjects { 0 };
    std::atomic<int> m_framesLoading { 0 };
    std::atomic<int> m_notedStatus { -2 };
    std::atomic<int> m_parserResult { 0 };
    static constexpr int NoReportedStatus = -100;
    std::atomic<int> m_reportedStatus { NoReportedStatus };

    // The window thread's: the tick (ms) the refresh is due at; none while negative.
    std::int64_t m_refreshDue = -1;
    // The window thread's: the page's embedded objects by resolved URL.
    std::map<std::string, CObjectEntry> m_objects;
    // The page a clone was made from, with a reference: set and cleared on the window thread,
    // read by a worker's status posts.
    std::atomic<CHtmlPage*> m_origin { nullptr };
    // The window thread's: the frame that made the page (deleted by ReleaseContent), the frames
    // of a frameset by FrameMapName, and the view's rectangle in its parent.
    CPageFrame* m_frame = nullptr;
    std::map<std::string, CPageFrame*> m_frameMap;
    platform::base::Rect m_viewRect;
    std::atomic<bool> m_hasAnimations { false };
    // The window thread's.
    EmbeddedObjectPtr m_background;

    // The thread running Load's, while it runs: the settings of the host it parses for, and
    // whether a BASE was applied yet.
    CPageSettings m_parseSettings;
    bool m_parseSawBase = false;
};

} // namespace marvik
