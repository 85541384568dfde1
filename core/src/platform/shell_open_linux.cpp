/*
 * Reveals items in the file manager and opens files and web addresses through the desktop's own
 * handlers. A reveal first goes out as an asynchronous D-Bus call; with no session bus, or when
 * the call ends in an error, the folder is opened through QDesktopServices instead. Both ways test
 * for a folder with the same helper, which decides between the path itself and its parent.
 */
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusPendingCallWatcher>
#include <QDesktopServices>
#include <QDir>

#include <sys/stat.h>

#include "core/src/platform/file_uri.h"
#include "core/src/platform/native_path.h"
#include "core/src/platform/shell_open.h"
#include "core/src/platform/shell_open_freedesktop.h"

namespace {

// Long enough for a file manager to start on demand, short enough that a
// dead bus does not delay the fallback for long.
constexpr int kFileManagerTimeoutMs = 5000;

QString absolutePath(const QString& path) {
  return QDir::isAbsolutePath(path) ? path : QDir::current().absoluteFilePath(path);
}

QString parentFolder(const QString& absolute) {
  const qsizetype slash = absolute.lastIndexOf(QLatin1Char('/'));
  // "/a/b" gives "/a". For "/a" the slash is at 0 and the cut would be empty, so the root is
  // returned.
  return slash <= 0 ? QStringLiteral("/") : absolute.left(slash);
}

bool isFolder(const QString& path) {
  struct stat st;
  // stat follows links, so a link to a folder counts as a folder; a missing path does not.
  return ::stat(toNativePath(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

QDBusMessage fileManagerRevealCall(const QString& path) {
  const bool folder = isFolder(path);
  QDBusMessage call = QDBusMessage::createMethodCall(
      QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
      QStringLiteral("org.freedesktop.FileManager1"),
      folder ? QStringLiteral("ShowFolders") : QStringLiteral("ShowItems"));
  call << QStringList{QString::fromLatin1(fileUrlFromPath(path).toEncoded())} << QString();
  return call;
}

QUrl revealFallbackUrl(const QString& path) {
  const QString absolute = QDir::cleanPath(absolutePath(path));
  return fileUrlFromPath(isFolder(path) ? absolute : parentFolder(absolute));
}

void openInExplorer(const QString& path) {
  // Worked out before the call, so the reply handler needs only this copy and not the caller's
  // path.
  const QUrl fallback = revealFallbackUrl(path);
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) {
    QDesktopServices::openUrl(fallback);
    return;
  }
  auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(fileManagerRevealCall(path), kFileManagerTimeoutMs),
                                              QCoreApplication::instance());
  // The watcher is also the context object, so the handler cannot run after it is gone;
  // deleteLater lets the signal finish first.
  QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher, [watcher, fallback] {
    if (watcher->isError()) QDesktopServices::openUrl(fallback);
    watcher->deleteLater();
  });
}

void openWithDefaultApp(const QString& path) { QDesktopServices::openUrl(fileUrlFromPath(absolutePath(path))); }

void openUrl(const QString& webAddress) {
  const QUrl url = browserUrl(webAddress);
  if (url.isValid()) QDesktopServices::openUrl(url);
}
