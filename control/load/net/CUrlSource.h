#pragma once

#include "control/load/net/CContentBuffer.h"
#include "control/url/CUrl.h"
#include "platform/base/IByteReader.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace marvik {

class CPageHost;

// Delivers the bytes of one URL to a load job, whatever the scheme, and keeps a copy of what it
// delivered in its content buffer, which the page or object takes over after the load. Bytes put
// back with PushBack are delivered again before anything new, so that readers can look ahead. A
// source may also receive ahead of its reader straight into the content (ReceiveRoom, Received):
// those bytes are held at the content's end and delivered after the pushed-back ones.
//
// Threads: the load job's worker opens, reads, pushes back and detaches. The window thread may at
// the same time look at the content (LockContent, GetBytesReceived) and Abort; the source's lock
// serialises the content and the held bytes between them, and Abort only sets flags, which the
// worker's next read sees. The reference count is shared by every holder.
class CUrlSource : public platform::base::IByteReader {
public:
    CUrlSource(const CUrl& url, CPageHost* owner);
    CUrlSource(const CUrlSource&) = delete;
    CUrlSource& operator=(const CUrlSource&) = delete;

    // Opens the URL; the ok flag takes the result. earlyReturn lets a network read hand out what
    // has arrived before its buffer is full.
    virtual bool Open(bool earlyReturn) = 0;
    virtual void Close() { }
    // Marks the source aborted and no longer ok; safe from any thread.
    virtual void Abort();
    virtual void SetEarlyReturn(bool) { }
    // The body length a response header announced (0: none), told after RestartContent. A source
    // whose data can break off checks what arrives against it.
    virtual void ExpectBody(std::int64_t) { }
    // Hands the content over, rewound to its start; the source keeps none afterwards.
    virtual std::unique_ptr<CContentBuffer> Detach();

    void AddRef();
    // Deletes the source when the last holder releases it.
    void Release();

    // How many bytes a read delivers now without waiting: those put back or received ahead, and any
    // the source holds already. Asked by the reader.
    virtual std::size_t ReadableNow() const;
    // Whether every byte the source delivers is in memory already (text handed over, a generated
    // page, stored content read again): nothing a server or a file could make grow without end.
    virtual bool IsInMemory() const { return false; }

    // Puts bytes back in front of the read position, in their order.
    void PushBack(const void* bytes, std::size_t n);
    // Whether the next bytes, after any blanks, tabs, CR and LF, are text (letters compared without
    // regard to case), looking at no more than n bytes (at most 256). Every byte looked at is put
    // back.
    bool PeekMatch(std::string_view text, std::size_t n);

    // Adds delivered bytes to the content; a failed write makes the source broken and not ok.
    void AppendContent(const void* bytes, std::size_t n);
    // Empties the content and puts the held bytes (put back, received ahead) in it, still to be
    // delivered: called after a response header, so that the content holds the body only.
    void RestartContent();

    // The content while the lock is held. The guard hands out the buffer (null once detached) only
    // while it lives, and puts the buffer's read position back when it ends. It stays on the thread
    // that took it.
    class ContentLock {
    public:
        ContentLock(ContentLock&& other) noexcept;
        ~ContentLock();
        ContentLock(const ContentLock&) = delete;
        ContentLock& operator=(const ContentLock&) = delete;
        ContentLock& operator=(ContentLock&&) = delete;

        CContentBuffer* get() const { return m_content; }
        CContentBuffer* operator->() const { return m_content; }
        explicit operator bool() const { return m_content != nullptr; }

    private:
        friend class CUrlSource;
        explicit ContentLock(CUrlSource& source);

        CUrlSource* m_source; // null once moved from
        CContentBuffer* m_content;
        std::uint64_t m_savedPosition = 0;
    };
    ContentLock LockContent();

    // The bytes the reader has taken so far: the content less what is held for it.
    std::uint64_t GetBytesReceived() const;

    bool IsOk() const { return m_ok.load(); }
    bool IsAborted() const { return m_aborted.load(); }
    // True once the source lost data: a content write failed, or the connection broke off.
    bool IsBroken() const { return m_broken.load(); }
    const CUrl& GetUrl() const { return m_url; }
    CPageHost* GetOwner() const { return m_owner; }

protected:
    // Only Release deletes a source.
    ~CUrlSource() override;

    // Moves held bytes into the buffer, as many as there are up to count: those put back first,
    // then those received ahead.
    std::size_t TakePushBack(void* buffer, std::size_t count);
    // Room at the content's end for a receive of at least n bytes, written without the lock; empty
    // once the content is detached. Only the worker changes the content, so the room stays put
    // until it calls Received.
    std::span<char> ReceiveRoom(std::size_t n);
    // The first n bytes of the room have come: they join the content, held for the reader. A
    // failed write makes the source broken and not ok.
    void Received(std::size_t n);

    std::atomic<bool> m_ok { false };
    std::atomic<bool> m_aborted { false };
    std::atomic<bool> m_broken { false };
    CUrl m_url;
    CPageHost* m_owner;
    // Under m_lock: the content, the pushed-back bytes (kept last first) and how many bytes at the
    // content's end were received ahead of the reader.
    mutable std::recursive_mutex m_lock;
    std::unique_ptr<CContentBuffer> m_content;
    std::vector<std::uint8_t> m_pushBack;
    std::size_t m_receivedAhead = 0;

private:
    std::atomic<int> m_refCount { 1 };
};

// Releases a source when it goes out of scope.
struct UrlSourceRelease {
    void operator()(CUrlSource* source) const
    {
        if (source)
            source->Release();
    }
};
using UrlSourcePtr = std::unique_ptr<CUrlSource, UrlSourceRelease>;

// Copies what the source delivers into a new file at path, until a read delivers nothing. 0 when
// every byte was written, -1 when the file could not be made, written or closed.
int SaveSourceToFile(const std::string& path, CUrlSource& source);
// Writes what the source delivers to the open file, until a read delivers nothing; false as soon
// as a write fails.
bool CopySourceTo(int fd, CUrlSource& source);

// Reads the source to its end and drops what it delivers.
void DrainSource(CUrlSource& source);

// Reads until count bytes have come or a read delivers nothing: how many came.
std::size_t ReadUpTo(platform::base::IByteReader& source, void* bytes, std::size_t count);

} // namespace marvik
