#pragma once
// What the four engines share: the breadth-first walk over the roots, grouping
// by key, group construction, path lower-casing and the extension test, and
// runEngine, which guarantees that every scan ends with exactly one terminal
// event. Everything here runs on the scan worker thread; engines have no event
// loop and report through the emit callback only.
#include "app/src/logic/scan/models.h"
#include "app/src/logic/grouping/ordered_buckets.h"
#include "core/src/platform/file_system.h"

#include <functional>
#include <type_traits>
#include <vector>

class ScanCache;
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
