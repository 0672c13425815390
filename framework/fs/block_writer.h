#pragma once
// A thread that writes blocks into one file while its caller goes on.
//
// A writer that streams a large file spends most of its time in the
// kernel, copying each block into the page cache. Handing the block to a
// thread of its own lets the writer read and prepare its next block
// meanwhile, and lets one block go to several files at once (file_copies.h).
//
//   start(block, offset) ── the thread writes; the caller leaves the block
//                           as it is and does other work ──> finish()
//
// The two sides take turns through one atomic value, which also carries
// every field below from one to the other. The thread sees only the
// descriptor and the block it is handed; it runs no framework code and is
// no framework thread. Where no thread can be started, start() writes the
// block itself: slower, and nothing else.

#include <sys/types.h>

#include <atomic>
#include <cstdint>
#include <span>
#include <thread>

namespace fw::fs::detail {

class BlockWriter {
public:
    explicit BlockWriter(int fd);
    ~BlockWriter(); // waits for a block being written
    BlockWriter(const BlockWriter&) = delete;
    BlockWriter& operator=(const BlockWriter&) = delete;

    // Starts writing all of `block` at `offset`; `block` must stay as it is
    // until finish(). A writer whose write failed writes nothing more.
    void start(std::span<const char> block, off_t offset);
    // Waits for the block that start() began. Returns the errno of the
    // first write that failed, or 0.
    [[nodiscard]] int finish();

private:
    enum class Turn : std::uint32_t { // four bytes: the width the kernel waits on directly
        Caller,                       // no block is being written: the caller may hand one over
        Writer,                       // the thread writes the block it was handed
        Stop,                         // the thread ends
    };

    void run();
    void write();

    int m_fd;
    int m_error = 0;
    std::span<const char> m_block;
    off_t m_offset = 0;
    bool m_busy = false; // a block was started and not finished
    std::atomic<Turn> m_turn{Turn::Caller};
    std::thread m_thread;
};

} // namespace fw::fs::detail
