#pragma once
// Removing whole duplicate folders: every file below them goes through the
// removal guard like any copy (one request per file group, so the guard sees
// every member the action takes from that group), and only then are the
// emptied folders removed, deepest first, through the file-system door. A
// folder that holds anything by then (a file the guard kept, one that arrived
// meanwhile) stays with it.
//
// Thread-safe: plain values and free functions.
#include "app/src/logic/grouping/folder_groups.h"
#include "app/src/logic/removal/keep_policy.h"
#include "app/src/logic/removal/removal_guard.h"
#include "app/src/logic/scan/folder_tree.h"

#include <QList>
#include <QStringList>

#include <vector>

// The identical group with the folder `policy` keeps first: reference folders
// first, then the rule's order over each folder's oldest file time, total size
// and path. A contained-in group is returned as it is: its container is kept.
FolderGroup withKeptFolder(FolderGroup group, const KeepPolicy& policy);

// Every folder but the kept one of each group.
QStringList foldersToRemove(const QList<FolderGroup>& groups);

struct FolderToRemove {
  QString path;
  FileId id;  // as listed: a folder put in its place is not removed
};

struct FolderRemovalPlan {
  // The files below the folders, by file group; empty files form one group
  // of their own with every other empty file of the scan as survivors.
  QList<RemovalRequest> requests;
  // The folders and every folder below them, deepest first.
  std::vector<FolderToRemove> folders;
};

// `fileGroups`: the scan's groups as listed (members with their disk status).
FolderRemovalPlan planFolderRemoval(const FolderTree& tree, const QList<DuplicateGroup>& fileGroups,
                                    const QStringList& folders);

struct FolderOutcome {
  QString path;
  bool removed = false;
  QString reason;  // kept: why
};

// Removes each folder that is empty now; with `dryRun` removes nothing and
// says each would go.
std::vector<FolderOutcome> removeEmptiedFolders(const FileSystem& fs, const std::vector<FolderToRemove>& folders,
                                                bool dryRun);
