/*
 * Clusters the same hashes by different routes and requires identical results. One route takes
 * candidates from the Hamming index, one asks a distance predicate about members, and a test
 * helper supplies the expected steps. Smaller inputs are also checked against a separate
 * union-find over all pairs. An item number is a position in the hash vector everywhere, so the
 * index and the clusters must be fed one item per hash in the same order.
 */
#include "app/src/logic/grouping/single_link_clusters.h"

#include "app/src/logic/grouping/hamming_index.h"
#include "app/src/logic/media/image_hash.h"
#include "testing/hash_clusters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

namespace {

using Item = SingleLinkClusters::Item;

using Step = ClusterStep;

// Reads the members from the clusters' present state, so it has to run right after the add that
// returned `fusion`; a later fusion would change the list. An add without a fusion becomes a
// default Step.
Step stepOf(const SingleLinkClusters& clusters, const std::optional<SingleLinkClusters::Fusion>& fusion) {
  if (!fusion) return {};
  return {true, fusion->key, fusion->absorbed, clusters.membersOf(fusion->key)};
}

std::vector<Step> indexed(const std::vector<std::uint64_t>& hashes, int radius) {
  HammingIndex index(radius);
  SingleLinkClusters clusters;
  std::vector<Step> steps;
  for (const std::uint64_t h : hashes) {
    // The query comes before the add: once stored, the hash would find itself at distance 0 and
    // the new item would be named as its own neighbour.
    const std::vector<Item> near = index.near(h);
    index.add(h);
    steps.push_back(stepOf(clusters, clusters.add(near)));
  }
  return steps;
}

std::vector<Step> askingEachMember(const std::vector<std::uint64_t>& hashes, int radius) {
  SingleLinkClusters clusters;
  std::vector<Step> steps;
  for (const std::uint64_t h : hashes) {
    steps.push_back(stepOf(clusters, clusters.addTesting([&](Item m) { return hammingDistance(hashes[m], h) <= radius; })));
  }
  return steps;
}

// The final clusters of all-pairs single linkage, each as its smallest item.
std::vector<Item> allPairsComponents(const std::vector<std::uint64_t>& hashes, int radius) {
  std::vector<Item> parent(hashes.size());
  std::iota(parent.begin(), parent.end(), Item{0});
  // Finds the root while pointing each visited item at its grandparent, which shortens the path
  // for later lookups.
  const auto find = [&](Item x) {
    while (parent[x] != x) x = parent[x] = parent[parent[x]];
    return x;
  };
  for (Item a = 0; a < hashes.size(); ++a) {
    for (Item b = a + 1; b < hashes.size(); ++b) {
      if (hammingDistance(hashes[a], hashes[b]) > radius) continue;
      const Item ra = find(a), rb = find(b);
      // The smaller root always wins, so a root is the smallest item of its component. With links
      // 0-2 and 1-2, the first sets parent[2] = 0 and the second joins roots 1 and 0 by parent[1]
      // = 0.
      parent[std::max(ra, rb)] = std::min(ra, rb);
    }
  }
  std::vector<Item> component(hashes.size());
  for (Item i = 0; i < hashes.size(); ++i) component[i] = find(i);
  return component;
}

// Replays the steps in order, a later step overwriting an earlier one. If one step lists 1 and 2
// under key 1 and the next lists 0 to 3 under key 0, all four end at 0. An item in no step keeps
// its own number.
std::vector<Item> componentsOf(const std::vector<Step>& steps) {
  std::vector<Item> component(steps.size());
  std::iota(component.begin(), component.end(), Item{0});
  for (const Step& s : steps) {
    for (const Item m : s.members) component[m] = s.key;
  }
  return component;
}

TEST(SingleLinkClusters, IndexedClusteringGivesTheStepsOfComparingEveryMember) {
  for (const std::size_t count : {2, 40, 700, 3000}) {
    for (const int radius : {-1, 0, 1, 3, 4, 6, 9, 12, 20}) {
      SCOPED_TRACE(testing::Message() << count << " hashes, radius " << radius);
      const std::vector<std::uint64_t> hashes = clusteredHashes(count, count / 6 + 1, static_cast<std::uint32_t>(count * 31 + radius));
      const std::vector<Step> expected = clusterByComparingEveryMember(hashes, radius);
      ASSERT_EQ(indexed(hashes, radius), expected);
      ASSERT_EQ(askingEachMember(hashes, radius), expected);
      // The all-pairs check is quadratic: 700 hashes make 244,650 pairs per radius, 3000 would
      // make about 4.5 million.
      if (count <= 700) {
        EXPECT_EQ(componentsOf(expected), allPairsComponents(hashes, radius));
      }
    }
  }
}

TEST(SingleLinkClusters, IndexedClusteringStaysExactAboveFifteenThousand) {
  const std::vector<std::uint64_t> hashes = clusteredHashes(16000, 3000, 7);
  for (const int radius : {4, 12}) {
    SCOPED_TRACE(radius);
    const std::vector<Step> steps = indexed(hashes, radius);
    EXPECT_EQ(steps, clusterByComparingEveryMember(hashes, radius));
    // Guards against an empty success: equal step lists prove little about fusion unless some step
    // really absorbed another cluster.
    EXPECT_GT(std::count_if(steps.begin(), steps.end(), [](const Step& s) { return s.absorbed.size() > 0; }), 0);
  }
}

TEST(SingleLinkClusters, FusesUnderTheOldestKeyAndKeepsMemberOrder) {
  // 0 and 1 start clusters; 2 links to 1 only; 3 links to both clusters.
  SingleLinkClusters clusters;
  EXPECT_FALSE(clusters.add({}));
  EXPECT_FALSE(clusters.add({}));
  const auto grew = clusters.add({1});
  ASSERT_TRUE(grew);
  EXPECT_EQ(grew->key, 1u);
  EXPECT_TRUE(grew->absorbed.empty());
  // The candidates are unsorted and repeat 2 on purpose. Item 2 stands for cluster 1, which must
  // be reported as absorbed once, under the smaller key 0.
  const auto fused = clusters.add({2, 0, 2});
  ASSERT_TRUE(fused);
  EXPECT_EQ(fused->key, 0u);
  EXPECT_EQ(fused->absorbed, std::vector<Item>{1});
  EXPECT_EQ(clusters.membersOf(0), (std::vector<Item>{0, 1, 2, 3}));
  // Linking to any member of the fused cluster names it by its key.
  const auto later = clusters.add({2});
  ASSERT_TRUE(later);
  EXPECT_EQ(later->key, 0u);
  EXPECT_TRUE(later->absorbed.empty());
}

TEST(HammingIndex, NearGivesEveryHashWithinTheRadiusOnce) {
  std::mt19937_64 random(11);
  std::vector<std::uint64_t> hashes;
  // From item 3 on, every third hash is its predecessor with the bits of two ANDed random words
  // flipped, about 16 on average, so the larger radii have neighbours to find.
  for (int i = 0; i < 400; ++i) hashes.push_back(i % 3 == 0 && i > 0 ? hashes[i - 1] ^ (random() & random()) : random());
  for (const int radius : {-1, 0, 2, 5, 7, 12, 13, 31, 64}) {
    HammingIndex index(radius);
    for (const std::uint64_t h : hashes) index.add(h);
    for (int q = 0; q < 50; ++q) {
      // Odd queries are one bit away from a stored hash, so from radius 2 up they have at least
      // one hit.
      const std::uint64_t query = q % 2 ? hashes[random() % hashes.size()] ^ (std::uint64_t{1} << (q % 64)) : random();
      std::vector<Item> expected;
      for (Item i = 0; i < hashes.size(); ++i) {
        if (hammingDistance(hashes[i], query) <= radius) expected.push_back(i);
      }
      std::vector<Item> found = index.near(query);
      // Sorting removes the unspecified order but keeps duplicates, so an item returned twice
      // still fails the comparison.
      std::sort(found.begin(), found.end());
      ASSERT_EQ(found, expected) << "radius " << radius;
    }
  }
}

}  // namespace
