#include "control/load/page/CEmbeddedObject.h"

#include "control/load/host/CPageSettings.h"
#include "control/load/host/PageMessages.h"
#include "control/load/net/CreateUrlSource.h"
#include "control/render/AnimationControls.h"
#include "control/render/CHtmlImage.h"
#include "control/url/StringHelpers.h"
#include "platform/base/TempFolder.h"
#include "platform/win/PrivateEvent.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string_view>

namespace marvik {
namespace {

// Temporary media files are named "WM0001.avi" to "WM9999.avi" (".wav" for sounds).
constexpr int MaxTempNames = 9999;

struct KindName {
    std::string_view name;
    int kind;
};

constexpr KindName TypeKinds[] = {
    { "image/gif", CEmbeddedObject::KindGif },
    { "video/avi", CEmbeddedObject::KindAvi },
    { "audio/wav", CEmbeddedObject::KindWav },
    { "image/dib", CEmbeddedObject::KindBmp },
    { "image/bmp", CEmbeddedObject::KindBmp },
    { "image/jpg", CEmbeddedObject::KindJpeg },
    { "image/jpeg", CEmbeddedObject::KindJpeg },
    { "image/tga", CEmbeddedObject::KindTga },
    { "image/Targa", CEmbeddedObject::KindTga },
};

constexpr KindName ExtensionKinds[] = {
    { "gif", CEmbeddedObject::KindGif },
    { "avi", CEmbeddedObject::KindAvi },
    { "wav", CEmbeddedObject::KindWav },
    { "bmp", CEmbeddedObject::KindBmp },
    { "dib", CEmbeddedObject::KindBmp },
    { "jpg", CEmbeddedObject::KindJpeg },
    { "jpeg", CEmbeddedObject::KindJpeg },
    { "tga", CEmbeddedObject::KindTga },
    { "targa", CEmbeddedObject::KindTga },
};

// The name each decoder is chosen by, for the picture kinds.
constexpr const char* DecoderNames[] = { "Dummy.gif", "Dummy.bmp", "Dummy.jpg", "Dummy.tga" };

template <std::size_t N> int KindOf(std::string_view text, const KindName (&table)[N])
{
    for (const KindName& entry : table) {
        if (EqualsNoCase(text, entry.name))
            return entry.kind;
    }
    return CEmbeddedObject::KindUnknown;
}

// Only the control's own pages ("Quillon://Internal/..."), not its commands.
bool IsInternalPageUrl(const CUrl& url)
{
    return url.scheme == "Quillon" && url.host == "Internal";
}

// The text after the last "." of the path; empty without one.
std::string_view Extension(const std::string& path)
{
    const std::size_t dot = path.rfind('.');
    return dot == std::string::npos ? std::string_view() : std::string_view(path).substr(dot + 1);
}

// The kind the first two bytes of a picture show, or KindUnknown.
int KindFromSignature(const std::uint8_t (&bytes)[2])
{
    if (bytes[0] == 'B' && bytes[1] == 'M')
        return CEmbeddedObject::KindBmp;
    if (bytes[0] == 'G' && bytes[1] == 'I')
        return CEmbeddedObject::KindGif;
    if (bytes[0] == 0xFF && bytes[1] == 0xD8)
        return CEmbeddedObject::KindJpeg;
    return CEmbeddedObject::KindUnknown;
}

// A new file in the temporary folder under the first free name "WM<number>.<extension>", made
// exclusively and private, never through a link that stands under the name: its descriptor, or -1.
int CreateTempFile(const char* extension, std::string& path)
{
    const std::filesystem::path folder = platform::base::tempFolder();
    for (int i = 1; i <= MaxTempNames; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "WM%04d.%s", i, extension);
        const std::string candidate = (folder / name).string();
        const int fd
            = open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd != -1) {
            path = candidate;
            return fd;
        }
        // Any other failure fails every name alike: the folder is missing or not writable.
        if (errno != EEXIST)
            return -1;
    }
    return -1;
}

} // namespace

CEmbeddedObject::CEmbeddedObject(CPageHost* owner)
    : CLoadable(owner)
    , m_closing(owner ? owner->GetClosingFlag() : nullptr)
{
    ResetLoadable();
}

CEmbeddedObject::~CEmbeddedObject()
{
    if (!m_tempFile.empty())
        unlink(m_tempFile.c_str());
}

bool CEmbeddedObject::IsMedia() const
{
    const int kind = m_kind.load();
    return kind == KindAvi || kind == KindWav;
}

bool CEmbeddedObject::IsClosing() const
{
    return m_closing && m_closing->load();
}

bool CEmbeddedObject::IsLoadOver() const
{
    const int state = GetState();
    if (state != StateDone && state != StateFailed)
        return false;
    return !IsCancelled() || !GetJob();
}

bool CEmbeddedObject::HasFailed() const
{
    const int state = GetState();
    if (state == StateFailed)
        return true;
    if (state != StateDone)
        return false;
    // Cancelled, with its worker still at the image: nothing to show yet, nor to look at.
    if (!IsLoadOver())
        return true;
    const int http = GetHttpStatus();
    if (http == 401 || http == 407)
        return true;
    if (IsMedia())
        return m_tempFile.empty();
    return !m_image || m_image->GetPercentDecoded() < 100;
}

void CEmbeddedObject::SetState(int state)
{
    CLoadable::SetState(state);
    if (GetUrl().text.empty())
        return;
    const std::unique_lock guard = LockStatusPost();
    const int status = GetLoadStatus();
    if (ExchangeLastStatus(status) == status || IsClosing())
        return;
    AddRef();
    auto event = std::make_unique<platform::win::PrivateEvent>(
        WM_OBJECT_STATUS, static_cast<platform::win::WPARAM>(status));
    event->setReference<CEmbeddedObject>(this);
    PostToControl(std::move(event));
}

void CEmbeddedObject::Load(CUrlSource& source)
{
    AttachSource(source);
    const CUrl url = source.GetUrl();
    int kind = KindOf(GetResponse().contentType, TypeKinds);
    if (kind == KindUnknown && !IsInternalPageUrl(url))
        kind = KindOf(Extension(url.path), ExtensionKinds);
    if (kind == KindUnknown)
        kind = KindGif;
    m_kind = kind;

    const bool loaded = IsMedia() ? CopyMedia(source) : DecodePicture(source, source.GetOwner());
    // A source that lost data fails the object, whatever was made of it.
    const bool kept = loaded && !source.IsBroken();
    source.Close();
    DetachSource(kept);
    // Last: the state publishes the image and the file to the window thread.
    SetState(kept ? StateDone : StateFailed);
}

bool CEmbeddedObject::DecodePicture(CUrlSource& source, CPageHost* host)
{
    std::uint8_t signature[2];
    if (ReadUpTo(source, signature, sizeof signature) < sizeof signature)
        return false;
    source.PushBack(signature, sizeof signature);
    if (const int shown = KindFromSignature(signature); shown != KindUnknown)
        m_kind = shown;

    const int animation = host ? host->GetPageSettings().AnimationControl : PlaybackStart;
    auto image = std::make_shared<CHtmlImage>(host ? host->GetForceBackground() : nullptr);
    // Decoding now runs each picture as far as the bytes go: a picture still short of 100 percent
    // afterwards has had all its data. Its decoder would take a further call as the end of the
    // data and fill the rest blank, which would make a cut picture count as whole.
    image->Load(&source, DecoderNames[m_kind.load()], true, animation);
    const bool decoded = image->GetPercentDecoded() > MinimumPercent;
    m_image = std::move(image);
    return decoded;
}

bool CEmbeddedObject::CopyMedia(CUrlSource& source)
{
    std::string path;
    const int fd = CreateTempFile(m_kind == KindAvi ? "avi" : "wav", path);
    if (fd == -1)
        return false;
    source.SetEarlyReturn(true);
    bool copied = CopySourceTo(fd, source);
    if (close(fd) != 0)
        copied = false;
    if (!copied || source.IsBroken()) {
        unlink(path.c_str());
        return false;
    }
    m_tempFile = path;
    return true;
}

void CEmbeddedObject::FinishJob()
{
    SetJob(nullptr);
    const int state = GetState();
    const bool dropped = state == StateFailed
        || (state == StateDone && !IsCancelled() && m_image
            && m_image->GetPercentDecoded() <= MinimumPercent);
    if (dropped)
        m_image.reset();
}

void CEmbeddedObject::LoadInternalImage(int resourceId)
{
    CUrl url("Quillon://Internal/" + std::to_string(resourceId));
    const UrlSourcePtr source = CreateUrlSource(url, GetOwner());
    if (!source || !source->Open(false)) {
        SetState(StateFailed);
        return;
    }
    Load(*source);
}

} // namespace marvik
