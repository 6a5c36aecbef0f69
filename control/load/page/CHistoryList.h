#pragma once

#include <string>
#include <vector>

namespace marvik {

class CHistoryOwner;

// The back/forward list of a control: the URLs visited, in order, with the current one marked.
// URL texts compare case-sensitively throughout. At most MaxEntries entries: before an entry is
// added to a full list the second one goes; the first visited page always stays.
//
// Used on the window thread only.
class CHistoryList {
public:
    static constexpr int MaxEntries = 128;

    // The URL a FRAME of a frameset page showed, to show it again when the page is revisited.
    struct FrameRecord {
        int frame; // the FRAME's index in the page
        std::string url;
    };

    struct Entry {
        std::string url;
        std::string title; // empty until known
        std::vector<FrameRecord> frames;
    };

    explicit CHistoryList(const CHistoryOwner& owner);

    void RemoveAll();
    // Records a navigation to url: a step forth or back when a neighbour of the current entry has
    // it, else a new entry after the current one.
    void Visit(const std::string& url);
    void AppendVisit(const std::string& url, const std::string& title);
    // Gives every entry with the URL the title; an empty title changes nothing.
    void SetTitle(const std::string& url, const std::string& title);
    // Removes the first of the current, next, previous and last entries that has the URL; false
    // when none of them has it.
    bool RemoveUrl(const std::string& url);
    // Moves the current entry by delta (-1 back, +1 forth) when that stays inside the list, and
    // returns the current entry's URL; empty for an empty list.
    std::string Move(int delta);

    // The URL recorded for a FRAME of an entry, or empty.
    std::string GetFrameUrl(int entry, int frame) const;
    std::vector<std::string> GetUrls() const;
    // The titles in order, the URL standing in for a title not known yet.
    std::vector<std::string> GetTitles() const;

    int GetCount() const { return static_cast<int>(m_entries.size()); }
    int GetCurrent() const { return m_current; }
    int GetPrevious() const { return m_previous; }
    // The entry at index, or null; the page manager records a frameset's frames in it.
    Entry* GetEntry(int index);
    const Entry* GetEntry(int index) const;

private:
    void ApplyLimit();
    bool HasUrlAt(int index, const std::string& url) const;
    // Drops the entries from the current one on and puts url there.
    void ReplaceForward(const std::string& url);

    const CHistoryOwner& m_owner;
    std::vector<Entry> m_entries;
    int m_current = -1; // -1 when empty
    int m_previous = -1; // the current index before the last visit
};

} // namespace marvik
