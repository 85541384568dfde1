/*
 * Reads a slice of an open file with positioned reads, repeated until the range is full or the
 * file ends.
 */
#include "core/src/platform/file_range.h"

#include <unistd.h>

#include <cerrno>

std::optional<QByteArray> readRange(const OpenFile& file, std::int64_t offset, std::int64_t length) {
  if (!file.isOpen() || offset < 0 || length < 0) return std::nullopt;
  QByteArray bytes(static_cast<qsizetype>(length), Qt::Uninitialized);
  std::int64_t got = 0;
  while (got < length) {
    const ssize_t n = ::pread(file.descriptor(), bytes.data() + got, static_cast<std::size_t>(length - got), offset + got);
    if (n < 0) {
      // Interrupted before any byte arrived: the same offset is tried again.
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    if (n == 0) break;
    got += n;
  }
  bytes.truncate(static_cast<qsizetype>(got));
  return bytes;
}
