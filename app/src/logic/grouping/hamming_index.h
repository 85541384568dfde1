#pragma once
// Exact search for the 64-bit hashes within a fixed Hamming radius of a query,
// so clustering image hashes costs far less than comparing every pair.
//
// Multi-index hashing: the hash is cut into four 16-bit chunks and each chunk
// value has a list of the items holding it. Write r = 4s + a (a < 4): two
// hashes at most r bits apart differ in at most s bits in one of the first
// a + 1 chunks, or in at most s - 1 bits in one of the others (else they would
// differ in at least (a + 1)(s + 1) + (3 - a)s = r + 1 bits). Probing each
// chunk's lists with every value within that many bits of the query's chunk
// therefore meets every true neighbour; each one met is checked in full.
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
  std::size_t size() const { return size_; }

  // The items whose hashes lie within the radius of `hash`, each once, in
  // ascending order.
  std::vector<Item> near(std::uint64_t hash) const;

 private:
  static constexpr int kChunks = 4;
  static constexpr int kChunkBits = 16;
  static constexpr std::int32_t kNone = -1;

  static std::uint16_t chunk(std::uint64_t hash, int c) {
    return static_cast<std::uint16_t>(hash >> (c * kChunkBits));
  }

  // An item in the list of its chunk value, its hash beside the link so a
  // probe reads one place per item.
  struct Link {
    std::uint64_t hash;
    std::int32_t older;  // the next older item of the same chunk value
  };

  int radius_;
  std::size_t size_ = 0;
  std::vector<std::uint16_t> probes_;  // chunk masks of at most s bits, fewest first
  std::array<std::size_t, kChunks> probeCount_{};  // the first ones that each chunk uses
  // Per chunk: the newest item of each chunk value, and every item's link.
  std::array<std::vector<std::int32_t>, kChunks> newest_;
  std::array<std::vector<Link>, kChunks> links_;
};
