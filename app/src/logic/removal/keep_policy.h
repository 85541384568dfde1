#pragma once
// Which member of each group is kept as its original, and which members no
// action may ever touch. A rule ranks the members; reference members (files
// below a reference folder) rank before all others, so a group keeps its
// reference copy whenever it has one. Ties fall to the next criterion of the
// rule, then to the oldest, finally to the path (code units), so a rule always
// names exactly one original.
//
// Thread-safe: plain values and free functions, no state of their own.
#include "app/src/logic/modes/keep_settings.h"
#include "app/src/logic/scan/models.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Folders given as the user wrote them, each also under its canonical path
// (the scan lists files under the roots' real paths). A path is inside when
// it is a folder itself or lies anywhere below it, compared by path identity.
class FolderSet {
 public:
  FolderSet() = default;
  // Resolves each folder through `fs`; one that does not exist is kept as given.
  FolderSet(const FileSystem& fs, const QStringList& folders);

  bool isEmpty() const { return folders_.isEmpty(); }
  // The folders as given.
  const QStringList& folders() const { return given_; }
  bool contains(const QString& path) const { return indexOf(path) >= 0; }
  // The position in the given list of the first folder holding `path`, or -1.
  int indexOf(const QString& path) const;

 private:
  struct Entry {
    QString identity;  // without a trailing slash, except for "/"
    int position = 0;
  };
  QList<Entry> folders_;
  QStringList given_;
};

struct KeepPolicy {
  KeepRule rule = KeepRule::oldest;
  FolderSet referenceFolders;
  FolderSet folderOrder;  // the folder list in order, for the first-folder rule
};

// True when `a` should be kept before `b` under `policy` (a strict order).
bool keptBefore(const DuplicateFile& a, const DuplicateFile& b, const KeepPolicy& policy);

// Marks the best-ranked member of `group` as its original and moves it to the
// front; the other members keep their order.
DuplicateGroup withOriginalBy(DuplicateGroup group, const KeepPolicy& policy);

// Every group with its original marked by `policy`, in the same order. A
// group whose members are all reference members is dropped: there is nothing
// in it to clean.
QList<DuplicateGroup> applyKeepPolicy(const QList<DuplicateGroup>& groups, const KeepPolicy& policy);
