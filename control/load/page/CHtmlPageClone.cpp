// One cached page shown in a second place: a clone reads a copy of its origin's response.
#include "control/load/page/CHtmlPage.h"

#include "control/load/host/CPageLayout.h"
#include "control/load/net/CMemorySource.h"
#include "control/load/page/CPageFrame.h"

namespace marvik {
namespace {

// The copy of an origin, whose URL follows the redirects its stored heads name.
class CCloneSource final : public CMemorySource {
public:
    using CMemorySource::CMemorySource;
    void Redirect(const CUrl& url) { m_url = url; }

private:
    ~CCloneSource() override = default;
};

// Heads that ask for another pass: a redirect, or a request for credentials.
bool AsksAgain(int status)
{
    return (status >= 300 && status <= 302) || status == 401 || status == 407;
}

} // namespace

std::string CHtmlPage::CopyContent() const
{
    // Each head read ends with its blank line. A page whose load still runs has its response on
    // the worker: only its content is read.
    std::string copy = GetJob() ? std::string() : GetResponse().rawHeader;
    ContentLock content = const_cast<CHtmlPage*>(this)->LockContent();
    if (!content)
        return copy;
    const std::uint64_t position = content->GetPosition();
    content->Seek(0);
    char piece[512];
    for (std::size_t n; (n = content->Read(piece, sizeof piece)) != 0;)
        copy.append(piece, n);
    content->Seek(position);
    return copy;
}

CHtmlPage* CHtmlPage::CloneInto(CPageHost& control)
{
    auto* frame = new CPageFrame(control, GetUrl());
    CHtmlPage* clone = frame->GetPage();
    AddRef();
    clone->m_origin.store(this);
    clone->LoadFromOrigin();
    return clone;
}

void CHtmlPage::ReloadFromOrigin()
{
    if (!m_origin.load())
        return;
    DetachContent();
    m_document.Reset();
    m_layout->ClearLayoutState();
    GetResponse().rawHeader.clear();
    LoadFromOrigin();
    m_layoutDirty = true;
    m_repaintAll = true;
}

void CHtmlPage::LoadFromOrigin()
{
    const CHtmlPage& origin = *m_origin.load();
    const bool header = !origin.GetJob() && !origin.GetResponse().rawHeader.empty();
    CUrl url = GetUrl();
    auto* copy = new CCloneSource(url, m_frame, origin.CopyContent());
    const UrlSourcePtr source(copy);
    source->Open(false);
    // A stored head is read again and again while it redirects or asks for credentials; one that
    // never ends fails the clone, as the load job's passes do.
    for (int passes = 0; header;) {
        ReadResponseHeader(*source);
        const int status = GetHttpStatus();
        if (!AsksAgain(status))
            break;
        if (++passes >= MaxClonePasses) {
            SetState(StateFailed);
            return;
        }
        if (status <= 302 && !GetResponse().location.empty()) {
            const CUrl base = url;
            url = CUrl(GetResponse().location, &base);
            copy->Redirect(url);
        }
    }
    Load(*source);
    ApplyBaseUrl(m_frame ? m_frame->GetPageSettings().IgnoreBaseInFile : false);
}

} // namespace marvik
