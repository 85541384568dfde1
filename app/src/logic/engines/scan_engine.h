#pragma once
// What the four engines share: the breadth-first walk over the roots, grouping
// by key, group construction, path lower-casing and the extension test, the
// read-through of the scan cache, and runEngine, which guarantees that every
// scan ends with exactly one terminal event. Everything here runs on the scan
// worker thread; engines have no event loop and report through the emit
// callback only.
#include "app/src/logic/scan/models.h"
#include "app/src/logic/grouping/ordered_buckets.h"
#include "core/src/platform/file_system.h"

#include <QByteArray>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

class CacheQuery;
class CacheSnapshot;
class ScanCache;
enum class CacheKind : int;
struct FolderTree;

using EmitFn = std::function<void(const ScanEvent&)>;
using ScanBody = std::function<void(const EmitFn&)>;

// Runs `body`; a ScanCancelledException becomes CancelledEvent, any other
// exception FailedEvent with its text. A body that returns normally has sent
// its own CompletedEvent. Nothing escapes.
void runEngine(const ScanBody& body, const EmitFn& emit);

// Locale-independent full Unicode lower-casing, for extensions and folder
// names. Path identity is the platform's pathIdentity() (file_system.h).
QString normalizePath(const QString& path);

// From the last "." of the whole path to its end, lower-cased; "" without a dot.
QString extensionOf(const QString& path);

// Sorts by modified time, then by path (code units); the first is the original.
// `files` must not be empty.
DuplicateGroup buildGroup(const std::vector<FoundFile>& files, const QString& key,
                          const std::function<FileInformation(const FoundFile&)>& info = {});

// Groups items by key(item). Keys keep the order of first appearance, items
// keep input order; lists of one item are dropped.
template <typename T, typename KeyFn>
std::vector<std::vector<T>> buckets(const std::vector<T>& items, KeyFn key) {
  OrderedBuckets<std::decay_t<std::invoke_result_t<KeyFn, const T&>>, T> lists;
  for (const T& item : items) lists.add(key(item), item);
  return lists.takeLists(2);
}

// What a scan asks the cache about `files`, or about the files at `indices` in it.
CacheQuery cacheQueryOf(const std::vector<FoundFile>& files);
CacheQuery cacheQueryOf(const std::vector<FoundFile>& files, const std::vector<std::uint32_t>& indices);

// One kind of per-file result through the scan cache, read through: the
// stored value while the file is unchanged, else computed and stored. The
// stored entries of a scan's candidates are loaded at once; without a cache
// every lookup misses and nothing is kept. Nothing is kept once the scan is
// cancelled either: a result cut short proves nothing about its file. Stored
// bytes are untrusted: a value the codec does not decode is a miss.
//
// Read-only after construction: any worker thread may look up and store at
// once (the cache takes stores from any thread).
class CacheEntries {
 public:
  CacheEntries() = default;
  CacheEntries(ScanCache* cache, CancelToken cancel, CacheKind kind, std::uint32_t tag, CacheQuery files);

  // The stored bytes of `file` while it is unchanged, else nothing; they
  // stay valid while these entries live.
  std::optional<QByteArray> find(const FoundFile& file) const;
  // Whether a value stored now would be kept: there is a cache, and the scan
  // goes on.
  bool keeps() const { return cache_ && !cancel_.isCancelled(); }
  void store(const FoundFile& file, QByteArray value) const;

 private:
  ScanCache* cache_ = nullptr;
  CancelToken cancel_;
  CacheKind kind_{};
  std::uint32_t tag_ = 0;
  std::shared_ptr<const CacheSnapshot> stored_;
};

// A file's result as the read-through gives it.
template <class Value>
struct Cached {
  std::optional<Value> value;  // none: nothing was learnt (unreadable, cancelled)
  bool fromCache = false;      // an earlier scan's: none of the file's bytes were read
};

template <class Value>
class CacheStage {
 public:
  // How a value is kept as bytes (cache/cache_records.h).
  struct Codec {
    QByteArray (*encode)(const Value&) = nullptr;
    std::optional<Value> (*decode)(const QByteArray&) = nullptr;
  };

  // No cache: every lookup misses.
  CacheStage() = default;
  CacheStage(CacheEntries entries, Codec codec) : entries_(std::move(entries)), codec_(codec) {}

  std::optional<Value> find(const FoundFile& file) const {
    const std::optional<QByteArray> bytes = entries_.find(file);
    return bytes ? codec_.decode(*bytes) : std::nullopt;
  }
  void store(const FoundFile& file, const Value& value) const {
    if (entries_.keeps()) entries_.store(file, codec_.encode(value));
  }
  // The stored value of `file`, else `compute()`'s (a std::optional<Value>),
  // kept unless it is none.
  template <class Compute>
  Cached<Value> get(const FoundFile& file, Compute&& compute) const {
    if (std::optional<Value> hit = find(file)) return Cached<Value>{std::move(hit), true};
    Cached<Value> computed{std::forward<Compute>(compute)(), false};
    if (computed.value) store(file, *computed.value);
    return computed;
  }

 private:
  CacheEntries entries_;
  Codec codec_;
};

// What a scan took from the cache instead of the disk, counted once per file
// as the engine takes the file's results in order: the files, and their bytes.
struct CacheTally {
  std::int64_t files = 0;
  std::int64_t bytes = 0;

  void count(const FoundFile& file, bool fromCache) {
    if (!fromCache) return;
    ++files;
    bytes += file.size;
  }
};

struct Enumeration {
  std::vector<FoundFile> files;
  std::int64_t directoriesListed = 0;
};

// Base of the engines: holds the file system every read goes through and the
// cancel token the worker hands over. The file system must outlive the engine.
class ScanEngine {
 public:
  ScanEngine(const FileSystem& fs, CancelToken cancel) : fs_(fs), cancel_(std::move(cancel)) {}
  virtual ~ScanEngine() = default;
  ScanEngine(const ScanEngine&) = delete;
  ScanEngine& operator=(const ScanEngine&) = delete;

  const FileSystem& fileSystem() const { return fs_; }
  const CancelToken& cancelToken() const { return cancel_; }

  // The cache of per-file results the scan may read and fill; none by default.
  // Owned by the caller, alive for the whole scan.
  void useCache(ScanCache* cache) { cache_ = cache; }
  ScanCache* cache() const { return cache_; }

  // The read-through of one kind of result for the files asked, over the
  // scan's cache (none: every lookup misses).
  template <class Value>
  CacheStage<Value> cacheStage(CacheKind kind, std::uint32_t tag, CacheQuery&& files,
                               typename CacheStage<Value>::Codec codec) const {
    return CacheStage<Value>(CacheEntries(cache_, cancel_, kind, tag, std::move(files)), codec);
  }
  // Songs' tag records (music and sound modes) for `files`, and one file's
  // record through it: stored, else read (none inside: no usable title).
  using TagsStage = CacheStage<std::optional<AudioFileInfo>>;
  TagsStage tagsStage(const std::vector<FoundFile>& files) const;
  Cached<std::optional<AudioFileInfo>> tagsOf(const TagsStage& stage, const FoundFile& file) const;

  // Throws ScanCancelledException when the token is set.
  void checkCancelled() const;

  // Breadth-first walk from the roots' real paths: regular files of at least
  // one byte, links skipped, nine well-known system folder names and trash
  // folders not entered below the roots, kernel file systems not listed.
  // Folders and files are identified by (device, inode): each is listed or
  // found once, under the first path that reaches it. Unreadable folders are
  // dropped silently. One EnumeratingEvent and one cancel check per listed
  // folder. Below the roots, `limits` leaves out the files and folders its
  // exclusions match (excluded folders are not entered) and the files larger
  // than its maximum. With `tree`, also records what it saw of each listed
  // folder there (folder_tree.h); the files stay in the result.
  Enumeration enumerateFiles(const EmitFn& emit, const QStringList& roots, const ScanLimits& limits = {},
                             FolderTree* tree = nullptr) const;

 private:
  const FileSystem& fs_;
  CancelToken cancel_;
  ScanCache* cache_ = nullptr;
};
