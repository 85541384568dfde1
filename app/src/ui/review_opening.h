#pragma once
// Opening a saved review: the report is read and every member checked on
// disk (gone, changed or replaced since it was saved). Members of a review
// of a similar mode get their details read again (a song's tags and length,
// an image's size and format), so their rows are labelled, shown and played
// as after the scan that found them; a report keeps no such details.
//
// Blocks on the disk (a second for 100,000 groups): call it on a worker
// thread. Any thread; `fs` must be safe on it.
#include "app/src/logic/review/review_check.h"
#include "app/src/logic/review/review_report.h"

#include <QHash>
#include <QString>

struct OpenedReview {
  ReviewReportRead read;
  QHash<QString, MemberChange> changed;  // by path
};

OpenedReview openReviewFile(const FileSystem& fs, const QString& path);

// `groups` with each member's details read again for `mode`: unchanged in
// exact mode; a member that cannot be read gets empty details of its kind.
QList<DuplicateGroup> withMemberDetails(const FileSystem& fs, ScanMode mode, QList<DuplicateGroup> groups);
