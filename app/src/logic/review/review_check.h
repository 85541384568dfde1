#pragma once
// What a saved review's members look like on disk now, and which of them an
// action on the review removes.
//
// Thread rules: the checks block on the disk (stat, and reading whole files
// where content is verified); any thread whose file system is safe there.
#include "app/src/logic/removal/removal_guard.h"
#include "app/src/logic/review/review_report.h"
#include "core/src/platform/file_system.h"

#include <QHash>
#include <QString>

#include <optional>

// How a member differs from the review: gone, the same file with other
// content or times, another file at its path, or (exact mode, checked before
// removing) content whose digest is not the group's.
enum class MemberChange { vanished, changed, replaced, otherContent };

// How the file at `file.path` differs from `file.disk`; nothing when it is
// the file the review describes.
std::optional<MemberChange> memberChange(const FileSystem& fs, const DuplicateFile& file);

// The members of `groups` that differ, by path.
QHash<QString, MemberChange> changedMembers(const FileSystem& fs, const QList<DuplicateGroup>& groups);

// memberChange, and in exact mode (`verifyContent`) the file's content
// re-hashed to the group's key: a review names what to remove, so the digest
// it claims for a file is checked before the file goes, not taken on trust.
std::optional<MemberChange> changeBeforeRemoval(const FileSystem& fs, const DuplicateFile& file, const QString& key,
                                                bool verifyContent);

// What an action on the review removes: the ticked members when the review
// has any, else every member but the originals, group by group.
QList<RemovalRequest> reviewRequests(const ReviewReport& report);
