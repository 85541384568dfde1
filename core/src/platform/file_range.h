#pragma once
// Reading part of a file opened through file_system.h, for parsers' checks
// that look at a file's structure before anything reads it whole. Nothing
// here throws; any thread.
#include "core/src/platform/file_system.h"

#include <QByteArray>

#include <cstdint>
#include <optional>

// Up to `length` bytes of an open file from `offset` (fewer at its end);
// nothing on a read error.
std::optional<QByteArray> readRange(const OpenFile& file, std::int64_t offset, std::int64_t length);
