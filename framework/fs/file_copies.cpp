#include "framework/fs/file_copies.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <utility>

#include "framework/core/text.h"
#include "framework/fs/block_writer.h"
#include "framework/fs/errno_code.h"
#include "framework/fs/fault_seams.h"
#include "framework/fs/path.h"
#include "framework/fs/staged_file.h"

namespace fw::fs {

namespace {

constexpr const char* Layer = "File system";

} // namespace

// One destination: its staged file and the thread that writes into it.
struct FileCopies::Copy {
    std::string native;
    std::string key;       // the name in upper case, by which copies are found
    bool original = false; // the destination is the original file itself
    std::optional<StagedFile> staged;
    std::unique_ptr<detail::BlockWriter> writer;
    // Its answer once it is settled: put in place, refused at its begin,
    // failed, given up or abandoned.
    std::optional<core::Expected<void>> committed;
};

FileCopies::FileCopies(std::string_view original) : m_original(resolve(original).string()) {}

FileCopies::~FileCopies() = default;

// Names that differ in case only are one file, as resolve() and the list of
// names being written see them.
FileCopies::Copy* FileCopies::find(const std::string& native) const
{
    const std::string key = core::upperCase(native);
    const auto at = std::find_if(m_copies.begin(), m_copies.end(),
                                 [&key](const std::unique_ptr<Copy>& copy) { return copy->key == key; });
    return at == m_copies.end() ? nullptr : at->get();
}

void FileCopies::add(std::string_view destination)
{
    const std::string native = resolve(destination).string();
    if (find(native))
        return;
    Copy& copy = *m_copies.emplace_back(std::make_unique<Copy>());
    copy.native = native;
    copy.key = core::upperCase(native);
    copy.original = copy.key == core::upperCase(m_original);
}

bool FileCopies::has(std::string_view destination) const { return find(resolve(destination).string()) != nullptr; }

void FileCopies::begin()
{
    m_begun = true;
    for (const std::unique_ptr<Copy>& copy : m_copies) {
        if (copy->original)
            continue;
        if (auto staged = StagedFile::begin(copy->native); staged) {
            copy->staged.emplace(std::move(*staged));
            copy->writer = std::make_unique<detail::BlockWriter>(copy->staged->descriptor());
        } else {
            copy->committed = std::unexpected(staged.error());
        }
    }
}

void FileCopies::startWrite(std::span<const char> bytes, off_t offset)
{
    if (!m_begun)
        begin();
    for (const std::unique_ptr<Copy>& copy : m_copies) {
        if (copy->writer)
            copy->writer->start(bytes, offset);
    }
}

// A copy whose write failed is given up at once: on a full disk the room
// its temporary took goes back to the original, which is still being
// written. Its commit() says why it was not made.
void FileCopies::finishWrite()
{
    for (const std::unique_ptr<Copy>& copy : m_copies) {
        if (!copy->writer)
            continue;
        if (const int error = copy->writer->finish(); error != 0) {
            drop(*copy, copyFailed(*copy, error));
            m_freedRoom = true;
        }
    }
}

std::unexpected<core::Error> FileCopies::copyFailed(const Copy& copy, int error)
{
    return core::fail(Layer, "cannot copy to " + copy.native + ": " + std::strerror(error),
                      detail::codeForErrno(error));
}

core::Expected<void> FileCopies::putInPlace(Copy& copy)
{
    int error = copy.writer->finish();
    copy.writer.reset();
    StagedFile staged = std::move(*copy.staged);
    copy.staged.reset();
    struct stat original;
    if (::stat(m_original.c_str(), &original) == 0)
        ::fchmod(staged.descriptor(), original.st_mode & 07777);
    // A copy counts as one write for fault injection, as copyFile()'s does.
    if (error == 0 && detail::writeFails())
        error = ENOSPC;
    if (error != 0) {
        staged.abandon();
        return copyFailed(copy, error);
    }
    return staged.commit();
}

core::Expected<void> FileCopies::commit(std::string_view destination)
{
    Copy* found = find(resolve(destination).string());
    if (!found)
        return core::fail(Layer, "no copy to " + std::string(destination) + " was added",
                          core::ErrorCode::FileSystemError);
    Copy& copy = *found;
    if (copy.original)
        return {};
    if (!m_begun)
        begin(); // an original of no bytes at all: its copies are empty too
    if (!copy.committed)
        copy.committed = putInPlace(copy);
    return *copy.committed;
}

void FileCopies::drop(Copy& copy, std::unexpected<core::Error> why)
{
    copy.writer.reset();
    copy.staged.reset();
    copy.committed = std::move(why);
}

bool FileCopies::giveUp(int error)
{
    bool freed = false;
    for (const std::unique_ptr<Copy>& copy : m_copies) {
        if (copy->staged && !copy->committed) {
            drop(*copy, copyFailed(*copy, error));
            freed = true;
        }
    }
    return freed || m_freedRoom;
}

void FileCopies::abandon()
{
    for (const std::unique_ptr<Copy>& copy : m_copies) {
        if (!copy->committed && !copy->original)
            drop(*copy,
                 core::fail(Layer, "the copy to " + copy->native + " was abandoned", core::ErrorCode::FileSystemError));
    }
}

} // namespace fw::fs
