/*
 * Threads every hash onto four linked lists, one per 16-bit chunk, with item numbers as links. A
 * query walks the lists of all probed chunk values, drops items it has already met through another
 * list, and checks the full distance of the rest.
 */
#include "app/src/logic/hamming_index.h"

#include <algorithm>
#include <bit>

HammingIndex::HammingIndex(int radius) : radius_(radius) {
  if (radius_ < 0) return;
  // Radius 7 gives 1, hence 17 probes: the exact value and 16 single-bit flips.
  const int chunkRadius = radius_ / kChunks;
  // Fewest flipped bits first, so the exact chunk value is probed first.
  for (int bits = 0; bits <= chunkRadius && bits <= kChunkBits; ++bits) {
    for (std::uint32_t mask = 0; mask < (1u << kChunkBits); ++mask) {
      if (std::popcount(mask) == bits) probes_.push_back(static_cast<std::uint16_t>(mask));
    }
  }
  for (auto& table : newest_) table.assign(std::size_t{1} << kChunkBits, kNone);
}

void HammingIndex::add(std::uint64_t hash) {
  const auto item = static_cast<std::int32_t>(hashes_.size());
  hashes_.push_back(hash);
  seenBy_.push_back(0);
  // With a negative radius the tables were never sized, so indexing them must be avoided.
  if (radius_ < 0) return;
  for (int c = 0; c < kChunks; ++c) {
    std::int32_t& newest = newest_[c][chunk(hash, c)];
    older_[c].push_back(newest);
    newest = item;
  }
}

std::vector<HammingIndex::Item> HammingIndex::near(std::uint64_t hash) const {
  std::vector<Item> found;
  if (radius_ < 0 || hashes_.empty()) return found;
  // Query numbers spare clearing the marks each time. Zero is reserved for items not yet met.
  if (++queries_ == 0) {  // wrapped: forget every mark
    std::fill(seenBy_.begin(), seenBy_.end(), 0u);
    queries_ = 1;
  }
  const std::uint32_t query = queries_;
  for (int c = 0; c < kChunks; ++c) {
    const std::uint16_t value = chunk(hash, c);
    for (const std::uint16_t probe : probes_) {
      for (std::int32_t item = newest_[c][value ^ probe]; item != kNone; item = older_[c][item]) {
        if (seenBy_[item] == query) continue;
        seenBy_[item] = query;
        if (std::popcount(hashes_[item] ^ hash) <= radius_) found.push_back(static_cast<Item>(item));
      }
    }
  }
  return found;
}
