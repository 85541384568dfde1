#pragma once
// SHA-256 of a file's content, streamed through one 1 MiB buffer. Any thread.
#include "core/src/platform/file_system.h"

#include <QString>

#include <cstdint>
#include <optional>

// Lower-case hex digest of the first min(length, limit) bytes (the whole file
// without a limit), the length being read once at open: a file that grows is
// hashed up to that length, one that shrinks up to its end. Nothing when the
// file cannot be opened or read, or is not a regular file; never throws.
std::optional<QString> hashFileContent(const QString& path, std::optional<std::int64_t> limit = std::nullopt);

// The same over a file already opened (and verified) through the file-system
// layer, read from its current offset.
std::optional<QString> hashOpenFile(const OpenFile& file, std::optional<std::int64_t> limit = std::nullopt);
