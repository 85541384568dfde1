#pragma once
// What the main window draws of the current or last scan. An immutable value:
// the scan controller replaces it whole on every change. The group list is an
// implicitly shared QList, so a state that keeps its groups shares them with
// its predecessor instead of copying them.
#include "app/src/logic/grouping/folder_groups.h"
#include "app/src/logic/scan/models.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

struct ScanUiState {
  ScanPhase phase = ScanPhase::idle;
  std::int64_t directoriesScanned = 0;
  std::int64_t filesFound = 0;
  std::optional<QString> currentFolder;
  std::int64_t processed = 0;
  std::optional<std::int64_t> total;
  std::optional<QString> currentFile;
  QList<DuplicateGroup> groups;
  // Whole folders that duplicate each other (exact scans), the kept folder
  // of each identical group first; most wasted bytes first.
  QList<FolderGroup> folderGroups;
  std::optional<ScanStats> stats;
  std::optional<QString> error;

  // Enumerating, hashing or comparing: the one definition of a running scan.
  bool isRunning() const;
  // Sum of the groups' wasted bytes.
  std::int64_t wastedBytes() const;
  // Members that would go if every group kept one.
  std::int64_t duplicateCount() const;
};

Q_DECLARE_METATYPE(ScanUiState)
