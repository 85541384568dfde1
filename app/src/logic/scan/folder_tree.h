#pragma once
// What the walk of a scan saw of each folder it listed, for grouping whole
// folders: which folder holds which file, the names that are not in the
// scan's file list (empty files, further names of a file already found), and
// whether the folder held anything the scan left out. Built by the walk,
// read-only afterwards.
#include "app/src/logic/scan/models.h"

#include <cstdint>
#include <vector>

struct ListedFolder {
  QString path;
  QString name;              // its name in its parent; empty for a root
  std::int32_t parent = -1;  // index in FolderTree::folders; -1 for a root
  FileId id;
  // Every entry of the folder itself was listed as a file, an empty file, a
  // further name or a listed subfolder: nothing excluded, too large, special
  // (links, devices, sockets), unreadable or entered elsewhere. Says nothing
  // about its subfolders, which carry their own flag.
  bool complete = true;
};

// A name whose file is not in the scan's file list under that name.
struct ListedName {
  std::int32_t folder = 0;
  QString name;
  // The index in FolderTree::files of the same file's first name (a hard
  // link), or -1 for an empty file.
  std::int64_t sameAs = -1;
  FileStatus disk;
};

struct FolderTree {
  std::vector<ListedFolder> folders;
  std::vector<FoundFile> files;        // every file the walk listed, as the engine had them
  std::vector<std::int32_t> folderOf;  // the folder of each entry of `files`
  std::vector<ListedName> otherNames;
};
