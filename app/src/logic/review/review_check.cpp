/*
 * Compares recorded files with a fresh status, tests folder containment by climbing parents, and
 * turns ticks into removal requests. Only ReviewFolders keeps state: the folder ids its
 * constructor gathers, and the answers hold() stores as it climbs. Neither is refreshed, so seeing
 * later changes on disk takes a new object.
 */
#include "app/src/logic/review/review_check.h"

namespace {

// The folder holding `path`: "/" for a name at the top.
QString folderOf(const QString& path) {
  const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
  // Covers both -1 and 0: for "/a", left(0) would be empty. "/a/b" gives "/a", and "/" gives
  // itself, so a climb has to stop there on its own.
  return slash <= 0 ? QStringLiteral("/") : path.left(slash);
}

}  // namespace

std::optional<MemberChange> memberChange(const FileSystem& fs, const DuplicateFile& file) {
  const std::optional<FileStatus> now = fs.status(file.path);
  if (!now) return MemberChange::vanished;
  // Identity is compared before the stamp, so another file at the path counts as replaced even
  // when its stamp matches.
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

ReviewFolders::ReviewFolders(const FileSystem& fs, const QStringList& folders) : fs_(fs) {
  for (const QString& folder : folders) {
    const std::optional<QString> real = fs.realFolderPath(folder);
    const std::optional<FileStatus> status = real ? fs.status(*real) : std::nullopt;
    if (status && status->type == FileType::folder) folders_.insert(status->id);
  }
}

bool ReviewFolders::hold(const QString& path) {
  const QString given = folderOf(path);
  if (const auto known = within_.constFind(given); known != within_.constEnd()) return *known;
  // Up from the real folder, by identity, until a folder whose answer is
  // known; every folder on the way gets the same answer.
  QStringList walked{given};
  bool held = false;
  if (const std::optional<QString> real = fs_.realFolderPath(given)) {
    for (QString folder = *real;; folder = folderOf(folder)) {
      if (const auto known = within_.constFind(folder); known != within_.constEnd()) {
        held = *known;
        break;
      }
      walked << folder;
      const std::optional<FileStatus> status = fs_.status(folder);
      if (status && folders_.count(status->id) > 0) {
        held = true;
        break;
      }
      if (folder == QLatin1String("/")) break;
    }
  }
  // With "/link" leading to "/data/x" and "/data" among the folders, "/link", "/data/x" and
  // "/data" are all stored as true. A folder that cannot be resolved is stored as false.
  for (const QString& folder : walked) within_.insert(folder, held);
  return held;
}

QList<RemovalRequest> reviewRequests(const ReviewReport& report) {
  if (report.ticked.isEmpty()) return copiesOf(report.groups);
  QList<RemovalRequest> requests;
  for (const DuplicateGroup& group : report.groups) {
    QStringList paths;
    for (const DuplicateFile& file : group.files) {
      // A ticked original is requested like any other member.
      if (report.ticked.contains(file.path)) paths.append(file.path);
    }
    if (!paths.isEmpty()) requests.append(RemovalRequest{group, paths, false});
  }
  return requests;
}
