// Freedesktop trash. Files with UTF-8 names go through QFile::moveToTrash,
// which also handles trash folders on other volumes; names that are not valid
// UTF-8 cannot be expressed to Qt, so those are moved into the home trash
// with their native bytes here (same file system only).
#include "core/src/platform/recycle_bin.h"

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "core/src/platform/native_path.h"

namespace {

bool existsNative(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

std::string parentOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string absoluteNative(const std::string& path) {
  if (!path.empty() && path.front() == '/') return path;
  return toNativePath(QDir::currentPath()) + "/" + path;
}

// Canonical form of an existing folder, or the text unchanged.
QString canonicalFolder(const QString& folder) {
  const QString canonical = QFileInfo(folder).canonicalFilePath();
  return canonical.isEmpty() ? QDir::cleanPath(folder) : canonical;
}

// The home trash lives in the data folder; Qt computes the trash from it and,
// when the folder is missing, silently "trashes" into ./files instead. Make
// sure it exists first.
QString ensureDataHome() {
  const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  if (!dataHome.isEmpty()) QDir().mkpath(dataHome);
  return dataHome;
}

// True when `pathInTrash` lies in the files/ folder of a freedesktop trash:
// the home trash, or a volume's .Trash-$uid or .Trash/$uid.
bool isInTrashFolder(const QString& pathInTrash, const QString& dataHome) {
  if (!QDir::isAbsolutePath(pathInTrash)) return false;
  const QFileInfo filesDir(QFileInfo(pathInTrash).absolutePath());
  if (filesDir.fileName() != QLatin1String("files")) return false;
  const QString trashDir = canonicalFolder(filesDir.absolutePath());
  if (!dataHome.isEmpty() && trashDir == canonicalFolder(dataHome + QStringLiteral("/Trash"))) return true;
  const QString uid = QString::number(::getuid());
  const QFileInfo trash(trashDir);
  if (trash.fileName() == QStringLiteral(".Trash-") + uid) return true;
  return trash.fileName() == uid && QFileInfo(trash.absolutePath()).fileName() == QLatin1String(".Trash");
}

bool trashWithQt(const QString& path, const QString& dataHome) {
  const std::string native = toNativePath(path);
  QString pathInTrash;
  if (!QFile::moveToTrash(path, &pathInTrash)) return false;
  if (isInTrashFolder(pathInTrash, dataHome) && existsNative(toNativePath(pathInTrash)) && !existsNative(native)) {
    return true;
  }
  // It went somewhere that is not a trash: put it back and report failure.
  if (!pathInTrash.isEmpty() && !existsNative(native)) {
    const QString moved = QDir::isAbsolutePath(pathInTrash) ? pathInTrash : QDir::current().absoluteFilePath(pathInTrash);
    ::rename(toNativePath(moved).c_str(), native.c_str());
  }
  return false;
}

std::string trashInfoText(const std::string& absolutePath) {
  const QByteArray encoded = QByteArray::fromStdString(absolutePath).toPercentEncoding("/");
  const QByteArray date = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddThh:mm:ss")).toLatin1();
  return "[Trash Info]\nPath=" + encoded.toStdString() + "\nDeletionDate=" + date.toStdString() + "\n";
}

bool writeAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// The home trash by hand, for names Qt cannot address. The .trashinfo is
// created exclusively first, which reserves the name in files/ as well.
bool trashNativeBytes(const QString& path, const QString& dataHome) {
  if (dataHome.isEmpty()) return false;
  const std::string source = absoluteNative(toNativePath(path));
  if (!existsNative(source)) return false;
  const std::string trash = toNativePath(dataHome) + "/Trash";
  const std::string filesDir = trash + "/files";
  const std::string infoDir = trash + "/info";
  for (const std::string& dir : {trash, filesDir, infoDir}) {
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }

  // Only the home trash is used here: a file on another volume would have to
  // be copied, which is not a move.
  struct stat sourceParent, trashFiles;
  if (::stat(parentOf(source).c_str(), &sourceParent) != 0 || ::stat(filesDir.c_str(), &trashFiles) != 0 ||
      sourceParent.st_dev != trashFiles.st_dev) {
    return false;
  }

  const std::string base = nameOf(source);
  const std::string info = trashInfoText(source);
  for (int attempt = 1; attempt < 10000; ++attempt) {
    const std::string name = attempt == 1 ? base : base + "." + std::to_string(attempt);
    const std::string infoPath = infoDir + "/" + name + ".trashinfo";
    const int fd = ::open(infoPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return false;
    }
    const bool written = writeAll(fd, info);
    const bool closed = ::close(fd) == 0;
    const std::string target = filesDir + "/" + name;
    if (written && closed && !existsNative(target) && ::rename(source.c_str(), target.c_str()) == 0) return true;
    ::unlink(infoPath.c_str());
    // Only a name already taken in files/ (without its info file) is worth
    // another attempt; anything else is a real failure.
    if (!written || !closed || !existsNative(target)) return false;
  }
  return false;
}

}  // namespace

RecycleBinResult moveToRecycleBin(const QStringList& paths) {
  RecycleBinResult result;
  if (paths.isEmpty()) return result;
  const QString dataHome = ensureDataHome();
  for (const QString& path : paths) {
    const bool moved = hasEscapedBytes(path) ? trashNativeBytes(path, dataHome) : trashWithQt(path, dataHome);
    if (!moved) ++result.code;
  }
  return result;
}
