// A parsing thread appends elements and text, directly and through the builder, while this thread
// reads, as the window thread does while a page loads. Built also under ThreadSanitizer.
#include "control/document/CDocumentBuilder.h"
#include "control/document/CDocumentStore.h"
#include "control/document/CFormElement.h"
#include "control/document/CFrameSetElement.h"
#include "control/document/CImageElement.h"
#include "control/document/CInputElement.h"
#include "control/document/CSelectElement.h"
#include "control/document/CTableElement.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace marvik;

namespace {

constexpr int Groups = 2000;
constexpr int CellsPerTable = 3;

std::string textOf(int index)
{
    return "e" + std::to_string(index) + ";";
}

// Each group is a text element, then a TABLE whose cells readers may only see all together.
void writeDocument(CDocumentStore& store)
{
    for (int g = 0; g < Groups; ++g) {
        int index = store.NewElement(FontNormal, KindText, BreakLine);
        store.AppendText(textOf(index));
        {
            // Appended and frozen under one hold of the lock, so no reader sees the bare TABLE.
            std::lock_guard<std::recursive_mutex> guard(store.GetLock());
            store.Freeze(store.NewElement(FontNormal, KindTable, BreakNone));
        }
        for (int c = 0; c < CellsPerTable; ++c) {
            index = store.NewElement(FontNormal, KindTableCell, BreakNone);
            store.AppendText(textOf(index));
        }
        store.Unfreeze();
    }
}

// Each form holds one hidden field named after the form's number. The FORM being parsed is the
// store's pending one; it and its range are written under the lock, as the builder does.
void writeForms(CDocumentStore& store, int forms)
{
    for (int f = 0; f < forms; ++f) {
        store.NewElement(FontNormal, KindText, BreakLine);
        CFormElement* form = nullptr;
        {
            std::lock_guard<std::recursive_mutex> guard(store.GetLock());
            auto made = std::make_unique<CFormElement>(ElementArgs { FontNormal, KindForm });
            form = made.get();
            form->firstIndex = store.AddElement(std::move(made));
            store.Pending().form = form;
        }
        auto field = std::make_unique<CInputElement>(ElementArgs { FontNormal, KindInput });
        field->typeCode = IFormField::TypeHidden;
        field->name = "f" + std::to_string(f);
        field->value = "v";
        store.AddElement(std::move(field));
        std::lock_guard<std::recursive_mutex> guard(store.GetLock());
        form->lastIndex = store.GetCount() - 1;
        store.Pending().form = nullptr;
    }
}

} // namespace

TEST(CDocumentStoreThreads, FormsAreReadWhileTheyAreParsed)
{
    constexpr int Forms = 1000;
    CDocumentStore store;
    std::atomic<bool> done { false };
    std::thread writer([&] {
        writeForms(store, Forms);
        done = true;
    });

    int failures = 0;
    int lastCount = 0;
    for (bool finished = false; !finished;) {
        finished = done;
        const int count = store.CountForms();
        if (count < lastCount)
            ++failures;
        lastCount = count;
        // Every counted form is complete, the newest as well as the older ones.
        for (int n = std::max(0, count - 3); n < count; ++n) {
            if (store.GetFormQuery(n, "") != "f" + std::to_string(n) + "=v")
                ++failures;
        }
        // The form still being parsed is not there, and the newest element belongs to the newest
        // counted form if to any: one hold of the lock keeps the writer still between the reads.
        std::lock_guard<std::recursive_mutex> guard(store.GetLock());
        const int counted = store.CountForms();
        if (store.GetFormQuery(counted, "") != "" || store.GetForm(counted))
            ++failures;
        const CFormElement* form = store.FindFormOfElement(store.GetLastIndex());
        if (form && form != store.GetForm(counted - 1))
            ++failures;
    }
    writer.join();

    EXPECT_EQ(failures, 0);
    EXPECT_EQ(store.CountForms(), Forms);
}

TEST(CDocumentStoreThreads, ReadersNeverSeeATornElementOrAHalfBuiltTable)
{
    CDocumentStore store;
    std::atomic<bool> done { false };
    std::thread writer([&] {
        writeDocument(store);
        done = true;
    });

    int failures = 0;
    int lastSeen = -1;
    while (!done || lastSeen < store.GetLastIndex()) {
        const int last = store.GetLastIndex();
        if (last < lastSeen)
            ++failures; // readers never see the document shrink
        lastSeen = last;
        for (int i = std::max(0, last - 8); i <= last; ++i) {
            const CHtmlElement* element = store.GetAt(i);
            if (!element) {
                ++failures;
                continue;
            }
            if (element->kind == KindTable && i + CellsPerTable > last)
                ++failures; // a table shows only once its cells are complete
            if (element->kind == KindTable)
                continue;
            // Every element but the newest has its whole text; the newest all or nothing.
            const int count = store.GetCount();
            const std::string text = store.GetElementText(i);
            if (text != textOf(i) && !(i == count - 1 && text.empty()))
                ++failures;
        }
        const int length = store.GetTextLength();
        if (static_cast<int>(store.GetTextRange(0, length).size()) != length)
            ++failures;
    }
    writer.join();

    EXPECT_EQ(failures, 0);
    EXPECT_EQ(store.GetLastIndex(), Groups * (CellsPerTable + 2) - 1);
    std::string expected;
    for (int i = 0; i < store.GetCount(); ++i)
        expected += store.GetAt(i)->kind == KindTable ? "" : textOf(i);
    EXPECT_EQ(store.GetTextRange(0, store.GetTextLength()), expected);
}

namespace {

constexpr int BuiltGroups = 300;

// Each group: a text, an IMG whose SRC arrives while it is open, a FORM holding a SELECT of two
// options, and a FRAMESET with one FRAME, all through the builder.
void buildGroups(CDocumentStore& store)
{
    CDocumentBuilder builder(store);
    for (int g = 0; g < BuiltGroups; ++g) {
        builder.NewElementOfKind(FontNormal, KindText, false);
        store.AppendText(textOf(g));
        builder.OpenImage()->src = textOf(g);
        builder.TakeImage();
        builder.OpenForm();
        CSelectElement* select = builder.OpenSelect();
        for (const char* label : { "a", "b" }) {
            builder.AddOption(*select, true);
            const int at = store.NewElement(FontNormal, KindOptionLabel, BreakNone);
            store.GetAt(at)->style |= StyleHiddenText;
            store.AppendText(label);
            select->optionLabelIndex = at;
        }
        builder.AddOption(*select, false);
        builder.TakeSelect();
        builder.CloseForm();
        builder.GetFrameSet();
        builder.StartFrameSet();
        builder.GetFrame();
        builder.EndFrame();
        builder.EndFrameSet();
    }
}

// What a reader may see of one element is complete; counts the closed FORMs.
int checkVisible(const CHtmlElement& element, int index, int& closedForms)
{
    switch (element.kind) {
    case KindImage:
        return static_cast<const CImageElement&>(element).src.empty() ? 1 : 0;
    case KindSelect: {
        const auto& select = static_cast<const CSelectElement&>(element);
        const std::vector<std::string> labels { "a", "b" };
        return select.optionLabels == labels && select.GetOptionCount() == 2 ? 0 : 1;
    }
    case KindForm: {
        const auto& form = static_cast<const CFormElement&>(element);
        closedForms += form.lastIndex > 0 ? 1 : 0;
        return form.firstIndex == index ? 0 : 1;
    }
    case KindFrameSet: {
        const auto& frameSet = static_cast<const CFrameSetElement&>(element);
        const bool complete = frameSet.HasStyle(StyleClosed) && frameSet.ownIndex == index
            && frameSet.lastIndex == index + 1 && frameSet.childCount == 1;
        return complete ? 0 : 1;
    }
    default:
        return 0;
    }
}

} // namespace

TEST(CDocumentStoreThreads, ReadersSeeNoElementTheBuilderStillBuilds)
{
    CDocumentStore store;
    std::atomic<bool> done { false };
    std::thread writer([&] {
        buildGroups(store);
        done = true;
    });

    int failures = 0;
    int polls = 0;
    for (bool finished = false; !finished; ++polls) {
        finished = done;
        std::lock_guard<std::recursive_mutex> guard(store.GetLock());
        const int last = store.GetLastIndex();
        int closedForms = 0;
        for (int i = 0; i <= last; ++i)
            failures += checkVisible(*store.GetAt(i), i, closedForms);
        // The FORM still being parsed is not counted; every other one is closed.
        if (store.CountForms() != closedForms)
            ++failures;
    }
    writer.join();

    EXPECT_EQ(failures, 0) << "in " << polls << " polls";
    EXPECT_EQ(store.GetLastIndex(), store.GetCount() - 1);
    EXPECT_EQ(store.CountForms(), BuiltGroups);
}

// The test thread builds tables nested three deep, each with a cell of text, while a reader
// polls as the layout would; it must never see a TABLE before its end, nor anything after one.
TEST(CDocumentStoreThreads, ReadersSeeNoTableBeforeItsEnd)
{
    constexpr int Tables = 300;
    CDocumentStore store;
    std::atomic<bool> done { false };
    std::atomic<int> failures { 0 };
    std::thread reader([&] {
        for (bool finished = false; !finished;) {
            finished = done;
            std::lock_guard<std::recursive_mutex> guard(store.GetLock());
            store.InvalidateTableLayout(0);
            const int last = store.GetLastIndex();
            for (int i = std::max(0, last - 40); i <= last; ++i) {
                const CHtmlElement* element = store.GetAt(i);
                if (element->kind != KindTable)
                    continue;
                const auto& table = static_cast<const CTableElement&>(*element);
                const bool ended = table.HasStyle(StyleClosed) && table.columnCount == 1
                    && table.rowCount == 1 && table.lastIndex > i && table.lastIndex <= last;
                failures += ended ? 0 : 1;
            }
        }
    });

    CDocumentBuilder builder(store);
    for (int t = 0; t < Tables; ++t) {
        for (int depth = 0; depth < 3; ++depth) {
            builder.OpenTable(AlignUnchanged);
            builder.OpenAutoCell(KindTableCell);
            store.AppendText(textOf(t));
        }
        for (int depth = 0; depth < 3; ++depth)
            builder.EndTable();
    }
    done = true;
    reader.join();

    EXPECT_EQ(failures, 0);
    EXPECT_EQ(store.GetLastIndex(), store.GetCount() - 1);
}
