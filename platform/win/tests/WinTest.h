#pragma once

#include "platform/win/Mailbox.h"
#include "platform/win/PrivateEvent.h"
#include "platform/win/QtDc.h"
#include "platform/win/Window.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPaintEvent>
#include <QPainter>

#include <atomic>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace platform::base {

inline void PrintTo(const Rect& rect, std::ostream* out)
{
    *out << "(" << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom
         << ")";
}

} // namespace platform::base

namespace platform::win::test {

// Runs the event loop until done() holds or the time is up; false on time-out. The default is
// generous: waiting ends as soon as done() holds, and a loaded machine may be slow.
inline bool processUntil(const std::function<bool()>& done, int timeoutMs = 10000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        // A deletion put off by a nested event loop waits for some other posted event otherwise.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

inline void processFor(int milliseconds)
{
    processUntil([] { return false; }, milliseconds);
}

// A window that writes what happens to it into a journal and lets a test hook each handler.
class TestWindow : public Window {
public:
    TestWindow(QWidget* parent, std::string name, std::vector<std::string>* journal = nullptr,
        WindowKind kind = WindowKind::Child)
        : Window(parent, kind)
        , name(std::move(name))
        , journal(journal)
    {
    }
    TestWindow(QWidget* parent, std::string name, int id, const base::Rect& rect,
        std::vector<std::string>* journal = nullptr)
        : Window(parent, id, rect, true)
        , name(std::move(name))
        , journal(journal)
    {
    }

    std::string name;
    std::vector<std::string>* journal;
    std::function<void()> whenDestroyed;
    std::function<void(unsigned)> whenTimer;
    std::function<void(PrivateEvent&)> whenMessage;
    // What onPaint draws; by default nothing beyond the erase.
    std::function<void(QPainter&, const base::Rect&)> draw;

    int paints = 0;
    int erases = 0;
    base::Rect lastUpdate;
    base::Rect lastClipBox; // of the context the last paint drew with
    QRegion painted; // every region painted since the test last cleared it
    std::vector<std::pair<int, int>> sizes;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        painted += event->region();
        Window::paintEvent(event);
    }
    void onDestroy() override
    {
        note("destroy " + name);
        if (whenDestroyed)
            whenDestroyed();
    }
    void onTimer(unsigned id) override
    {
        if (whenTimer)
            whenTimer(id);
    }
    void onSize(int width, int height) override { sizes.emplace_back(width, height); }
    void onMessage(PrivateEvent& event) override
    {
        if (whenMessage)
            whenMessage(event);
    }
    void onEraseBackground(Dc& dc, const base::Rect& update) override
    {
        ++erases;
        Window::onEraseBackground(dc, update);
    }
    void onPaint(Dc& dc, const base::Rect& update) override
    {
        ++paints;
        lastUpdate = update;
        lastClipBox = dc.clipBox();
        if (draw)
            draw(*static_cast<QtDc&>(dc).painter(), update);
    }

private:
    void note(const std::string& entry)
    {
        if (journal)
            journal->push_back(entry);
    }
};

// A record whose deletion is counted.
struct CountedRecord {
    explicit CountedRecord(std::atomic<int>& deleted, int value = 0)
        : deleted(deleted)
        , value(value)
    {
    }
    ~CountedRecord() { ++deleted; }
    CountedRecord(const CountedRecord&) = delete;
    CountedRecord& operator=(const CountedRecord&) = delete;

    std::atomic<int>& deleted;
    int value;
};

// A reference-counted object whose releases are counted; it deletes itself at 0.
class CountedReference {
public:
    explicit CountedReference(std::atomic<int>& released)
        : released_(released)
    {
    }
    CountedReference(const CountedReference&) = delete;
    CountedReference& operator=(const CountedReference&) = delete;

    void AddRef() { ++count_; }
    void Release()
    {
        ++released_;
        if (--count_ == 0)
            delete this;
    }

private:
    ~CountedReference() = default;

    std::atomic<int> count_ { 1 };
    std::atomic<int>& released_;
};

// Load jobs posting to one mailbox from threads of their own, each until the mailbox has turned it
// away a few times; the events carry counted records and references by turns.
class Posters {
public:
    static constexpr int kTurnedAway = 20;

    Posters(const std::shared_ptr<Mailbox>& mailbox, int threads)
    {
        for (int t = 0; t < threads; ++t)
            threads_.emplace_back([this, mailbox, t] { post(*mailbox, t); });
    }
    ~Posters() { join(); }
    Posters(const Posters&) = delete;
    Posters& operator=(const Posters&) = delete;

    void join()
    {
        for (std::thread& thread : threads_) {
            if (thread.joinable())
                thread.join();
        }
    }

    std::atomic<int> made { 0 };
    std::atomic<int> released { 0 };
    std::atomic<int> accepted { 0 };
    std::atomic<int> refused { 0 };

private:
    void post(Mailbox& mailbox, int t)
    {
        for (int i = 0, turnedAway = 0; turnedAway < kTurnedAway; ++i) {
            auto event = std::make_unique<PrivateEvent>(WM_USER + 0xE2, t, i);
            if (i % 2)
                event->setRecord(std::make_unique<CountedRecord>(released, i));
            else
                event->setReference(new CountedReference(released));
            ++made;
            if (mailbox.post(std::move(event))) {
                ++accepted;
            } else {
                ++refused;
                ++turnedAway;
            }
        }
    }

    std::vector<std::thread> threads_;
};

} // namespace platform::win::test
