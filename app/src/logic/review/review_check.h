#pragma once
// What a saved review's members look like on disk now, whether they lie in
// the folders the review was made of, and which of them an action on the
// review removes.
//
// Only the members' status is read, never their content: a review of large
// files opens and starts acting as quickly as one of small ones. Whether a
// file still holds its group's content is for the removal guard to find out
// from the files themselves when it acts; a digest in a report proves nothing.
//
// Thread rules: the checks block on the disk (stat calls); any thread whose
// file system is safe there. A ReviewFolders is used by one thread at a time.
#include "app/src/logic/removal/removal_guard.h"
#include "app/src/logic/review/review_report.h"
#include "core/src/platform/file_system.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>
#include <unordered_set>

// How a member differs from the review: gone, the same file with other
// content or times, another file at its path; or, found before acting, a
// file outside the folders the review was made of.
enum class MemberChange { vanished, changed, replaced, outsideFolders };

// How the file at `file.path` differs from `file.disk`; nothing when it is
// the file the review describes.
std::optional<MemberChange> memberChange(const FileSystem& fs, const DuplicateFile& file);

// The members of `groups` that differ, by path.
QHash<QString, MemberChange> changedMembers(const FileSystem& fs, const QList<DuplicateGroup>& groups);

// The folders a review was made of, known by (device, inode) as they are now.
// A path is within them when the folder really holding it (links and ".." in
// the path followed) or one above that is one of them: a link or ".." that
// leads out of them leads out, a folder given through a link or a bind mount
// is the folder it reaches, and a mount inside one is part of it (a scan
// enters mounts). A folder that no longer exists holds nothing.
class ReviewFolders {
 public:
  ReviewFolders(const FileSystem& fs, const QStringList& folders);

  // Whether the file at `path` lies within the folders. Remembers each
  // folder's answer, so the members of one folder cost one look.
  bool hold(const QString& path);

 private:
  const FileSystem& fs_;
  std::unordered_set<FileId, FileIdHash> folders_;
  QHash<QString, bool> within_;  // folder path (as given or real) -> held
};

// What an action on the review removes: the ticked members when the review
// has any, else every member but the originals, group by group.
QList<RemovalRequest> reviewRequests(const ReviewReport& report);
