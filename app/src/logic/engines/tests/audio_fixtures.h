#pragma once
// Small real audio files with real tags for tests, made by the ffmpeg command
// line (silence at 8 kHz mono, so even minutes of audio are quick to encode).
// The container and codec follow the extension: .mp3, .flac, .ogg, .m4a, .wav.
#include "testing/temp_tree.h"

#include <QString>

#include <ostream>

#include <string>
#include <utility>
#include <vector>

// ffmpeg -metadata pairs, e.g. {{"title", "Song"}, {"artist", "Band"}}.
using SongTags = std::vector<std::pair<std::string, std::string>>;

// Writes a song of `seconds` at `relative` under the tree (parent folders
// created, the name may hold any bytes) and returns its native path. Throws
// std::runtime_error when ffmpeg fails.
std::string writeSong(const TempTree& tree, const std::string& relative, double seconds, const SongTags& tags = {});

// An MP3 whose only tag is an ID3v2.4 block built here byte by byte from the
// given frames (frame id, raw frame body), so tests can store what no
// well-behaved writer would: invalid UTF-8, NULs, huge values.
std::string writeMp3WithRawId3(const TempTree& tree, const std::string& relative,
                               const std::vector<std::pair<std::string, std::string>>& frames);

// A text frame body: UTF-8 encoding byte followed by `text` as raw bytes.
std::string id3Utf8Text(const std::string& text);

// Readable QString values in test failure messages.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
