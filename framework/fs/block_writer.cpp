#include "framework/fs/block_writer.h"

#include <system_error>

#include "framework/fs/write_at.h"

namespace fw::fs::detail {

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
    m_stopping = true;
    m_blockReady.release();
    m_thread.join();
}

void BlockWriter::write()
{
    if (m_error == 0)
        m_error = writeAllAt(m_fd, m_block.data(), m_block.size(), m_offset);
}

void BlockWriter::run()
{
    for (;;) {
        m_blockReady.acquire();
        if (m_stopping)
            return;
        write();
        m_blockWritten.release();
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
    m_blockReady.release();
}

int BlockWriter::finish()
{
    if (m_busy) {
        m_blockWritten.acquire();
        m_busy = false;
    }
    return m_error;
}

} // namespace fw::fs::detail
