#pragma once

#include "control/document/CHtmlElement.h"
#include "control/document/IDocumentBuilder.h"
#include "control/document/IFormField.h"
#include "control/document/IFrameHost.h"
#include "control/document/IFrameSizeList.h"
#include "control/document/IMediaPlayer.h"

#include <string>
#include <vector>

namespace marvik::testing {

using Log = std::vector<std::string>;

inline std::string rectText(const platform::base::Rect& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right)
        + "," + std::to_string(r.bottom);
}

// A player that writes each call to a shared log; DestroyLater frees it, as the window thread
// would later.
class RecordingPlayer final : public IMediaPlayer {
public:
    RecordingPlayer(Log& log, std::string name)
        : log(log)
        , name(std::move(name))
    {
    }

    int Open(QWidget*, const std::string& file, int id) override
    {
        record("Open " + file + " " + std::to_string(id));
        open = openResult == 0;
        return openResult;
    }
    void Play(int loops) override { record("Play " + std::to_string(loops)); }
    void Pause() override { record("Pause"); }
    void Resume() override { record("Resume"); }
    void Stop() override { record("Stop"); }
    void Close() override { record("Close"); }
    bool IsOpen() const override { return open; }
    platform::base::Rect GetSourceRect() const override { return sourceRect; }
    void SetMouseOverLoops(int loops) override
    {
        record("MouseOverLoops " + std::to_string(loops));
    }
    bool HasWindow() const override { return true; }
    void MoveWindow(const platform::base::Rect& rect) override { record("Move " + rectText(rect)); }
    void ShowWindow(bool show) override { record(show ? "Show" : "Hide"); }
    void InvalidateWithoutErase() override { record("Invalidate"); }
    void OnPaletteChanged(QWidget*) override { record("PaletteChanged"); }
    void OnQueryNewPalette() override { record("QueryNewPalette"); }
    void DestroyLater() override
    {
        record("DestroyLater");
        delete this;
    }

    int openResult = 0;
    bool open = false;
    platform::base::Rect sourceRect;

private:
    void record(const std::string& call) { log.push_back(name + " " + call); }

    Log& log;
    std::string name;
};

class RecordingPlayerFactory : public IMediaPlayerFactory {
public:
    explicit RecordingPlayerFactory(Log& log)
        : log(log)
    {
    }
    IMediaPlayer* CreateVideoPlayer() override { return last = new RecordingPlayer(log, "video"); }
    IMediaPlayer* CreateSoundPlayer() override { return last = new RecordingPlayer(log, "sound"); }

    RecordingPlayer* last = nullptr;

private:
    Log& log;
};

class RecordingBuilder : public IDocumentBuilder {
public:
    void OpenImplicitCell() override { ++implicitCells; }
    CHtmlElement* FlushPending() override
    {
        ++flushes;
        return pendingObject;
    }

    int implicitCells = 0;
    int flushes = 0;
    CHtmlElement* pendingObject = nullptr;
};

class RecordingSizeList : public IFrameSizeList {
public:
    void Parse(std::string_view) override { }
    bool IsEmpty() const override { return false; }
    std::vector<int> ComputeSizes(int total) const override
    {
        ++computations;
        return { total / 2, total - total / 2 };
    }

    mutable int computations = 0;
};

class RecordingFrameHost : public IFrameHost {
public:
    void SetPageRect(const platform::base::Rect& rect) override { calls.push_back(rectText(rect)); }

    Log calls;
};

// A form field as the store sees one, with a window that is only compared, never used.
class FakeFormField : public CHtmlElement, public IFormField {
public:
    FakeFormField(int kind, int typeCode, QWidget* window = nullptr)
        : CHtmlElement(ElementArgs { FontNormal, kind })
        , typeCode(typeCode)
        , window(window)
    {
    }
    bool IsFormField() const override { return true; }
    int GetTypeCode() const override { return typeCode; }
    QWidget* GetFieldWindow() const override { return window; }

private:
    int typeCode;
    QWidget* window;
};

} // namespace marvik::testing
