// Grouping image hashes. 100,000 63-bit hashes, about two in five of them
// near-duplicates of an earlier one (up to 8 bits apart), clustered single-link at
// the distances of 100 %, 90 % and 80 % similarity (0, 6 and 12 bits):
//   IndexedSingleLink        what the images mode does now, at any count;
//   ComparingEveryMember     the single-link clustering that compares each new
//                            hash with every member, which the mode used to
//                            stop above 15,000 images;
//   IdenticalHashesOnly      what the mode fell back to above 15,000 images.
#include "app/src/logic/grouping/hamming_index.h"
#include "app/src/logic/grouping/single_link_clusters.h"
#include "testing/hash_clusters.h"

#include <benchmark/benchmark.h>

#include <unordered_map>

namespace {

constexpr std::size_t kCentresPerHundred = 80;

const std::vector<std::uint64_t>& hashesOf(std::size_t count) {
  static std::unordered_map<std::size_t, std::vector<std::uint64_t>> made;
  auto [it, added] = made.try_emplace(count);
  if (added) it->second = clusteredHashes(count, count * kCentresPerHundred / 100, 2024);
  return it->second;
}

void BM_IndexedSingleLink(benchmark::State& state) {
  const std::vector<std::uint64_t>& hashes = hashesOf(static_cast<std::size_t>(state.range(0)));
  const int radius = static_cast<int>(state.range(1));
  std::size_t fusions = 0;
  for (auto _ : state) {
    HammingIndex index(radius);
    SingleLinkClusters clusters;
    fusions = 0;
    for (const std::uint64_t h : hashes) {
      const std::vector<HammingIndex::Item> near = index.near(h);
      index.add(h);
      if (const auto fusion = clusters.add(near)) {
        // The engine copies every member into the group it reports.
        std::vector<std::size_t> members = clusters.membersOf(fusion->key);
        benchmark::DoNotOptimize(members.data());
        ++fusions;
      }
    }
  }
  state.counters["groupEvents"] = static_cast<double>(fusions);
}
BENCHMARK(BM_IndexedSingleLink)
    ->Args({15000, 6})
    ->Args({100000, 0})
    ->Args({100000, 6})
    ->Args({100000, 12})
    ->Unit(benchmark::kMillisecond);

void BM_ComparingEveryMember(benchmark::State& state) {
  const std::vector<std::uint64_t>& hashes = hashesOf(static_cast<std::size_t>(state.range(0)));
  const int radius = static_cast<int>(state.range(1));
  for (auto _ : state) benchmark::DoNotOptimize(clusterByComparingEveryMember(hashes, radius).size());
}
BENCHMARK(BM_ComparingEveryMember)
    ->Args({15000, 6})
    ->Args({100000, 6})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void BM_IdenticalHashesOnly(benchmark::State& state) {
  const std::vector<std::uint64_t>& hashes = hashesOf(static_cast<std::size_t>(state.range(0)));
  std::size_t events = 0;
  for (auto _ : state) {
    std::unordered_map<std::uint64_t, std::vector<std::size_t>> byHash;
    events = 0;
    for (std::size_t i = 0; i < hashes.size(); ++i) {
      std::vector<std::size_t>& same = byHash[hashes[i]];
      same.push_back(i);
      if (same.size() >= 2) {
        std::vector<std::size_t> members = same;
        benchmark::DoNotOptimize(members.data());
        ++events;
      }
    }
  }
  state.counters["groupEvents"] = static_cast<double>(events);
}
BENCHMARK(BM_IdenticalHashesOnly)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
