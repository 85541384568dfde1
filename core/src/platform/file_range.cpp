/*
 * Reads a slice of an open file with a single readAt call.
 */
#include "core/src/platform/file_range.h"

std::optional<QByteArray> readRange(const OpenFile& file, std::int64_t offset, std::int64_t length) {
  if (!file.isOpen() || offset < 0 || length < 0) return std::nullopt;
  QByteArray bytes(static_cast<qsizetype>(length), Qt::Uninitialized);
  const std::int64_t got = file.readAt(offset, bytes.data(), length);
  if (got < 0) return std::nullopt;
  // Asking for 100 bytes with 40 left returns 40; at the end, an empty array, not nullopt.
  bytes.truncate(static_cast<qsizetype>(got));
  return bytes;
}
