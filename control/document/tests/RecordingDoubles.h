#pragma once

#include "control/document/CDocumentStore.h"
#include "control/document/CHtmlElement.h"
#include "control/document/CTableCellElement.h"
#include "control/document/IDocumentBuilder.h"
#include "control/document/IFormFieldWindow.h"
#include "control/document/IFrameHost.h"
#include "control/document/IFrameSizeList.h"
#include "control/document/IMediaPlayer.h"

#include <cstdio>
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
    IMediaPlayer* CreateVideoPlayer() override { return make("video"); }
    IMediaPlayer* CreateSoundPlayer() override { return make("sound"); }

    RecordingPlayer* last = nullptr;
    // Off: the factory makes no player, as when no window can be had.
    bool makesPlayers = true;
    // What the Open of the players made answers.
    int openResult = 0;

private:
    RecordingPlayer* make(const char* name)
    {
        last = makesPlayers ? new RecordingPlayer(log, name) : nullptr;
        if (last)
            last->openResult = openResult;
        return last;
    }

    Log& log;
};

class RecordingBuilder : public IDocumentBuilder {
public:
    // Given a store, opens each implicit cell there as the table builder does: a cell that
    // auto-closes, on the open-element stack, then its break.
    void OpenImplicitCell() override
    {
        ++implicitCells;
        if (!cellsInto)
            return;
        auto cell = std::make_unique<CTableCellElement>(
            ElementArgs { FontNormal, KindTableCell, 0, cellsInto->GetTextLength() }, 0);
        CTableCellElement* made = cell.get();
        made->ownIndex = cellsInto->AddElement(std::move(cell));
        made->style |= StyleClosed;
        cellsInto->PushOpen(made);
        cellsInto->AddBreak(BreakNone);
    }
    CHtmlElement* FlushPending() override
    {
        ++flushes;
        return pendingObject;
    }

    CDocumentStore* cellsInto = nullptr;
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

// A field window that keeps its state as a Windows control would and writes each change to a
// shared log (prefixed with its name, when it has one); DestroyLater frees it, as the window thread
// would later. Its widget is null unless a test gives it a stand-in to compare.
class RecordingFieldWindow final : public IFormFieldWindow {
public:
    RecordingFieldWindow(Log& log, std::string name, int controlId = 0)
        : log(log)
        , name(std::move(name))
        , controlId(controlId)
    {
    }

    std::string GetText() const override { return text; }
    void SetText(std::string_view t) override
    {
        text = t;
        record("Text " + text);
    }
    void SetTextLimit(int limit) override { record("Limit " + std::to_string(limit)); }
    bool IsChecked() const override { return checked; }
    void SetChecked(bool on) override
    {
        checked = on;
        record(on ? "Check" : "Uncheck");
    }
    int GetCurrentSelection() const override { return current; }
    // As a single-selection list box: the current item is the one selected item.
    void SetCurrentSelection(int index) override
    {
        current = index;
        selected.assign(selected.size(), false);
        if (index >= 0)
            select(index, true);
        record("CurSel " + std::to_string(index));
    }
    bool IsItemSelected(int index) const override
    {
        return index >= 0 && index < static_cast<int>(selected.size()) && selected[index];
    }
    void SetItemSelected(int index, bool on) override
    {
        select(index, on);
        record("Sel " + std::to_string(index) + (on ? " on" : " off"));
    }
    int GetTopIndex() const override { return top; }
    void SetTopIndex(int index) override
    {
        top = index;
        record("Top " + std::to_string(index));
    }
    int GetItemCount() const override { return static_cast<int>(items.size()); }
    std::string GetItemText(int index) const override
    {
        return index >= 0 && index < GetItemCount() ? items[index] : std::string();
    }
    // Rows of itemHeight from the top item, as wide as the widest label's 8-pixel characters.
    platform::base::Rect GetItemRect(int index) const override
    {
        if (index < 0 || index >= GetItemCount())
            return {};
        return { 0, (index - top) * itemHeight, static_cast<int>(items[index].size()) * 8,
            (index - top + 1) * itemHeight };
    }
    void AddItem(std::string_view label) override
    {
        items.emplace_back(label);
        record("Item " + items.back());
    }
    void SetDropDownHeight(int height) override { record("DropDown " + std::to_string(height)); }
    int GetControlId() const override { return controlId; }
    platform::win::FontPtr GetFont() const override { return font; }
    void MoveWindow(const platform::base::Rect& rect) override { record("Move " + rectText(rect)); }
    void InvalidateWithErase() override { record("Invalidate"); }
    void ShowWindow(bool show) override { record(show ? "Show" : "Hide"); }
    QWidget* GetWidget() const override { return widget; }
    QObject* GetLifetimeObject() const override { return nullptr; }
    void DestroyLater() override
    {
        record("DestroyLater");
        delete this;
    }

    std::string text;
    bool checked = false;
    int current = -1;
    std::vector<bool> selected;
    int top = 0;
    std::vector<std::string> items;
    int itemHeight = 16;
    QWidget* widget = nullptr;
    platform::win::FontPtr font;

private:
    void select(int index, bool on)
    {
        if (index < 0)
            return;
        if (index >= static_cast<int>(selected.size()))
            selected.resize(index + 1, false);
        selected[index] = on;
    }
    void record(const std::string& call) { log.push_back(name.empty() ? call : name + " " + call); }

    Log& log;
    std::string name;
    int controlId;
};

// Makes recording windows named after their control id ("w7"), and logs what each is made with:
// "w7 Create Edit 0x44810080 at 0,0,0,0 font -13" (the font's height; "font none" without one).
class RecordingFieldWindowFactory : public IFormFieldWindowFactory {
public:
    explicit RecordingFieldWindowFactory(Log& log)
        : log(log)
    {
    }
    IFormFieldWindow* CreateFieldWindow(const FormWindowParams& params) override
    {
        static const char* const classes[]
            = { "Edit", "IsIndexEdit", "ComboBox", "ListBox", "Button", "CheckButton" };
        char style[16];
        std::snprintf(style, sizeof style, "0x%08X", static_cast<unsigned>(params.style));
        const std::string name = "w" + std::to_string(params.controlId);
        log.push_back(name + " Create " + classes[static_cast<int>(params.windowClass)] + " "
            + style + " at " + rectText(params.rect) + " font "
            + (params.font ? std::to_string(params.font->description().lfHeight) : "none"));
        last = new RecordingFieldWindow(log, name, params.controlId);
        last->font = params.font;
        return last;
    }

    RecordingFieldWindow* last = nullptr;

private:
    Log& log;
};

} // namespace marvik::testing
