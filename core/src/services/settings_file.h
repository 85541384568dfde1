#pragma once
// File primitives of the settings store: folder creation, a bounded whole-file
// read, and a crash-safe whole-file replace. Paths are lossless path texts
// (core/src/platform/native_path.h). Errors come back as text for people.
// Thread-safe: no shared state; the store calls the writer from its own
// writer thread.
#include <QString>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

// Creates `folder` and every missing parent. nullopt on success.
std::optional<QString> createFolder(const QString& folder);

// The whole file, or nullopt when it is missing, unreadable or larger than
// `limit` bytes (read as damaged, never loaded into memory).
std::optional<std::string> readBoundedFile(const QString& path, std::size_t limit);

// Whether anything (file, folder, link, ...) is at `path`.
bool pathExists(const QString& path);

// Renames native path `from` onto `to`; 0 or the errno of the failure.
using RenameFn = std::function<int(const std::string& from, const std::string& to)>;
int renameNative(const std::string& from, const std::string& to);

// Writes `bytes` to `path` + ".tmp", flushes it to disk, then renames it onto
// `path`. When the rename fails the temporary file is copied over `path` and
// deleted. nullopt on success, else what went wrong; a failure before the
// rename leaves the old file untouched.
std::optional<QString> replaceFile(const QString& path, const std::string& bytes,
                                   const RenameFn& rename = renameNative);
