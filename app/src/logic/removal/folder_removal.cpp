/*
 * Turns groups of duplicate folders into a removal plan, then deletes the folders once they are
 * empty. withKeptFolder puts the folder to keep first in an identical group, foldersToRemove
 * collects the paths of the others, and planFolderRemoval maps those paths onto the scanned tree,
 * giving one request per affected file group plus the folders in deletion order. The requests have
 * to be carried out between planning and removeEmptiedFolders, which only asks for empty folders
 * to go. Nothing is shared between the calls: the plan carries it all forward.
 */
#include "app/src/logic/removal/folder_removal.h"

#include <QCryptographicHash>
#include <QHash>

#include <algorithm>

namespace {

// A folder as a keep rule sees a member.
DuplicateFile asMember(const FolderGroupMember& folder) {
  // The total size stands in for a file size and the oldest file time for the modified time. There
  // is no media info, so pixels and playing time rank as 0 and those rules fall through to size or
  // time.
  return DuplicateFile{folder.path, folder.bytes, folder.oldest, false, {}, {}};
}

// A root such as "/" already ends in a slash; a second one would give a path the scan never
// listed.
QString childPath(const QString& folder, const QString& name) {
  return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

// Whether each folder lies in (or is) one of the folders to remove.
std::vector<bool> removedFolders(const FolderTree& tree, const QStringList& folders) {
  QHash<QString, std::size_t> indexOf;
  for (std::size_t f = 0; f < tree.folders.size(); ++f) indexOf.insert(tree.folders[f].path, f);
  enum : char { unknown, no, yes };
  std::vector<char> state(tree.folders.size(), unknown);
  for (const QString& path : folders) {
    // A path the tree does not list is ignored.
    if (const auto it = indexOf.constFind(path); it != indexOf.constEnd()) state[*it] = yes;
  }
  std::vector<std::size_t> chain;
  for (std::size_t f = 0; f < tree.folders.size(); ++f) {
    std::size_t at = f;
    // Climbs to the nearest folder with a known answer, or to a root. With /a marked yes, /a/b/c
    // passes c and b and stops at /a; both then get yes, so a later look at b ends at once.
    // Parents and children may be listed in any order.
    while (state[at] == unknown && tree.folders[at].parent >= 0) {
      chain.push_back(at);
      at = static_cast<std::size_t>(tree.folders[at].parent);
    }
    const char answer = state[at] == yes ? yes : no;
    // Only a root can still be unknown here: neither it nor the folders climbed through were asked
    // for.
    if (state[at] == unknown) state[at] = answer;
    for (const std::size_t below : chain) state[below] = answer;
    chain.clear();
  }
  std::vector<bool> removed(tree.folders.size());
  for (std::size_t f = 0; f < tree.folders.size(); ++f) removed[f] = state[f] == yes;
  return removed;
}

}  // namespace

FolderGroup withKeptFolder(FolderGroup group, const KeepPolicy& policy) {
  // An empty list has to leave here: min_element would return cend(), which is no member to move.
  if (group.kind != FolderGroupKind::identical || group.folders.isEmpty()) return group;
  const auto best = std::min_element(group.folders.cbegin(), group.folders.cend(),
                                     [&](const FolderGroupMember& a, const FolderGroupMember& b) {
                                       return keptBefore(asMember(a), asMember(b), policy);
                                     });
  group.folders.move(best - group.folders.cbegin(), 0);
  return group;
}

QStringList foldersToRemove(const QList<FolderGroup>& groups) {
  QStringList folders;
  for (const FolderGroup& group : groups) {
    for (qsizetype i = 0; i < group.folders.size(); ++i) {
      if (i != group.keptIndex()) folders.append(group.folders[i].path);
    }
  }
  return folders;
}

FolderRemovalPlan planFolderRemoval(const FolderTree& tree, const QList<DuplicateGroup>& fileGroups,
                                    const QStringList& folders) {
  const std::vector<bool> removed = removedFolders(tree, folders);
  QHash<QString, qsizetype> groupOf;
  for (qsizetype g = 0; g < fileGroups.size(); ++g) {
    for (const DuplicateFile& member : fileGroups[g].files) groupOf.insert(member.path, g);
  }
  QList<RemovalRequest> byGroup;
  // Request g belongs to fileGroups[g], so the index found in groupOf serves both lists.
  for (const DuplicateGroup& group : fileGroups) byGroup.append(RemovalRequest{group, {}, false});
  const auto inRemoved = [&](std::int32_t folder) { return removed[static_cast<std::size_t>(folder)]; };
  for (std::size_t i = 0; i < tree.files.size(); ++i) {
    if (!inRemoved(tree.folderOf[i])) continue;
    const qsizetype g = groupOf.value(tree.files[i].path, -1);
    // A file no other matches keeps its folder: nothing asks to remove it.
    if (g >= 0) byGroup[g].paths.append(tree.files[i].path);
  }
  // Empty files are all copies of each other; further names of a file join
  // its group under their own path.
  const QString emptyKey =
      QString::fromLatin1(QCryptographicHash::hash(QByteArray(), QCryptographicHash::Sha256).toHex());
  RemovalRequest empty{DuplicateGroup{emptyKey, 0, {}}, {}, false};
  for (const ListedName& name : tree.otherNames) {
    const QString path = childPath(tree.folders[static_cast<std::size_t>(name.folder)].path, name.name);
    // A negative sameAs marks an empty file; otherwise it is the index in tree.files of the same
    // file's first name.
    if (name.sameAs < 0) {
      const QDateTime modified = QDateTime::fromMSecsSinceEpoch(name.disk.modifiedNs / 1000000, Qt::UTC);
      empty.group.files.append(DuplicateFile{path, 0, modified, false, {}, name.disk});
      if (inRemoved(name.folder)) empty.paths.append(path);
      continue;
    }
    if (!inRemoved(name.folder)) continue;
    const FoundFile& first = tree.files[static_cast<std::size_t>(name.sameAs)];
    const qsizetype g = groupOf.value(first.path, -1);
    if (g < 0) continue;
    // The member list and the paths grow together, so a requested path is also a member of its
    // group. Size and time come from the first name, the disk status from this one.
    byGroup[g].group.files.append(DuplicateFile{path, first.size, first.modified, false, {}, name.disk});
    byGroup[g].paths.append(path);
  }
  FolderRemovalPlan plan;
  for (const RemovalRequest& request : byGroup) {
    if (!request.paths.isEmpty()) plan.requests.append(request);
  }
  if (!empty.paths.isEmpty()) plan.requests.append(empty);
  for (std::size_t f = 0; f < tree.folders.size(); ++f) {
    if (removed[f]) plan.folders.push_back(FolderToRemove{tree.folders[f].path, tree.folders[f].id});
  }
  // A folder's path is longer than its parent's: longest first empties children first.
  std::stable_sort(plan.folders.begin(), plan.folders.end(),
                   [](const FolderToRemove& a, const FolderToRemove& b) { return a.path.size() > b.path.size(); });
  return plan;
}

std::vector<FolderOutcome> removeEmptiedFolders(const FileSystem& fs, const std::vector<FolderToRemove>& folders,
                                                bool dryRun) {
  std::vector<FolderOutcome> outcomes;
  // A folder that fails is reported with its reason and the loop goes on; its parent comes later
  // and still holds it, so that one stays too.
  for (const FolderToRemove& folder : folders) {
    if (dryRun) {
      outcomes.push_back(FolderOutcome{folder.path, true, {}});
      continue;
    }
    const FsResult<Done> done = fs.removeEmptyFolder(folder.path, folder.id);
    outcomes.push_back(FolderOutcome{folder.path, done.ok(), done.ok() ? QString() : done.error.reason});
  }
  return outcomes;
}
