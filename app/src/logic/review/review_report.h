#pragma once
// A saved review: the groups of one scan with the user's originals and ticks,
// written as one JSON document (the report format) and read back.
//
// The reader takes the file as hostile: a size limit, limits on nesting and
// on the number of groups, members and folders, every field type-checked,
// and either the whole report or a clear error, never a part of one.
//
// Paths: a path is written as display text ("path"); one that is not valid
// UTF-8 also as the hex of its native bytes ("pathHex"), from which the
// reader restores it byte-exact. (Writing the hex of every path would double
// the report for nothing: a valid name's text is its bytes.) A group key
// with such bytes (a path, in the similarity modes) gets "keyHex" too.
//
// Thread rules: pure functions over values; any thread.
#include "app/src/logic/scan/scan_request.h"
#include "core/src/platform/file_system.h"

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct ReviewReport {
  // The scan whole: folders, mode and options, limits, reference folders and
  // keep rule. A report of version 1 has no limits, reference folders or
  // rule: it reads with none of them (and the oldest-first rule).
  ScanRequest request;
  QDateTime scannedAt;  // when the scan ended, UTC
  // Each member's `disk` is its status as scanned; `isOriginal` as the
  // review left it.
  QList<DuplicateGroup> groups;
  QSet<QString> ticked;  // member paths the user ticked
};

// Written by this version. A reader takes it and the versions before it;
// a program that knows only version 1 refuses a later report rather than act
// on it without its reference folders.
inline constexpr int kReviewReportVersion = 2;
inline constexpr int kOldestReviewReportVersion = 1;

// What a reader accepts at most. The defaults take a review of a million
// files (some 400 MB of report) and bound the memory of the parsed tree
// whatever the file holds (a list of millions of zeros, say).
struct ReviewReportLimits {
  std::size_t maxBytes = std::size_t{512} << 20;
  std::int64_t maxValues = 16'000'000;  // JSON values of any kind
  std::int64_t maxGroups = 1'000'000;
  std::int64_t maxMembers = 1'000'000;  // in all groups together
};

// The report as JSON text: UTF-8, on one line.
std::string reviewReportJson(const ReviewReport& report);

struct ReviewReportRead {
  std::optional<ReviewReport> report;
  QString error;  // when there is no report: what is wrong, in English
};

// Reads a report from its bytes.
ReviewReportRead parseReviewReport(std::string_view bytes, const ReviewReportLimits& limits = {});

// Reads the report file at `path` through `fs`.
ReviewReportRead readReviewReport(const FileSystem& fs, const QString& path, const ReviewReportLimits& limits = {});
