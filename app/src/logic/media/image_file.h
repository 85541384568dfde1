#pragma once
// Reading an image file for decoding: its structure is checked from the file
// first (checkImageLayout), so a file refused there is never read into
// memory, and only the bytes up to the image's end marker are read. Any
// thread.
#include "core/src/platform/file_system.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

struct ImageFileRead {
  enum class Outcome {
    unreadable,  // cannot be opened or read, or larger than the limit
    refused,     // structure over a parser limit: skip and count
    read,
  };
  Outcome outcome = Outcome::unreadable;
  QByteArray bytes;  // when read
};

// `path` is opened through `fs` (regular files only, never blocking); a file
// above `maxBytes` is not read.
ImageFileRead readImageFile(const FileSystem& fs, const QString& path, std::int64_t maxBytes);
