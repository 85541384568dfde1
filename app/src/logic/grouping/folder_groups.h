#pragma once
// Whole folders that duplicate each other, found after an exact scan from its
// file groups and the walk's folder tree, in one pass up the tree and one
// down it.
//
// Identical folders: the same relative names of files and subfolders, empty
// ones included, and the same bytes under each name. A folder's signature is
// the SHA-256 of its entries sorted by name (name, and the content digest of a
// file or the signature of a subfolder). A folder holding anything the scan
// left out (excluded, too large, too small to be read, unreadable, links and
// special files), or a file no other file matches, has no signature. Folders
// without a byte of content (empty files and folders only) are never grouped.
//
// Contained in: a folder that is not identical to another, whose every file
// (empty ones included) also exists, under any name, somewhere below one
// other folder that is neither inside it nor around it. The smallest such
// folder is named. Folders are met in path order; a folder listed as
// contained never serves as a container, so of two folders holding the same
// files under other names only the first is listed.
//
// Only the outermost duplicates are shown: a group whose folders each sit in a
// different folder of one other identical group is part of that group; a
// folder inside a grouped or contained folder, or whose bytes all lie in
// grouped folders, is not looked at for containment. Folders made of the very
// same files (hard links) are one folder, not copies: a group lists them once.
// A folder reached twice (a link, overlapping roots) is listed once by the walk.
#include "app/src/logic/scan/folder_tree.h"
#include "app/src/logic/scan/models.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <cstdint>

enum class FolderGroupKind { identical, containedIn };

struct FolderGroupMember {
  QString path;
  // Every file below the folder, empty files included, each file once: a
  // further name of a file found elsewhere adds nothing.
  std::int64_t files = 0;
  std::int64_t bytes = 0;
  QDateTime oldest;  // the oldest modification time of its files; for keep rules
};

struct FolderGroup {
  FolderGroupKind kind = FolderGroupKind::identical;
  // identical: every member, oldest content first. containedIn: the folder
  // contained, then the folder that holds all its files.
  QList<FolderGroupMember> folders;

  // What removing every folder but one (identical) or the contained folder frees.
  std::int64_t wastedBytes() const;
  // The folder an action keeps: the first of identical folders, the container.
  qsizetype keptIndex() const { return kind == FolderGroupKind::containedIn ? 1 : 0; }
};

// The folder groups, most wasted bytes first. `fileGroups` are the exact
// groups of the scan that produced `tree` (keys are content digests in hex).
QList<FolderGroup> findFolderGroups(const FolderTree& tree, const QList<DuplicateGroup>& fileGroups);
