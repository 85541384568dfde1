#include "app/src/logic/engines/scan_engine.h"

#include "app/src/logic/cache/cache_records.h"
#include "app/src/logic/cache/scan_cache.h"
#include "app/src/logic/media/media_readers.h"
#include "app/src/logic/scan/exclusion_patterns.h"
#include "app/src/logic/scan/folder_tree.h"
#include "app/src/logic/scan/scan_roots.h"
#include "app/src/logic/scan/work_pool.h"
#include "core/src/platform/native_path.h"


#include <algorithm>
#include <array>
#include <deque>
#include <exception>
#include <iterator>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace {

// Folders are listed ahead of the walk by jobs of a few folders each, a few
// jobs per listing thread.
constexpr std::size_t kFoldersPerJob = 8;
constexpr std::size_t kJobsAhead = 4;

// Folders below a root that never hold the user's own files.
const std::array<QString, 9> kSkippedFolderNames = {
    QStringLiteral("windows"),      QStringLiteral("program files"),
    QStringLiteral("program files (x86)"), QStringLiteral("programdata"),
    QStringLiteral("appdata"),      QStringLiteral("$recycle.bin"),
    QStringLiteral("system volume information"), QStringLiteral("node_modules"),
    QStringLiteral(".git")};

bool isSkippedFolderName(const QString& folderPath) {
  const qsizetype slash = folderPath.lastIndexOf(QLatin1Char('/'));
  const QString name = normalizePath(slash < 0 ? folderPath : folderPath.mid(slash + 1));
  return std::find(kSkippedFolderNames.begin(), kSkippedFolderNames.end(), name) != kSkippedFolderNames.end();
}

QString childPath(const QString& folder, const QString& name) {
  return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

// In UTC: a local time costs a time-zone lookup per file, and most files are
// never shown. Whoever shows a time converts it.
QDateTime modificationTime(const FileStatus& status) {
  return QDateTime::fromMSecsSinceEpoch(status.modifiedNs / 1000000, Qt::UTC);
}

// ".Trash" and ".Trash-<uid>" at the top of a mount hold other trashed
// files. Any suffix counts: a user id of another system is still a trash,
// and leaving a folder out can never cost a file.
bool isMountTrashName(const QString& name) {
  return name == QLatin1String(".Trash") || (name.startsWith(QLatin1String(".Trash-")) && name.size() > 7);
}

// Any user's home trash ("<home>/.local/share/Trash"): under a scanned
// /home, or with HOME changed by sudo, it is not the one homeTrashFolders()
// names, and an older trashed copy would be kept as the original.
bool isHomeTrashPath(const QString& folderPath) {
  return folderPath.endsWith(QLatin1String("/.local/share/Trash"));
}

// The walk's files, gathered in chunks and moved into one list of the exact
// size at the end: a growing list would copy itself and, at its last growth,
// hold up to three times what it needs.
class FoundFiles {
 public:
  std::size_t size() const { return count_; }
  void add(FoundFile file) {
    if (chunks_.empty() || chunks_.back().size() == kChunkFiles) {
      chunks_.emplace_back();
      chunks_.back().reserve(kChunkFiles);
    }
    chunks_.back().push_back(std::move(file));
    ++count_;
  }
  std::vector<FoundFile> take() {
    std::vector<FoundFile> all;
    all.reserve(count_);
    for (std::vector<FoundFile>& chunk : chunks_) {
      std::move(chunk.begin(), chunk.end(), std::back_inserter(all));
      std::vector<FoundFile>().swap(chunk);
    }
    chunks_.clear();
    count_ = 0;
    return all;
  }

 private:
  static constexpr std::size_t kChunkFiles = 16384;
  std::vector<std::vector<FoundFile>> chunks_;
  std::size_t count_ = 0;
};

}  // namespace

void runEngine(const ScanBody& body, const EmitFn& emit) {
  try {
    body(emit);
  } catch (const ScanCancelledException&) {
    emit(CancelledEvent{});
  } catch (const std::exception& error) {
    emit(FailedEvent{QString::fromUtf8(error.what())});
  } catch (...) {
    emit(FailedEvent{QStringLiteral("Unknown error")});
  }
}

QString normalizePath(const QString& path) { return path.toLower(); }

QString extensionOf(const QString& path) {
  const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
  return dot < 0 ? QString() : normalizePath(path.mid(dot));
}

DuplicateGroup buildGroup(const std::vector<FoundFile>& files, const QString& key,
                          const std::function<FileInformation(const FoundFile&)>& info) {
  // Each path's text is made once, not at every comparison.
  std::vector<std::pair<QString, const FoundFile*>> sorted;
  sorted.reserve(files.size());
  for (const FoundFile& f : files) sorted.emplace_back(f.path.text(), &f);
  std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
    if (a.second->modified != b.second->modified) return a.second->modified < b.second->modified;
    return a.first < b.first;
  });
  QList<DuplicateFile> members;
  members.reserve(static_cast<qsizetype>(sorted.size()));
  for (std::size_t i = 0; i < sorted.size(); ++i) {
    const FoundFile& f = *sorted[i].second;
    members.append(
        DuplicateFile{std::move(sorted[i].first), f.size, f.modified, i == 0, info ? info(f) : FileInformation{}, f.disk});
  }
  return DuplicateGroup{key, sorted.front().second->size, members};
}

CacheQuery cacheQueryOf(const std::vector<FoundFile>& files) {
  CacheQuery query;
  for (const FoundFile& f : files) query.add(f.path);
  return query;
}

CacheQuery cacheQueryOf(const std::vector<FoundFile>& files, const std::vector<std::uint32_t>& indices) {
  // In listing order the files come folder by folder, and a query looks up
  // only a change of folder: in another order, nearly every file is one.
  std::vector<std::uint32_t> inListingOrder = indices;
  std::sort(inListingOrder.begin(), inListingOrder.end());
  CacheQuery query;
  for (const std::uint32_t i : inListingOrder) query.add(files[i].path);
  return query;
}

CacheEntries::CacheEntries(ScanCache* cache, CancelToken cancel, CacheKind kind, std::uint32_t tag, CacheQuery files)
    : cache_(cache), cancel_(std::move(cancel)), kind_(kind), tag_(tag),
      stored_(cache ? std::make_shared<const CacheSnapshot>(cache->load(kind, tag, std::move(files))) : nullptr) {}

std::optional<QByteArray> CacheEntries::find(const FoundFile& file) const {
  return stored_ ? stored_->find(file.path, file.disk) : std::nullopt;
}

void CacheEntries::store(const FoundFile& file, QByteArray value) const {
  if (!keeps()) return;
  cache_->store(kind_, tag_, file.path, file.disk, std::move(value));
}

ScanEngine::TagsStage ScanEngine::tagsStage(const std::vector<FoundFile>& files) const {
  return cacheStage<std::optional<AudioFileInfo>>(CacheKind::tags, cache_tag::tags, cacheQueryOf(files),
                                                  {encodeTagsValue, decodeTagsValue});
}

Cached<std::optional<AudioFileInfo>> ScanEngine::tagsOf(const TagsStage& stage, const FoundFile& file) const {
  return stage.get(file, [&] { return std::optional<std::optional<AudioFileInfo>>(mediaReaders().audioInfo(fs_, file.path)); });
}

void ScanEngine::checkCancelled() const {
  if (cancel_.isCancelled()) throw ScanCancelledException{};
}

Enumeration ScanEngine::enumerateFiles(const EmitFn& emit, const QStringList& roots, const ScanLimits& limits,
                                       FolderTree* tree) const {
  const FileSystem& fs = fs_;
  const ExclusionPatterns excluded(limits.exclusions);
  const std::int64_t maxSize = limits.maxSize > 0 ? limits.maxSize : INT64_MAX;
  Enumeration result;
  auto paths = std::make_shared<PathTable>();
  FoundFiles found;
  // A folder to list: its path as text and as native bytes, its index in
  // `tree` (-1 without one), and its listing once asked for.
  struct Queued {
    QString path;
    std::string native;
    std::int32_t index = -1;
    std::shared_ptr<FolderListing> listing;
    WorkPool::Ticket ticket;
  };
  // Folders are listed ahead of the walk on the pool's threads, the first few
  // of the queue at a time; the walk takes each listing in queue order, so
  // what it finds, and in which order, is what a walk listing one folder at
  // a time finds.
  WorkPool pool(defaultWorkWidth(roots));
  std::deque<Queued> queue;
  std::size_t asked = 0;  // the first `asked` of the queue have been handed to the pool
  const auto listAhead = [&] {
    const std::size_t ahead =
        std::min(queue.size(), kFoldersPerJob * kJobsAhead * static_cast<std::size_t>(pool.width()));
    while (asked < ahead) {
      // Several folders per job: a thread woken per folder would cost more
      // than listing a small one.
      const std::size_t end = std::min(ahead, asked + kFoldersPerJob);
      std::vector<std::pair<QString, std::shared_ptr<FolderListing>>> job;
      for (std::size_t i = asked; i < end; ++i) {
        queue[i].listing = std::make_shared<FolderListing>();
        job.emplace_back(queue[i].path, queue[i].listing);
      }
      const WorkPool::Ticket ticket = pool.submit([&fs, job = std::move(job)] {
        for (const auto& [path, listing] : job) *listing = fs.listFolder(path);
      });
      for (; asked < end; ++asked) queue[asked].ticket = ticket;
    }
  };
  // A folder or file is its (device, inode): whatever paths reach it (links
  // to roots, a root twice, a root inside another, bind mounts), it is listed
  // once and its files are found once, under the first path in scan order.
  // Folders map to their index in `tree`, files with several names to their
  // first name's index in the result.
  std::unordered_map<FileId, std::int32_t, FileIdHash> visited;
  std::unordered_map<FileId, std::size_t, FileIdHash> seenFiles;
  const auto addFolder = [&](const QString& path, const QString& name, std::int32_t parent, const FileId& id) {
    if (!tree) return std::int32_t{-1};
    tree->folders.push_back(ListedFolder{path, name, parent, id, true});
    return static_cast<std::int32_t>(tree->folders.size() - 1);
  };
  // Something in the folder is not in the scan: it can never equal another.
  const auto leaveOut = [&](std::int32_t folder) {
    if (tree) tree->folders[static_cast<std::size_t>(folder)].complete = false;
  };
  // A folder reached again below `folder`: a root met inside another root
  // becomes its subfolder; anything else (a bind mount, a loop) is content
  // that lives elsewhere.
  const auto meetAgain = [&](std::int32_t seen, const QString& name, std::int32_t folder) {
    if (!tree) return;
    ListedFolder& met = tree->folders[static_cast<std::size_t>(seen)];
    bool insideIt = false;
    for (std::int32_t up = folder; up >= 0 && !insideIt; up = tree->folders[static_cast<std::size_t>(up)].parent) {
      insideIt = up == seen;
    }
    if (met.parent < 0 && met.name.isEmpty() && !insideIt) {
      met.parent = folder;
      met.name = name;
    } else {
      leaveOut(folder);
    }
  };
  const std::vector<FileId> homeTrash = fs.homeTrashFolders();
  for (const QString& root : roots) {
    // Never the current folder for an empty or relative root; never a file
    // or a kernel file system.
    const CheckedRoot checked = checkScanRoot(fs, root);
    if (checked.problem) continue;
    const QString& real = checked.realPath;
    const std::optional<FileStatus> status = fs.status(real);
    if (!status || status->type != FileType::folder) continue;
    if (visited.count(status->id) != 0) continue;
    const std::int32_t index = addFolder(real, QString(), -1, status->id);
    visited.emplace(status->id, index);
    queue.push_back(Queued{real, toNativePath(real), index, nullptr, nullptr});
  }
  std::string filePath;  // reused: only exclusions need a file's whole path
  while (!queue.empty()) {
    listAhead();
    const Queued next = std::move(queue.front());
    queue.pop_front();
    --asked;
    pool.wait(next.ticket);
    const QString& folder = next.path;
    const FolderListing& listing = *next.listing;
    // Vanished, denied or not a folder: dropped silently. Kernel file systems
    // (proc, sysfs, ...) hold no files of the user's.
    if (!listing.ok || listing.isPseudoFileSystem) {
      leaveOut(next.index);
      continue;
    }
    const bool slashEnded = !next.native.empty() && next.native.back() == '/';
    const auto nativeChild = [&](std::string_view name) {
      std::string child = next.native;
      if (!slashEnded) child += '/';
      child.append(name);
      return child;
    };
    std::optional<std::uint32_t> folderInTable;
    for (const FolderEntry& entry : listing.entries) {
      const FileStatus& st = entry.status;
      const std::string_view name = listing.nativeName(entry);
      if (st.type == FileType::regular) {
        if (st.size > maxSize) {
          leaveOut(next.index);
          continue;
        }
        // Empty files can never be duplicates worth showing, but they are
        // part of a folder's content.
        if (st.size < 1 && !tree) continue;
        // Before the link test: an excluded name must not hide another name of the file.
        if (!excluded.isEmpty()) {
          filePath = nativeChild(name);
          if (excluded.excludesNativeFile(filePath)) {
            leaveOut(next.index);
            continue;
          }
        }
        if (st.size < 1) {
          tree->otherNames.push_back(ListedName{next.index, listing.name(entry), -1, st});
          continue;
        }
        // A hard link to a file already found is the same file, not a copy.
        // Only files with several names need remembering: every folder is
        // listed once.
        if (entry.links > 1) {
          const auto [first, isNew] = seenFiles.emplace(st.id, found.size());
          if (!isNew) {
            if (tree) {
              tree->otherNames.push_back(
                  ListedName{next.index, listing.name(entry), static_cast<std::int64_t>(first->second), st});
            }
            continue;
          }
        }
        if (!folderInTable) folderInTable = paths->addFolder(folder, next.native);
        found.add(FoundFile{ListedPath(paths, *folderInTable, paths->addName(name)), st.size, modificationTime(st), st});
        if (tree) tree->folderOf.push_back(next.index);
      } else if (st.type == FileType::folder) {
        const QString entryName = listing.name(entry);
        const QString sub = childPath(folder, entryName);
        if (isSkippedFolderName(sub) || excluded.excludesFolder(sub) ||
            (listing.isMountTop && isMountTrashName(entryName)) || isHomeTrashPath(sub) ||
            std::find(homeTrash.begin(), homeTrash.end(), st.id) != homeTrash.end()) {
          leaveOut(next.index);
          continue;
        }
        const auto known = visited.find(st.id);
        if (known != visited.end()) {
          meetAgain(known->second, entryName, next.index);
          continue;
        }
        const std::int32_t index = addFolder(sub, entryName, next.index, st.id);
        visited.emplace(st.id, index);
        queue.push_back(Queued{sub, nativeChild(name), index, nullptr, nullptr});
      } else {
        // Links and special files are never compared.
        leaveOut(next.index);
      }
    }
    ++result.directoriesListed;
    emit(EnumeratingEvent{result.directoriesListed, static_cast<std::int64_t>(found.size()), folder});
    checkCancelled();
  }
  result.files = found.take();
  return result;
}
