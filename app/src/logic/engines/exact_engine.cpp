#include "app/src/logic/engines/exact_engine.h"

#include "app/src/logic/device_gates.h"
#include "app/src/logic/hashing.h"
#include "app/src/logic/work_pool.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

namespace {

constexpr std::int64_t kPartialBytes = 65536;
// Partial digests are taken by batches of consecutive files: a small file
// costs less to hash than handing it to another thread and back.
constexpr std::size_t kBatchFiles = 64;
constexpr std::int64_t kBatchBytes = 1 << 20;
// Batches computed ahead of the engine, per thread.
constexpr std::size_t kBatchesAheadPerThread = 4;

// Files are named by their index in the enumeration's list: the hot path
// carries 4-byte numbers and raw digests, and FoundFile records are copied
// only into the groups that are reported.
using FileIndex = std::uint32_t;
using IndexList = std::vector<FileIndex>;

struct Sha256Hash {
  std::size_t operator()(const Sha256& d) const noexcept {
    std::size_t h;
    std::memcpy(&h, d.data(), sizeof h);
    return h;
  }
};

// Lists of files in the order their digests first appeared.
class DigestLists {
 public:
  // Appends and returns the list the file joined.
  const IndexList& add(const Sha256& digest, FileIndex file) {
    const auto [it, added] = index_.try_emplace(digest, lists_.size());
    if (added) lists_.emplace_back();
    IndexList& list = lists_[it->second];
    list.push_back(file);
    return list;
  }
  const std::vector<IndexList>& lists() const { return lists_; }

 private:
  std::unordered_map<Sha256, std::size_t, Sha256Hash> index_;
  std::vector<IndexList> lists_;
};

// What `buckets` keyed by size gives, over indices: the sizes that at least
// two candidates share, in order of first appearance, files in input order.
std::vector<IndexList> sizeBuckets(const std::vector<FoundFile>& files, const IndexList& candidates) {
  std::unordered_map<std::int64_t, std::size_t> bucketOf;
  std::vector<IndexList> all;
  for (const FileIndex i : candidates) {
    const auto [it, added] = bucketOf.try_emplace(files[i].size, all.size());
    if (added) all.emplace_back();
    all[it->second].push_back(i);
  }
  std::vector<IndexList> shared;
  for (IndexList& list : all) {
    if (list.size() >= 2) shared.push_back(std::move(list));
  }
  return shared;
}

// One sample file per device that will be read.
std::vector<DeviceSample> devicesOf(const std::vector<FoundFile>& files, const std::vector<IndexList>& buckets) {
  std::vector<DeviceSample> samples;
  for (const IndexList& bucket : buckets) {
    for (const FileIndex i : bucket) {
      const std::uint64_t device = files[i].disk.id.device;
      if (std::none_of(samples.begin(), samples.end(), [&](const DeviceSample& s) { return s.device == device; })) {
        samples.push_back(DeviceSample{device, files[i].path});
      }
    }
  }
  return samples;
}

// Where each batch of the partial stage starts in `order`, and its end.
std::vector<std::size_t> batchStarts(const std::vector<FoundFile>& files, const IndexList& order) {
  std::vector<std::size_t> starts{0};
  std::int64_t bytes = 0;
  for (std::size_t p = 0; p < order.size(); ++p) {
    bytes += std::min(files[order[p]].size, kPartialBytes);
    if (p + 1 - starts.back() == kBatchFiles || bytes >= kBatchBytes) {
      starts.push_back(p + 1);
      bytes = 0;
    }
  }
  if (starts.back() != order.size()) starts.push_back(order.size());
  return starts;
}

std::vector<FoundFile> recordsOf(const std::vector<FoundFile>& files, const IndexList& indices) {
  std::vector<FoundFile> records;
  records.reserve(indices.size());
  for (const FileIndex i : indices) records.push_back(files[i]);
  return records;
}

// Abandons the jobs of one stage when the stage ends early (cancel).
struct StageTickets {
  WorkPool& pool;
  std::vector<WorkPool::Ticket> tickets;
  ~StageTickets() {
    for (const auto& t : tickets) {
      if (t) pool.abandon(t);
    }
  }
};

}  // namespace

void ExactEngine::scan(const ExactScanOptions& options, const EmitFn& emit) {
  runEngine([&](const EmitFn& e) { doScan(options, e); }, emit);
}

void ExactEngine::doScan(const ExactScanOptions& options, const EmitFn& emit) {
  const Enumeration found = enumerateFiles(emit, options.roots);
  const std::vector<FoundFile>& files = found.files;
  IndexList candidates;
  for (FileIndex i = 0; i < files.size(); ++i) {
    if (files[i].size >= options.minSize) candidates.push_back(i);
  }
  const std::vector<IndexList> bySize = sizeBuckets(files, candidates);

  // Every file of every size bucket, in the order the partial stage visits them.
  IndexList partialOrder;
  for (const IndexList& bucket : bySize) partialOrder.insert(partialOrder.end(), bucket.begin(), bucket.end());

  // Hashing on every core (or the threads asked for); reading as wide as each
  // device takes, on extra threads that mostly wait for the disk.
  const int cpuWidth = workers_ > 0 ? workers_ : coreCount();
  DeviceGates gates(devicesOf(files, bySize), cpuWidth);
  const int threads = workers_ > 0 ? workers_ : cpuWidth + gates.widestRead();
  WorkPool pool(threads);

  // Results of the prefetch live in a ring of batches: a job is at most
  // `window` batches ahead of the engine, so it never writes a slot the engine
  // has yet to read.
  const std::vector<std::size_t> starts = batchStarts(files, partialOrder);
  const std::size_t batchCount = starts.size() - 1;
  const std::size_t window = kBatchesAheadPerThread * static_cast<std::size_t>(threads);
  std::vector<std::vector<std::optional<ContentDigest>>> partialRing(window + 1);
  OrderedPrefetch partials(
      pool, batchCount,
      [&](std::size_t b) {
        std::vector<std::optional<ContentDigest>>& out = partialRing[b % partialRing.size()];
        out.assign(starts[b + 1] - starts[b], std::nullopt);
        for (std::size_t p = starts[b]; p < starts[b + 1]; ++p) {
          const FoundFile& f = files[partialOrder[p]];
          out[p - starts[b]] = digestFile(f.path, kPartialBytes, gates.gatesFor(f.disk.id.device), true);
        }
      },
      window);
  std::size_t batch = 0;

  std::int64_t hashOperations = 0;
  std::int64_t bytesHashed = 0;
  std::size_t next = 0;

  for (const IndexList& bucket : bySize) {
    // Lists of positions in the bucket, by partial digest.
    DigestLists partialMap;
    // The partial result of each position: a digest that covered the whole
    // file is also its full digest; one that did not is carried on.
    std::vector<std::optional<ContentDigest>> partialOf(bucket.size());
    for (std::size_t pos = 0; pos < bucket.size(); ++pos) {
      const FileIndex file = bucket[pos];
      checkCancelled();
      if (next == starts[batch + 1]) ++batch;
      if (next == starts[batch]) partials.wait(batch);
      std::optional<ContentDigest>& digest = partialOf[pos];
      digest = std::move(partialRing[batch % partialRing.size()][next - starts[batch]]);
      ++next;
      ++hashOperations;
      if (digest) {
        partialMap.add(digest->digest, static_cast<FileIndex>(pos));
        bytesHashed += std::min(files[file].size, kPartialBytes);
      }
      emit(HashingEvent{hashOperations, std::nullopt, files[file].path});
    }

    IndexList fullOrder;  // positions in the bucket
    for (const IndexList& list : partialMap.lists()) {
      if (list.size() >= 2) fullOrder.insert(fullOrder.end(), list.begin(), list.end());
    }
    // Equal contents have equal sizes: full digests are matched within their
    // size bucket, so the index never holds more than one bucket.
    DigestLists fullMap;
    std::vector<std::optional<ContentDigest>> fullDigests(fullOrder.size());
    StageTickets stage{pool, std::vector<WorkPool::Ticket>(fullOrder.size())};
    // Urgent, and pushed last-first, so the pool starts them in list order
    // before any further partial prefetch.
    for (std::size_t i = fullOrder.size(); i-- > 0;) {
      const ContentDigest& partial = *partialOf[fullOrder[i]];
      if (partial.wholeFile) {
        fullDigests[i] = ContentDigest{partial.digest, true, nullptr};
        continue;
      }
      stage.tickets[i] = pool.submit(
          [&, i] {
            const ContentDigest& begun = *partialOf[fullOrder[i]];
            const FoundFile& f = files[bucket[fullOrder[i]]];
            const HashGates fileGates = gates.gatesFor(f.disk.id.device);
            fullDigests[i] = begun.state ? digestRest(f.path, *begun.state, fileGates)
                                         : digestFile(f.path, std::nullopt, fileGates);
          },
          true);
    }
    for (std::size_t i = 0; i < fullOrder.size(); ++i) {
      const FileIndex index = bucket[fullOrder[i]];
      const FoundFile& file = files[index];
      checkCancelled();
      if (stage.tickets[i]) pool.wait(stage.tickets[i]);
      // A reused digest counts as the full digest it stands for.
      ++hashOperations;
      if (!fullDigests[i]) continue;
      const Sha256& digest = fullDigests[i]->digest;
      const IndexList& same = fullMap.add(digest, index);
      if (same.size() >= 2) emit(GroupFoundEvent{buildGroup(recordsOf(files, same), toHex(digest)), {}});
      emit(HashingEvent{hashOperations, std::nullopt, file.path});
      bytesHashed += file.size;
    }
  }

  emit(CompletedEvent{ScanStats{found.directoriesListed, static_cast<std::int64_t>(candidates.size()),
                                hashOperations, bytesHashed}});
}
