#pragma once
// The texts of a file row, apart from the widgets that draw them. Pure
// functions of the records; safe on any thread.
#include "app/src/logic/removal/keep_policy.h"
#include "app/src/logic/scan/models.h"

#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QString>

class AppStrings;

// The part after the last "/" or "\" (the whole path when there is none).
QString fileNameOf(const QString& path);
// The path without its file name and the separator before it; empty when
// the path holds no separator.
QString folderOf(const QString& path);
// The date of a modification time in the language's short form with a
// four-digit year ("07.03.2024" in German), without the time.
QString formatModified(const QDateTime& moment, const QLocale& locale);
// "4000 × 3000 · JPEG · 2.1 MB", the size written by `locale`.
QString imageLine(const ImageFileInfo& info, const QLocale& locale);

// "1920 × 1080 · H264 · 29.97 fps · 01:02 · 4,500 kbps": the stream's picture,
// codec, frame rate, duration and bit rate, each left out when unknown.
QString videoLine(const VideoFileInfo& info, const QLocale& locale);

// One piece of an audio tag line; `differs` marks a tag whose value the
// group's original has and that differs from this file's.
struct TagPiece {
  QString text;
  bool differs = false;

  bool operator==(const TagPiece&) const = default;
};
// Title, artist, album, year and genre when present and not empty, then the
// duration and "{n} kbps". Nothing is marked on the original's own row.
QList<TagPiece> audioTagPieces(const AudioFileInfo& info, const AudioFileInfo* original, bool isOriginalRow);

// True when the member's details make its group "similar" rather than
// "identical" (images, music and sound modes).
bool isSimilarKind(const DuplicateFile& file);

class AppStrings;

// "N files smaller than 1 MB were not compared" after a scan of `options`
// whose minimum size left files out; empty when it left none out or the mode
// has no minimum size.
QString belowMinSizeText(const AppStrings& strings, const ScanStats& stats, const ScanOptions& options);

// The name of a keep rule as its menu entry shows it ("Keep the oldest").
QString keepRuleText(const AppStrings& strings, KeepRule rule);
