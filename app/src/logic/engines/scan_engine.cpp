#include "app/src/logic/engines/scan_engine.h"

#include "core/src/platform/native_path.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <QSet>

#include <algorithm>
#include <array>
#include <deque>
#include <exception>

namespace {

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

QDateTime modificationTime(const struct stat& st) {
  const qint64 ms = static_cast<qint64>(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000;
  return QDateTime::fromMSecsSinceEpoch(ms);
}

enum class EntryKind { file, folder, link, other };

EntryKind kindOf(int dirFd, const dirent& entry) {
  switch (entry.d_type) {
    case DT_REG: return EntryKind::file;
    case DT_DIR: return EntryKind::folder;
    case DT_LNK: return EntryKind::link;
    case DT_UNKNOWN: break;
    default: return EntryKind::other;
  }
  // Some file systems do not fill d_type; ask without following links.
  struct stat st {};
  if (fstatat(dirFd, entry.d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) return EntryKind::other;
  if (S_ISLNK(st.st_mode)) return EntryKind::link;
  if (S_ISDIR(st.st_mode)) return EntryKind::folder;
  if (S_ISREG(st.st_mode)) return EntryKind::file;
  return EntryKind::other;
}

struct Listing {
  bool ok = false;
  std::vector<FoundFile> files;
  std::vector<QString> folders;
};

// Reads one folder whole before its entries are examined further.
Listing listFolder(const QString& folder) {
  Listing listing;
  const std::string native = toNativePath(folder);
  const int fd = open(native.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return listing;
  DIR* dir = fdopendir(fd);
  if (!dir) {
    close(fd);
    return listing;
  }
  listing.ok = true;
  while (const dirent* entry = readdir(dir)) {
    const char* name = entry->d_name;
    if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'))) continue;
    const EntryKind kind = kindOf(dirfd(dir), *entry);
    const QString path = childPath(folder, pathFromNative(name));
    if (kind == EntryKind::folder) {
      listing.folders.push_back(path);
    } else if (kind == EntryKind::file) {
      struct stat st {};
      // A file that vanished since the listing, or changed into something
      // else, is skipped; empty files can never be duplicates worth showing.
      if (fstatat(dirfd(dir), name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
      if (!S_ISREG(st.st_mode) || st.st_size < 1) continue;
      listing.files.push_back(FoundFile{path, static_cast<std::int64_t>(st.st_size), modificationTime(st)});
    }
  }
  closedir(dir);
  return listing;
}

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
  std::vector<FoundFile> sorted = files;
  std::sort(sorted.begin(), sorted.end(), [](const FoundFile& a, const FoundFile& b) {
    if (a.modified != b.modified) return a.modified < b.modified;
    return a.path < b.path;
  });
  QList<DuplicateFile> members;
  members.reserve(static_cast<qsizetype>(sorted.size()));
  for (std::size_t i = 0; i < sorted.size(); ++i) {
    const FoundFile& f = sorted[i];
    members.append(DuplicateFile{f.path, f.size, f.modified, i == 0, info ? info(f) : FileInformation{}});
  }
  return DuplicateGroup{key, sorted.front().size, members};
}

void ScanEngine::checkCancelled() const {
  if (cancel_.isCancelled()) throw ScanCancelledException{};
}

Enumeration ScanEngine::enumerateFiles(const EmitFn& emit, const QStringList& roots) const {
  Enumeration result;
  std::deque<QString> queue;
  QSet<QString> visited;
  for (const QString& root : roots) {
    queue.push_back(root);
    visited.insert(normalizePath(root));
  }
  while (!queue.empty()) {
    const QString folder = queue.front();
    queue.pop_front();
    Listing listing = listFolder(folder);
    if (!listing.ok) continue;  // vanished, denied or not a folder: dropped silently
    for (FoundFile& file : listing.files) result.files.push_back(std::move(file));
    for (const QString& sub : listing.folders) {
      if (isSkippedFolderName(sub)) continue;
      const QString key = normalizePath(sub);
      if (visited.contains(key)) continue;
      visited.insert(key);
      queue.push_back(sub);
    }
    ++result.directoriesListed;
    emit(EnumeratingEvent{result.directoriesListed, static_cast<std::int64_t>(result.files.size()), folder});
    checkCancelled();
  }
  return result;
}
