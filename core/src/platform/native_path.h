#pragma once
// Lossless file names. On Linux a file name is a byte string that need not be
// valid UTF-8; the program keeps every path as a QString in which each byte of
// an invalid sequence becomes the lone code unit U+DC80 + byte (valid UTF-8
// never encodes such a unit, so the mapping is reversible). Text comparison,
// sorting and lower-casing keep working on these strings; every file operation
// must go through toNativePath(), and everything shown to a person through
// displayPath(). Thread-safe: pure functions.
#include <QString>

#include <string>

// Native bytes -> lossless path text.
QString pathFromNative(const std::string& bytes);
QString pathFromNative(const char* bytes);
// Lossless path text -> native bytes (the exact bytes the name was read from).
std::string toNativePath(const QString& path);
// Text for display: each escaped byte becomes U+FFFD.
QString displayPath(const QString& path);
// True when the path holds escaped bytes, i.e. its name is not valid UTF-8.
bool hasEscapedBytes(const QString& path);
