#pragma once
// Reading a song's tags into an AudioFileInfo, shared by the music and sound
// engines. Thread-safe: every call opens its own reader on its own file, so
// several files may be read at once from pool threads.
#include "app/src/logic/scan/models.h"
#include "core/src/platform/file_system.h"

#include <QString>

#include <optional>


// What the tag reader gives for one file, before any fallback or trimming.
struct AudioTags {
  std::optional<QString> title;
  std::optional<QString> artist;
  std::optional<QString> album;
  std::optional<int> year;             // the year of the date tag
  std::optional<QString> genre;        // the first genre of the list
  std::optional<Milliseconds> duration;
  std::optional<int> bitrateKbps;      // the reader's value, already kbit/s
};

// Raw tags of the file at `path` (a lossless path, opened through `fs`:
// never blocks, regular files only, any length). Any
// reader failure, an unreadable or non-audio file, or a file without a tag
// block gives nullopt: "no tags", and so does a file whose structure
// audioLayoutRefused rejects, before the tag parser sees it. Never throws.
std::optional<AudioTags> readAudioTags(const FileSystem& fs, const QString& path);

// The member info of a song: the tags, the file name as fallback when the
// title tag is absent or empty (artist taken from the name only when the tag
// has none), everything trimmed. nullopt when no non-blank title is found; a
// title tag of only spaces gives nullopt without trying the file name.
// Never throws.
std::optional<AudioFileInfo> readAudioInfo(const FileSystem& fs, const QString& path);

// The same from tags already read (nullopt tags = none); pure, for tests and
// for callers that read the tags themselves.
std::optional<AudioFileInfo> audioInfoFromTags(const QString& path, const std::optional<AudioTags>& tags);
