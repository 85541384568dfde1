#pragma once
// Exact search for the 64-bit hashes within a fixed Hamming radius of a query,
// so clustering image hashes costs far less than comparing every pair.
//
// Multi-index hashing: the hash is cut into four 16-bit chunks and each chunk
// value has a table of the items holding it. Two hashes at most r bits apart
// differ in at most r / 4 bits (rounded down) in at least one chunk, so
// probing each table with every value within that many bits of the query's
// chunk finds every true neighbour; each candidate is then checked in full.
// Not thread-safe; owned by one scan.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

class HammingIndex {
 public:
  using Item = std::size_t;

  // `radius`: the largest distance that counts as near (negative: none does).
  explicit HammingIndex(int radius);

  // Adds `hash` as item size().
  void add(std::uint64_t hash);
  std::size_t size() const { return hashes_.size(); }

  // The items whose hashes lie within the radius of `hash`, each once, in no
  // particular order.
  std::vector<Item> near(std::uint64_t hash) const;

 private:
  static constexpr int kChunks = 4;
  static constexpr int kChunkBits = 16;
  static constexpr std::int32_t kNone = -1;

  static std::uint16_t chunk(std::uint64_t hash, int c) {
    return static_cast<std::uint16_t>(hash >> (c * kChunkBits));
  }

  int radius_;
  std::vector<std::uint16_t> probes_;  // chunk masks of at most radius / 4 bits
  std::vector<std::uint64_t> hashes_;
  // Per chunk: the newest item of each chunk value, and each item's next older
  // item of the same value.
  std::array<std::vector<std::int32_t>, kChunks> newest_;
  std::array<std::vector<std::int32_t>, kChunks> older_;
  mutable std::vector<std::uint32_t> seenBy_;  // the query that last met each item
  mutable std::uint32_t queries_ = 0;
};
