#pragma once
// Single-link clustering of items that arrive one at a time, numbered 0, 1,
// 2, ... in arrival order. A new item joins every live cluster that holds an
// item it is linked to, and those clusters fuse under the oldest one, so two
// members of one cluster may be far apart through a chain of links. A cluster
// is named by its key: the item that created it. Since keys are arrival
// numbers, the oldest cluster is the one with the smallest key.
//
// The engines that cluster as they go (images, sound) report one group per
// fusion: the key, the members that joined it and the keys of the clusters
// it absorbed. Not thread-safe; owned by one scan.
#include <cstddef>
#include <functional>
#include <optional>
#include <set>
#include <vector>

class SingleLinkClusters {
 public:
  using Item = std::size_t;

  // What adding an item did when it joined at least one cluster.
  struct Fusion {
    Item key;                    // the oldest cluster joined, which holds them all now
    std::vector<Item> absorbed;  // the keys of the other clusters joined, oldest first
    // What the key's cluster gained, as a group report carries it: the key
    // itself when it was alone (a cluster of one is no group yet), every
    // member of the absorbed clusters, then the new item. O(those members).
    std::vector<Item> joined;
  };

  // Items added so far; the next item is number size().
  std::size_t size() const { return parent_.size(); }

  // Adds the next item, linked to the earlier items `linked` (any order,
  // repeats allowed). Nothing when it starts a cluster of its own.
  std::optional<Fusion> add(const std::vector<Item>& linked);

  // Adds the next item, asking linkedTo(member) cluster by cluster, oldest
  // first, each only until one member answers true.
  std::optional<Fusion> addTesting(const std::function<bool(Item member)>& linkedTo);

  // The members of a live cluster: its older members first, then each
  // absorbed cluster's in fusion order, the newest item last.
  const std::vector<Item>& membersOf(Item key) const { return members_[key]; }

  // The key of the live cluster that holds `item` (an item added already).
  Item keyOf(Item item);

 private:
  // `keys` are live keys, ascending and distinct.
  std::optional<Fusion> join(const std::vector<Item>& keys);

  std::vector<Item> parent_;                // union-find over items; roots are keys
  std::vector<std::vector<Item>> members_;  // by key; empty for an item that is no key
  std::set<Item> live_;                     // keys of the live clusters
};
