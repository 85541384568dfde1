/*
 * Grows clusters one item at a time, where a single link is enough to belong. Both ways of adding
 * reduce the new item's links to distinct cluster keys, and join() then founds a cluster or fuses
 * the ones named. parent_ leads from an item to its key, while members_ holds the full list under
 * the key alone.
 */
#include "app/src/logic/grouping/single_link_clusters.h"

#include <algorithm>

std::optional<SingleLinkClusters::Fusion> SingleLinkClusters::add(const std::vector<Item>& linked) {
  std::vector<Item> keys;
  keys.reserve(linked.size());
  for (const Item item : linked) keys.push_back(keyOf(item));
  std::sort(keys.begin(), keys.end());
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
  return join(keys);
}

std::optional<SingleLinkClusters::Fusion> SingleLinkClusters::addTesting(
    const std::function<bool(Item member)>& linkedTo) {
  std::vector<Item> keys;
  for (const Item key : live_) {
    const std::vector<Item>& members = members_[key];
    if (std::any_of(members.begin(), members.end(), [&](Item m) { return linkedTo(m); })) keys.push_back(key);
  }
  return join(keys);
}

SingleLinkClusters::Item SingleLinkClusters::keyOf(Item item) {
  while (parent_[item] != item) {
    // Skips a step on the way up, so later lookups are shorter: 5 to 3 to 1 becomes 5 to 1.
    parent_[item] = parent_[parent_[item]];
    item = parent_[item];
  }
  return item;
}

std::optional<SingleLinkClusters::Fusion> SingleLinkClusters::join(const std::vector<Item>& keys) {
  const Item item = size();
  members_.emplace_back();
  if (keys.empty()) {
    parent_.push_back(item);
    members_[item].push_back(item);
    live_.insert(item);
    return std::nullopt;
  }
  const Item key = keys.front();
  std::vector<Item>& members = members_[key];
  std::vector<Item> joined;
  // A cluster of one has not been part of a fusion yet, so its founder counts as joining now. With
  // clusters {0} and {2, 3}, item 4 linked to both gives key 0, absorbed key 2 and joined 0, 2, 3,
  // 4.
  if (members.size() == 1) joined.push_back(key);
  for (std::size_t k = 1; k < keys.size(); ++k) {
    std::vector<Item>& absorbed = members_[keys[k]];
    members.insert(members.end(), absorbed.begin(), absorbed.end());
    joined.insert(joined.end(), absorbed.begin(), absorbed.end());
    absorbed = {};
    parent_[keys[k]] = key;
    live_.erase(keys[k]);
  }
  parent_.push_back(key);
  members.push_back(item);
  joined.push_back(item);
  return Fusion{key, std::vector<Item>(keys.begin() + 1, keys.end()), std::move(joined)};
}
