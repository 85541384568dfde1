#pragma once
// EXIF through exiv2, from image bytes already in memory (JPEG, PNG, WebP and
// TIFF-based files; other bytes have no EXIF here). Files that
// checkImageLayout refuses (more metadata than its budget) are not parsed and
// have none.
//
// Thread rules: any thread may call the functions below at once. exiv2 is
// set up once, on the first parse (its own log output silenced), and each
// parse keeps its objects to itself.
#include "app/src/logic/scan/models.h"

#include <QByteArray>

#include <optional>

// Camera (make and model, an exact duplicate written once), capture time and
// ISO speed. Make, Model and DateTime are looked up in IFD0 first, then in the
// EXIF sub-directory; DateTimeOriginal and the ISO tags the other way round.
// Nothing when the bytes hold no EXIF or none of the three is readable. Never
// throws.
std::optional<ImageExifInfo> extractExif(const QByteArray& bytes);

// The EXIF orientation 1..8 (1 when absent, unreadable or out of range).
int exifOrientation(const QByteArray& bytes);

// "2021:07:04 18:30:05" style EXIF date-time -> local date-time; nothing when
// it does not read as a date, a space or "T", and a time.
std::optional<QDateTime> parseExifDateTime(const QString& text);
