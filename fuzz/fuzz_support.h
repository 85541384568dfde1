#pragma once
// What every fuzz target needs once: a Qt application object (image readers
// load as plug-ins), silent libraries, and a scratch folder in memory for
// readers that only take paths.
#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

// Call from LLVMFuzzerInitialize.
void initFuzzing();

// A private folder on tmpfs (or the temporary folder), made once.
const QString& scratchFolder();

inline QByteArray bytesOf(const std::uint8_t* data, std::size_t size) {
  return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}
