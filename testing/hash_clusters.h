#pragma once
// Image-like 64-bit hashes, and the plain single-link clustering that compares
// a new hash with every member of every cluster: the reference the indexed
// clustering is checked against in tests and measured against in benchmarks.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

// What adding one hash did: joined (or started) a cluster under `key`, absorbing
// the clusters `absorbed`, leaving `members` in the joined cluster.
struct ClusterStep {
  bool joined = false;
  std::size_t key = 0;
  std::vector<std::size_t> absorbed;
  std::vector<std::size_t> members;
  bool operator==(const ClusterStep&) const = default;
};

// `count` 63-bit hashes, each a copy of one of `centres` random hashes (picked
// at random) with up to 8 random bits flipped: near-duplicates that cluster,
// grow and fuse along the way, among hashes far from all others.
inline std::vector<std::uint64_t> clusteredHashes(std::size_t count, std::size_t centres, std::uint32_t seed) {
  std::mt19937_64 random(seed);
  std::vector<std::uint64_t> centre(centres == 0 ? 1 : centres);
  for (std::uint64_t& c : centre) c = random() & 0x7FFFFFFFFFFFFFFFull;
  std::vector<std::uint64_t> hashes;
  hashes.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    std::uint64_t h = centre[random() % centre.size()];
    for (std::uint64_t flips = random() % 9; flips > 0; --flips) h ^= std::uint64_t{1} << (random() % 63);
    hashes.push_back(h);
  }
  return hashes;
}

// Single linkage as it arrives: each hash is compared with the members of the
// clusters, oldest cluster first, each cluster until one member is within
// `radius` bits; the clusters it reaches fuse under the oldest one.
inline std::vector<ClusterStep> clusterByComparingEveryMember(const std::vector<std::uint64_t>& hashes, int radius) {
  struct Cluster {
    std::size_t key;
    std::vector<std::size_t> members;
  };
  std::vector<Cluster> clusters;
  std::vector<ClusterStep> steps;
  steps.reserve(hashes.size());
  for (std::size_t item = 0; item < hashes.size(); ++item) {
    std::vector<std::size_t> matches;
    for (std::size_t c = 0; c < clusters.size(); ++c) {
      for (const std::size_t m : clusters[c].members) {
        if (std::popcount(hashes[m] ^ hashes[item]) <= radius) {
          matches.push_back(c);
          break;
        }
      }
    }
    if (matches.empty()) {
      clusters.push_back({item, {item}});
      steps.emplace_back();
      continue;
    }
    Cluster& target = clusters[matches[0]];
    ClusterStep step{true, target.key, {}, {}};
    for (std::size_t m = 1; m < matches.size(); ++m) {
      const Cluster& absorbed = clusters[matches[m]];
      step.absorbed.push_back(absorbed.key);
      target.members.insert(target.members.end(), absorbed.members.begin(), absorbed.members.end());
    }
    target.members.push_back(item);
    step.members = target.members;
    for (std::size_t m = matches.size(); m-- > 1;) clusters.erase(clusters.begin() + std::ptrdiff_t(matches[m]));
    steps.push_back(std::move(step));
  }
  return steps;
}
