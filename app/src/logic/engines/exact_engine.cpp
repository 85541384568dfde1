#include "app/src/logic/engines/exact_engine.h"

#include "app/src/logic/cache/cache_records.h"
#include "app/src/logic/cache/scan_cache.h"
#include "app/src/logic/scan/device_gates.h"
#include "app/src/logic/scan/folder_tree.h"
#include "app/src/logic/scan/hashing.h"
#include "app/src/logic/scan/ordered_parallel_map.h"

#include <algorithm>
#include <cstring>
#include <span>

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
using DigestLists = OrderedBuckets<Sha256, FileIndex, Sha256Hash>;

// One sample file per device that will be read.
std::vector<DeviceSample> devicesOf(const std::vector<FoundFile>& files, const IndexList& read) {
  std::vector<DeviceSample> samples;
  for (const FileIndex i : read) {
    const std::uint64_t device = files[i].disk.id.device;
    if (std::none_of(samples.begin(), samples.end(), [&](const DeviceSample& s) { return s.device == device; })) {
      samples.push_back(DeviceSample{device, files[i].path});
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

// A file's first digest, and its whole-file digest when the cache had it.
struct Partial {
  std::optional<ContentDigest> digest;
  std::optional<Sha256> cachedFull;
  bool fromCache = false;
};

// Files of one list of equal first digests, read side by side: a range of
// the bucket's rereads. A group that holds its whole list may leave a file
// unread once it matches no other: nothing else could join it.
struct ReadGroup {
  std::size_t first = 0;
  std::size_t end = 0;
  bool wholeList = false;
};

// Files read side by side at once: open files and memory stay bounded when
// thousands of files share a size and their first bytes; larger lists are
// read in groups of this many, each on its own thread.
constexpr std::size_t kSideBySideFiles = 32;

// The groups for rereads [first, end) of a list of `listSize` files.
void addReadGroups(std::vector<ReadGroup>& groups, std::size_t first, std::size_t end, std::size_t listSize) {
  const bool whole = end - first == listSize && listSize <= kSideBySideFiles;
  for (std::size_t from = first; from < end; from += kSideBySideFiles) {
    groups.push_back(ReadGroup{from, std::min(end, from + kSideBySideFiles), whole});
  }
}

std::vector<FoundFile> recordsOf(const std::vector<FoundFile>& files, const IndexList& indices) {
  std::vector<FoundFile> records;
  records.reserve(indices.size());
  for (const FileIndex i : indices) records.push_back(files[i]);
  return records;
}

}  // namespace

void ExactEngine::scan(const ExactScanOptions& options, const EmitFn& emit) {
  runEngine([&](const EmitFn& e) { doScan(options, e); }, emit);
}

void ExactEngine::doScan(const ExactScanOptions& options, const EmitFn& emit) {
  std::shared_ptr<FolderTree> tree = options.listFolders ? std::make_shared<FolderTree>() : nullptr;
  Enumeration found = enumerateFiles(emit, options.roots, options.limits, tree.get());
  const std::vector<FoundFile>& files = found.files;
  // Every file of every size bucket, bucket after bucket, in the order the
  // partial stage visits them; the lists they were sorted from are gone
  // before the first byte is read.
  IndexList partialOrder;
  std::vector<std::size_t> bucketEnds;
  std::size_t candidateCount = 0;
  // Each step between the listing and the first read takes a noticeable
  // moment at a million files: a cancel is looked at after each.
  checkCancelled();
  {
    IndexList candidates;
    for (FileIndex i = 0; i < files.size(); ++i) {
      if (files[i].size >= options.minSize) candidates.push_back(i);
    }
    candidateCount = candidates.size();
    for (const IndexList& bucket : buckets(candidates, [&](FileIndex i) { return files[i].size; })) {
      partialOrder.insert(partialOrder.end(), bucket.begin(), bucket.end());
      bucketEnds.push_back(partialOrder.size());
    }
  }

  // Reading and hashing on every core (or the threads asked for), each read
  // within its device's gate. Threads beyond the cores measured slower with
  // a warm page cache (each hashing step then waits for a core) and no faster
  // with a cold one (the kernel reads ahead of every stream); one core still
  // gets a second thread, so that reading overlaps hashing.
  const int cpuWidth = workers_ > 0 ? workers_ : coreCount();
  DeviceGates gates(devicesOf(files, partialOrder), cpuWidth);
  const int threads = workers_ > 0 ? workers_ : std::max(2, cpuWidth);
  WorkPool pool(threads);

  // The first digest goes through the cache like any result; the whole-file
  // digest joins its entry once it is taken. The query is built only for a
  // cache to look up.
  checkCancelled();
  CacheQuery query = cache() ? cacheQueryOf(files, partialOrder) : CacheQuery();
  checkCancelled();
  const CacheStage<ExactCacheValue> cached =
      cacheStage<ExactCacheValue>(CacheKind::exact, cache_tag::exact, std::move(query), {encodeExactValue, decodeExactValue});
  checkCancelled();

  const std::vector<std::size_t> starts = batchStarts(files, partialOrder);
  using Digests = std::vector<Partial>;
  OrderedParallelMap<Digests> partials(
      pool, kBatchesAheadPerThread * static_cast<std::size_t>(threads), StagePriority::normal, starts.size() - 1,
      cancelToken(), [&](std::size_t b) {
        Digests out;
        out.reserve(starts[b + 1] - starts[b]);
        for (std::size_t p = starts[b]; p < starts[b + 1]; ++p) {
          const FoundFile& f = files[partialOrder[p]];
          // The streaming state of a digest just taken is kept beside it, to
          // go on to the whole file without reading its start again.
          std::optional<ContentDigest> taken;
          const Cached<ExactCacheValue> value = cached.get(f, [&]() -> std::optional<ExactCacheValue> {
            taken = digestFile(fileSystem(), f.path, kPartialBytes, gates.gatesFor(f.disk.id.device), true,
                               &cancelToken());
            return taken ? std::optional<ExactCacheValue>(ExactCacheValue{taken->digest, std::nullopt}) : std::nullopt;
          });
          if (!value.fromCache) {
            out.push_back(Partial{std::move(taken), std::nullopt, false});
            continue;
          }
          // Unchanged, so it still ends where the digest saw it end.
          const bool whole = f.size <= kPartialBytes;
          out.push_back(Partial{ContentDigest{value.value->partial, whole, nullptr}, value.value->full, true});
        }
        return out;
      });
  Digests batch;
  std::size_t inBatch = 0;

  std::int64_t hashOperations = 0;
  std::int64_t bytesHashed = 0;
  CacheTally fromCache;

  for (std::size_t b = 0; b < bucketEnds.size(); ++b) {
    const std::size_t start = b == 0 ? 0 : bucketEnds[b - 1];
    const std::span<const FileIndex> bucket(partialOrder.data() + start, bucketEnds[b] - start);
    // Lists of positions in the bucket, by partial digest.
    DigestLists partialMap;
    // The partial result of each position: a digest that covered the whole
    // file is also its full digest; one that did not is carried on.
    Digests partialOf(bucket.size());
    for (std::size_t pos = 0; pos < bucket.size(); ++pos) {
      const FileIndex file = bucket[pos];
      checkCancelled();
      if (inBatch == batch.size()) {
        batch = partials.next();
        inBatch = 0;
      }
      Partial& partial = partialOf[pos];
      partial = std::move(batch[inBatch++]);
      ++hashOperations;
      if (partial.digest) {
        partialMap.add(partial.digest->digest, static_cast<FileIndex>(pos));
        if (!partial.fromCache) bytesHashed += std::min(files[file].size, kPartialBytes);
      }
      emit(HashingEvent{hashOperations, std::nullopt, files[file].path});
    }

    // Equal contents have equal sizes: full digests are matched within their
    // size bucket, so the index never holds more than one bucket.
    DigestLists fullMap;
    // Files longer than their first digest are read again, those of one list
    // side by side (readGroupsOf), all queued at once ahead of any further
    // partial batch. A file whose whole-file digest was stored is not read.
    IndexList fullOrder;  // positions in the bucket
    std::vector<ReadGroup> readGroups;
    IndexList rereads;  // positions in the bucket, in the order of readGroups
    std::vector<bool> reread(bucket.size(), false);
    for (const IndexList& list : partialMap.lists()) {
      if (list.size() < 2) continue;
      fullOrder.insert(fullOrder.end(), list.begin(), list.end());
      const std::size_t before = rereads.size();
      for (const FileIndex pos : list) {
        if (partialOf[pos].digest->wholeFile || partialOf[pos].cachedFull) continue;
        rereads.push_back(pos);
        reread[pos] = true;
      }
      addReadGroups(readGroups, before, rereads.size(), list.size());
    }
    // A file comes from the cache when none of its bytes are read: its first
    // digest was stored, and so was its whole-file one if it needs that.
    for (std::size_t pos = 0; pos < bucket.size(); ++pos) {
      fromCache.count(files[bucket[pos]], partialOf[pos].fromCache && !reread[pos]);
    }
    OrderedParallelMap<std::vector<SharedDigest>> rest(
        pool, readGroups.size(), StagePriority::urgent, readGroups.size(), cancelToken(), [&](std::size_t g) {
          const ReadGroup& group = readGroups[g];
          std::vector<SideBySideFile> members;
          // The digest of the first bytes is carried on when every member has
          // it (else they are all read from their start).
          const DigestState* begun = nullptr;
          bool allBegun = true;
          for (std::size_t r = group.first; r < group.end; ++r) {
            const Partial& partial = partialOf[rereads[r]];
            const FoundFile& f = files[bucket[rereads[r]]];
            members.push_back(SideBySideFile{f.path, gates.gatesFor(f.disk.id.device)});
            allBegun = allBegun && partial.digest->state;
            if (!begun && partial.digest->state) begun = partial.digest->state.get();
          }
          // With a cache, a file that matches no other is still hashed to its
          // end: its stored digest spares the next scan reading it again.
          return digestSideBySide(fileSystem(), members, allBegun ? begun : nullptr,
                                  group.wholeList && cache() == nullptr, &cancelToken());
        });
    std::vector<SharedDigest> readBatch;
    std::size_t inReadBatch = 0;
    for (const FileIndex pos : fullOrder) {
      const FileIndex index = bucket[pos];
      const FoundFile& file = files[index];
      checkCancelled();
      const ContentDigest& partial = *partialOf[pos].digest;
      const std::optional<Sha256>& cachedFull = partialOf[pos].cachedFull;
      const bool read = reread[pos];
      std::optional<Sha256> full = partial.wholeFile ? std::optional<Sha256>(partial.digest) : cachedFull;
      // Read as far as needed to know it matches no other file of its list.
      bool alone = false;
      if (read) {
        if (inReadBatch == readBatch.size()) {
          readBatch = rest.next();
          inReadBatch = 0;
        }
        const SharedDigest& shared = readBatch[inReadBatch++];
        if (shared.outcome == SharedDigest::Outcome::digest) full = shared.digest;
        alone = shared.outcome == SharedDigest::Outcome::alone;
      }
      // A reused digest counts as the full digest it stands for, and a file
      // compared with its list's others as the digest it made unnecessary.
      ++hashOperations;
      if (!full && !alone) continue;
      if (read) {
        // Only the bytes past the first digest were read, unless that digest
        // came from the cache and the whole file was read again.
        bytesHashed += partial.state ? file.size - kPartialBytes : file.size;
        if (full) cached.store(file, {partial.digest, *full});
      }
      if (full) {
        const IndexList& same = fullMap.add(*full, index);
        // The pair that makes a group, then each file that joins it.
        if (same.size() == 2) emit(GroupFoundEvent{buildGroup(recordsOf(files, same), toHex(*full)), {}});
        if (same.size() > 2) emit(GroupFoundEvent{buildGroup({file}, toHex(*full)), {}});
      }
      emit(HashingEvent{hashOperations, std::nullopt, file.path});
    }
  }

  // Files processed: each once, though a file read in two steps is two hash operations.
  ScanStats stats{found.directoriesListed, static_cast<std::int64_t>(candidateCount),
                  static_cast<std::int64_t>(partialOrder.size()), bytesHashed};
  stats.filesFromCache = fromCache.files;
  stats.filesBelowMinSize = static_cast<std::int64_t>(files.size() - candidateCount);
  CompletedEvent done{stats};
  if (tree) {
    tree->files = std::move(found.files);
    done.listing = std::move(tree);
  }
  emit(done);
}
