#include "framework/fs/block_writer.h"

#include <chrono>
#include <system_error>

#include "framework/fs/write_at.h"

namespace fw::fs::detail {

namespace {

// How long a side that waits for its turn keeps looking before it sleeps.
// A writer hands blocks over every few hundred microseconds, and waking a
// thread that went to sleep costs a good part of that: the kernel has to
// reach another processor, and on a virtual machine whose idle processors
// halt, the host has to wake it first. Measured on such a machine, the RTF
// stage took a third less time with this look-out than when each side
// slept at once. While it looks, a side yields its processor to any other
// thread that is ready to run (with fewer processors than threads, that is
// the very thread it waits for); one that waits longer, at the end of a
// file or on a slow disk, sleeps as before, so an idle writer costs nothing.
constexpr auto LookOut = std::chrono::microseconds(300);

// Waits while `turn` holds `value`; returns what it holds then.
template <class Turn>
Turn waitWhile(const std::atomic<Turn>& turn, Turn value)
{
    const auto until = std::chrono::steady_clock::now() + LookOut;
    Turn now = turn.load(std::memory_order_acquire);
    while (now == value && std::chrono::steady_clock::now() < until) {
        std::this_thread::yield();
        now = turn.load(std::memory_order_acquire);
    }
    while (now == value) {
        turn.wait(value, std::memory_order_acquire);
        now = turn.load(std::memory_order_acquire);
    }
    return now;
}

} // namespace

BlockWriter::BlockWriter(int fd) : m_fd(fd)
{
    try {
        m_thread = std::thread(&BlockWriter::run, this);
    } catch (const std::system_error&) {
        // Out of threads: start() writes on the caller's thread.
    }
}

BlockWriter::~BlockWriter()
{
    (void)finish(); // the owner has taken the error it wanted already
    if (!m_thread.joinable())
        return;
    m_turn.store(Turn::Stop, std::memory_order_release);
    m_turn.notify_all();
    m_thread.join();
}

void BlockWriter::write()
{
    if (m_error == 0)
        m_error = writeAllAt(m_fd, m_block.data(), m_block.size(), m_offset);
}

void BlockWriter::run()
{
    while (waitWhile(m_turn, Turn::Caller) == Turn::Writer) {
        write();
        m_turn.store(Turn::Caller, std::memory_order_release);
        m_turn.notify_all();
    }
}

void BlockWriter::start(std::span<const char> block, off_t offset)
{
    (void)finish(); // one block at a time; its error stays for the next finish()
    m_block = block;
    m_offset = offset;
    if (!m_thread.joinable()) {
        write();
        return;
    }
    m_busy = true;
    m_turn.store(Turn::Writer, std::memory_order_release);
    m_turn.notify_all();
}

int BlockWriter::finish()
{
    if (m_busy) {
        (void)waitWhile(m_turn, Turn::Writer); // it hands the turn back when written
        m_busy = false;
    }
    return m_error;
}

} // namespace fw::fs::detail
