#pragma once
// Grouping by key in order of first appearance: the one place that does it
// for the engines (size buckets, digest lists, match keys, components).
// Not thread-safe; owned by one scan.
#include <QHashFunctions>
#include <QString>

#include <cstddef>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

// Lists of items by key. Keys keep the order in which they first appeared,
// items the order in which they were added.
template <typename Key, typename Item, typename Hash = std::hash<Key>>
class OrderedBuckets {
 public:
  // Appends `item` to the list of `key` (created on first use) and gives that
  // list. The reference holds until the next add.
  const std::vector<Item>& add(const Key& key, Item item) {
    const auto [it, added] = indexOf_.try_emplace(key, lists_.size());
    if (added) {
      keys_.push_back(key);
      lists_.emplace_back();
    }
    std::vector<Item>& list = lists_[it->second];
    list.push_back(std::move(item));
    return list;
  }

  // The lists in key order; keys()[i] is the key of lists()[i].
  const std::vector<std::vector<Item>>& lists() const { return lists_; }
  const std::vector<Key>& keys() const { return keys_; }

  // The lists of at least `minimum` items, in key order; the buckets are
  // left empty.
  std::vector<std::vector<Item>> takeLists(std::size_t minimum = 1) {
    std::vector<std::vector<Item>> kept;
    for (std::vector<Item>& list : lists_) {
      if (list.size() >= minimum) kept.push_back(std::move(list));
    }
    *this = OrderedBuckets();
    return kept;
  }

 private:
  std::unordered_map<Key, std::size_t, Hash> indexOf_;
  std::vector<Key> keys_;
  std::vector<std::vector<Item>> lists_;
};
