/*
 * Finds near hashes by looking up slightly altered chunk values and checking each candidate in
 * full. The constructor fixes which alterations each chunk tries, add() threads an item into one
 * list per chunk, and near() walks those lists.
 */
#include "app/src/logic/grouping/hamming_index.h"

#include <algorithm>
#include <bit>

HammingIndex::HammingIndex(int radius) : radius_(radius) {
  if (radius_ < 0) return;
  const int s = radius_ / kChunks;
  const int a = radius_ % kChunks;
  std::array<std::size_t, kChunkBits + 2> upTo{};  // upTo[b]: how many masks have fewer than b bits
  // Masks are ordered by bit count, so each chunk's probes are a prefix of one shared list.
  for (int bits = 0; bits <= std::min(s, kChunkBits); ++bits) {
    for (std::uint32_t mask = 0; mask < (1u << kChunkBits); ++mask) {
      if (std::popcount(mask) == bits) probes_.push_back(static_cast<std::uint16_t>(mask));
    }
    upTo[bits + 1] = probes_.size();
  }
  for (int c = 0; c < kChunks; ++c) {
    // Radius 10 gives s = 2 and a = 2: chunks 0 to 2 use all 1 + 16 + 120 = 137 masks, chunk 3 the
    // first 17. Radius 1 leaves chunks 2 and 3 none.
    const int chunkRadius = std::min(c <= a ? s : s - 1, kChunkBits);
    probeCount_[c] = chunkRadius < 0 ? 0 : upTo[chunkRadius + 1];
  }
  for (auto& table : newest_) table.assign(std::size_t{1} << kChunkBits, kNone);
}

void HammingIndex::add(std::uint64_t hash) {
  const auto item = static_cast<std::int32_t>(size_++);
  if (radius_ < 0) return;
  for (int c = 0; c < kChunks; ++c) {
    std::int32_t& newest = newest_[c][chunk(hash, c)];
    // One link is pushed per item, so an item's number is also its place in links_[c].
    links_[c].push_back(Link{hash, newest});
    newest = item;
  }
}

std::vector<HammingIndex::Item> HammingIndex::near(std::uint64_t hash) const {
  std::vector<Item> found;
  if (radius_ < 0) return found;
  for (int c = 0; c < kChunks; ++c) {
    const std::uint16_t value = chunk(hash, c);
    const std::vector<Link>& links = links_[c];
    for (std::size_t p = 0; p < probeCount_[c]; ++p) {
      const std::uint16_t probe = probes_[p];
      for (std::int32_t item = newest_[c][value ^ probe]; item != kNone; item = links[item].older) {
        if (std::popcount(links[item].hash ^ hash) <= radius_) found.push_back(static_cast<Item>(item));
      }
    }
  }
  // A near item is usually close in more than one chunk.
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());
  return found;
}
