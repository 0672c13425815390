#pragma once
// Writing a whole block at a place in a file.

#include <sys/types.h>

#include <cstddef>

namespace fw::fs::detail {

// Writes all `size` bytes at `offset` of `fd`, going on after short writes
// and interruptions. Returns 0, or the errno of the write that failed (a
// write that makes no progress counts as a full disk).
[[nodiscard]] int writeAllAt(int fd, const char* data, std::size_t size, off_t offset);

} // namespace fw::fs::detail
