#include "app/src/logic/engines/exact_engine.h"

#include "app/src/logic/hashing.h"
#include "app/src/logic/work_pool.h"

#include <QHash>

#include <algorithm>

namespace {

constexpr std::int64_t kPartialBytes = 65536;
// Partial digests computed ahead of the engine, per worker thread.
constexpr std::size_t kPrefetchPerWorker = 16;

// Lists in the order their keys first appeared.
class OrderedMultiMap {
 public:
  // Appends and returns the list the file joined.
  const std::vector<FoundFile>& add(const QString& key, const FoundFile& file) {
    auto it = index_.constFind(key);
    if (it == index_.constEnd()) {
      it = index_.insert(key, lists_.size());
      lists_.emplace_back();
    }
    lists_[*it].push_back(file);
    return lists_[*it];
  }
  const std::vector<std::vector<FoundFile>>& lists() const { return lists_; }

 private:
  QHash<QString, std::size_t> index_;
  std::vector<std::vector<FoundFile>> lists_;
};

// Abandons the jobs of one stage when the stage ends early (cancel).
struct StageTickets {
  WorkPool& pool;
  std::vector<WorkPool::Ticket> tickets;
  ~StageTickets() {
    for (const auto& t : tickets) pool.abandon(t);
  }
};

}  // namespace

void ExactEngine::scan(const ExactScanOptions& options, const EmitFn& emit) {
  runEngine([&](const EmitFn& e) { doScan(options, e); }, emit);
}

void ExactEngine::doScan(const ExactScanOptions& options, const EmitFn& emit) {
  const Enumeration found = enumerateFiles(emit, options.roots);
  std::vector<FoundFile> candidates;
  for (const FoundFile& f : found.files) {
    if (f.size >= options.minSize) candidates.push_back(f);
  }
  const auto sizeBuckets = buckets(candidates, [](const FoundFile& f) { return QString::number(f.size); });

  // Every file of every size bucket, in the order the partial stage visits them.
  std::vector<const FoundFile*> partialOrder;
  for (const auto& bucket : sizeBuckets) {
    for (const FoundFile& f : bucket) partialOrder.push_back(&f);
  }
  std::vector<std::optional<QString>> partialDigests(partialOrder.size());

  const int width = workers_ > 0 ? workers_ : defaultWorkWidth(options.roots);
  WorkPool pool(width);
  OrderedPrefetch partials(
      pool, partialOrder.size(),
      [&](std::size_t i) { partialDigests[i] = hashFileContent(partialOrder[i]->path, kPartialBytes); },
      kPrefetchPerWorker * static_cast<std::size_t>(width));

  std::int64_t hashOperations = 0;
  std::int64_t bytesHashed = 0;
  std::size_t next = 0;
  OrderedMultiMap fullMap;

  for (const auto& bucket : sizeBuckets) {
    OrderedMultiMap partialMap;
    for (const FoundFile& file : bucket) {
      checkCancelled();
      partials.wait(next);
      const std::optional<QString> digest = std::move(partialDigests[next]);
      ++next;
      ++hashOperations;
      if (digest) {
        partialMap.add(*digest, file);
        bytesHashed += std::min(file.size, kPartialBytes);
      }
      emit(HashingEvent{hashOperations, std::nullopt, file.path});
    }

    std::vector<const FoundFile*> fullOrder;
    for (const auto& list : partialMap.lists()) {
      if (list.size() < 2) continue;
      for (const FoundFile& f : list) fullOrder.push_back(&f);
    }
    std::vector<std::optional<QString>> fullDigests(fullOrder.size());
    StageTickets stage{pool, {}};
    // Urgent, and pushed last-first, so the pool starts them in list order
    // before any further partial prefetch.
    stage.tickets.resize(fullOrder.size());
    for (std::size_t i = fullOrder.size(); i-- > 0;) {
      stage.tickets[i] = pool.submit([&, i] { fullDigests[i] = hashFileContent(fullOrder[i]->path); }, true);
    }
    for (std::size_t i = 0; i < fullOrder.size(); ++i) {
      const FoundFile& file = *fullOrder[i];
      checkCancelled();
      pool.wait(stage.tickets[i]);
      ++hashOperations;
      if (!fullDigests[i]) continue;
      const QString& digest = *fullDigests[i];
      const std::vector<FoundFile>& same = fullMap.add(digest, file);
      if (same.size() >= 2) emit(GroupFoundEvent{buildGroup(same, digest), {}});
      emit(HashingEvent{hashOperations, std::nullopt, file.path});
      bytesHashed += file.size;
    }
  }

  emit(CompletedEvent{ScanStats{found.directoriesListed, static_cast<std::int64_t>(candidates.size()),
                                hashOperations, bytesHashed}});
}
