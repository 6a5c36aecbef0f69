#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace marvik {

// The bytes a source has delivered, kept for the page or object after its load (re-parsing,
// saving, the status page). Up to MemoryLimit bytes stay in memory; an append that would go past
// it first moves everything into a spill file in the temporary folder, so that large downloads do
// not grow the heap. The spill file is unlinked as soon as it is made: nothing needs its name, and
// a crash leaves nothing behind.
//
// Appends go to the end; reads go from a position of their own, which Seek moves. A receive may
// write straight into room at the end (Room, then Commit) without the owner's lock, since readers
// never look past the length. Otherwise not locked: the source that owns the buffer guards it with
// its lock, and after Detach it has one owner.
class CContentBuffer {
public:
    static constexpr std::uint64_t MemoryLimit = 0x20000;

    CContentBuffer() = default;
    // A buffer holding these bytes, in memory whatever their size.
    explicit CContentBuffer(std::string bytes);
    ~CContentBuffer();
    CContentBuffer(const CContentBuffer&) = delete;
    CContentBuffer& operator=(const CContentBuffer&) = delete;

    // Called before appending n bytes: moves the content to the spill file when the length would
    // pass MemoryLimit. When the file cannot be made or written, the content stays in memory.
    void Reserve(std::uint64_t n);
    // False when not every byte could be written (a full disk); the length then counts the bytes
    // that were.
    bool Append(const void* bytes, std::size_t n);
    // Room for at least n bytes at the end, more when the buffer has it spare, for a receive to
    // write into; the room lasts until the next call that changes the buffer. Once spilled, the
    // room is a staging block that Commit writes to the file.
    std::span<char> Room(std::size_t n);
    // The first n bytes of the room join the content, as Append would take them: past MemoryLimit
    // the content moves to the spill file. False when not every byte could be written.
    bool Commit(std::size_t n);
    // Gives back room beyond the content that is worth the copy, and the staging block: for a
    // buffer kept after its load.
    void ReleaseRoom();
    // Empties the buffer; a spill file stays in use. False when the file could not be cut.
    bool Truncate();

    // Reads up to count bytes from the read position and moves it on; 0 at the end or on an error.
    std::size_t Read(void* buffer, std::size_t count);
    // Reads up to count bytes from offset, leaving the read position; 0 at the end or on an error.
    std::size_t ReadAt(std::uint64_t offset, void* buffer, std::size_t count) const;
    // Moves the read position, at most to the end.
    void Seek(std::uint64_t position);
    std::uint64_t GetPosition() const { return m_position; }
    std::uint64_t GetLength() const { return m_length; }

    bool IsSpilled() const { return m_file != -1; }

private:
    bool Spill();

    // The content while not spilled, in its first m_length bytes; any bytes after them are room.
    // Once spilled, the staging block of Room.
    std::string m_memory;
    int m_file = -1; // the spill file, opened for appending
    std::uint64_t m_length = 0;
    std::uint64_t m_position = 0;
};

} // namespace marvik
