/*
 * Pairs a list in order of use with a hash from path to list node, so neither lookup nor eviction
 * searches the list; both must change together.
 */
#include "app/src/ui/thumbnail_cache.h"

std::optional<QImage> ThumbnailCache::get(const QString& path) {
  const auto it = index_.constFind(path);
  if (it == index_.constEnd()) return std::nullopt;
  // Splicing relinks the node without copying, so the stored iterator stays valid.
  order_.splice(order_.begin(), order_, *it);
  return order_.front().image;
}

void ThumbnailCache::put(const QString& path, const QImage& image) {
  if (const auto it = index_.constFind(path); it != index_.constEnd()) {
    order_.erase(*it);
    index_.erase(it);
  }
  order_.push_front({path, image});
  index_.insert(path, order_.begin());
  while (static_cast<int>(order_.size()) > capacity_) {
    // The key is read from the node, so the index entry goes first.
    index_.remove(order_.back().path);
    order_.pop_back();
  }
}

void ThumbnailCache::clear() {
  index_.clear();
  order_.clear();
}
