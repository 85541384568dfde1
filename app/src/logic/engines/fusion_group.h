#pragma once
// The group report of a single-link fusion, for the engines that cluster
// look-alikes file by file (sound, videos): the members the key's cluster
// gained, each with its details, keyed by the key member's path, naming the
// clusters it absorbed. `entries` are the clustered files by item number;
// each has a `file` (FoundFile) and an `info` convertible to FileInformation.
#include "app/src/logic/engines/scan_engine.h"
#include "app/src/logic/grouping/single_link_clusters.h"

#include <QHash>

#include <vector>

template <class Entry>
GroupFoundEvent fusionGroupEvent(const SingleLinkClusters::Fusion& fusion, const std::vector<Entry>& entries) {
  std::vector<FoundFile> files;
  QHash<QString, const Entry*> entryOf;
  for (const SingleLinkClusters::Item member : fusion.joined) {
    files.push_back(entries[member].file);
    entryOf.insert(entries[member].file.path, &entries[member]);
  }
  QStringList removedKeys;
  for (const SingleLinkClusters::Item key : fusion.absorbed) removedKeys.append(entries[key].file.path);
  const DuplicateGroup group = buildGroup(files, entries[fusion.key].file.path, [&](const FoundFile& f) {
    return FileInformation(entryOf.value(f.path)->info);
  });
  return GroupFoundEvent{group, removedKeys};
}
