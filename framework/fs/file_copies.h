#pragma once
// Copies of a file that are made while the file is written, from the very
// bytes it is written with.
//
// Copying a finished file reads every byte of it back. Where the file system
// cannot share blocks between files (ext4), even the kernel's own copy is a
// copy of each page, and by the time a large document is whole its first
// pages are long out of the processor's caches: copying it costs more than
// writing it did. A writer that knows its copies before it starts hands each
// block it writes to them as well, while the block is still in the caches,
// and each copy writes the block on a thread of its own beside the writer's
// own write, so a copy adds the time of no more than one write.
//
// Every copy is a staged file (staged_file.h) at its destination, begun when
// the first bytes arrive: until commit() puts it in place the destination
// stays as it was, so a copy of a file that failed, or that was never
// committed, leaves nothing behind. A copy whose write fails is given up
// at once, so that on a full disk its room goes back to the original, and
// says why at commit(), as copyFile() would; the writer and the other
// copies go on.
//
// A copy onto the original file itself (the same name, found as resolve()
// finds it) is that file: none is made, and its commit() has nothing to do.
// Two copies onto one name are one copy.
//
// The threads are block_writer.h's: they see nothing but their copy's
// descriptor and the block they are handed.

#include <sys/types.h>

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/error.h"

namespace fw::fs {

class FileCopies {
public:
    // Copies of the file that will be at `original` (a system path).
    explicit FileCopies(std::string_view original);
    ~FileCopies(); // copies that were not committed are abandoned
    FileCopies(const FileCopies&) = delete;
    FileCopies& operator=(const FileCopies&) = delete;

    // A copy at `destination` (a system path), replacing a file there (in
    // any case) when committed.
    void add(std::string_view destination);
    // A copy was added at `destination`, by this name or another of its file.
    bool has(std::string_view destination) const;

    // Starts writing `bytes` at `offset` of every copy, each on its own
    // thread, while the caller writes them to the original; `bytes` must
    // stay as they are until finishWrite(). The first call begins the
    // copies.
    void startWrite(std::span<const char> bytes, off_t offset);
    // Waits until every copy has written what startWrite() handed it.
    void finishWrite();

    // Puts the copy at `destination` (a name of an added copy) in place,
    // with the permission bits of the original, once the original is whole;
    // a second commit of it gives the first one's answer. The error says
    // why the copy was not made: its destination was refused
    // (replaceable.h), a write, the close or the rename failed.
    [[nodiscard]] core::Expected<void> commit(std::string_view destination);

    // Drops every copy not yet committed: their destinations stay as they
    // were, and are free for others to write or remove; a later commit()
    // says that the copy was abandoned.
    void abandon();

    // For an original that ran out of room (`error`, an errno): drops every
    // copy being written, whose commit() then says so, which frees the room
    // they took. True when that, or a copy that failed earlier, gave any
    // room back, so that writing the original again may succeed.
    [[nodiscard]] bool giveUp(int error);

private:
    struct Copy;
    Copy* find(const std::string& native) const;
    void begin();
    [[nodiscard]] core::Expected<void> putInPlace(Copy& copy);
    [[nodiscard]] static std::unexpected<core::Error> copyFailed(const Copy& copy, int error);
    static void drop(Copy& copy, std::unexpected<core::Error> why);

    std::string m_original; // native, as resolve() found it before the original was written
    std::vector<std::unique_ptr<Copy>> m_copies;
    bool m_begun = false;
    bool m_freedRoom = false; // a copy that failed to write was dropped
};

} // namespace fw::fs
