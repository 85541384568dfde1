#include "app/src/logic/review/review_check.h"

#include "app/src/logic/scan/hashing.h"

std::optional<MemberChange> memberChange(const FileSystem& fs, const DuplicateFile& file) {
  const std::optional<FileStatus> now = fs.status(file.path);
  if (!now) return MemberChange::vanished;
  if (now->type != FileType::regular || !(now->id == file.disk.id)) return MemberChange::replaced;
  if (!now->sameContentStamp(file.disk)) return MemberChange::changed;
  return std::nullopt;
}

QHash<QString, MemberChange> changedMembers(const FileSystem& fs, const QList<DuplicateGroup>& groups) {
  QHash<QString, MemberChange> changed;
  for (const DuplicateGroup& group : groups) {
    for (const DuplicateFile& file : group.files) {
      if (const std::optional<MemberChange> change = memberChange(fs, file)) changed.insert(file.path, *change);
    }
  }
  return changed;
}

std::optional<MemberChange> changeBeforeRemoval(const FileSystem& fs, const DuplicateFile& file, const QString& key,
                                                bool verifyContent) {
  if (const std::optional<MemberChange> change = memberChange(fs, file)) return change;
  if (!verifyContent) return std::nullopt;
  const FsResult<OpenFile> opened = fs.openForReading(file.path, file.disk);
  if (!opened.ok()) return opened.error.changed ? MemberChange::changed : MemberChange::vanished;
  if (hashOpenFile(*opened.value) != key) return MemberChange::otherContent;
  return std::nullopt;
}

QList<RemovalRequest> reviewRequests(const ReviewReport& report) {
  if (report.ticked.isEmpty()) return copiesOf(report.groups);
  QList<RemovalRequest> requests;
  for (const DuplicateGroup& group : report.groups) {
    QStringList paths;
    for (const DuplicateFile& file : group.files) {
      if (report.ticked.contains(file.path)) paths.append(file.path);
    }
    if (!paths.isEmpty()) requests.append(RemovalRequest{group, paths, false});
  }
  return requests;
}
