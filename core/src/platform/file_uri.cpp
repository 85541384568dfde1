#include "core/src/platform/file_uri.h"

#include "core/src/platform/native_path.h"

#include <QDir>

namespace {

const QByteArray kScheme = QByteArrayLiteral("file://");

// Where a query or fragment starts: neither is part of a file name ('?' and
// '#' inside names arrive percent-encoded).
qsizetype pathEnd(const QByteArray& text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == '?' || text[i] == '#') return i;
  }
  return text.size();
}

}  // namespace

QByteArray fileUriFromPath(const QString& path) {
  return kScheme + QByteArray::fromStdString(toNativePath(path)).toPercentEncoding("/");
}

QUrl fileUrlFromPath(const QString& path) {
  const QString absolute = QDir::isAbsolutePath(path) ? path : QDir::current().absoluteFilePath(path);
  return QUrl::fromEncoded(fileUriFromPath(QDir::cleanPath(absolute)), QUrl::StrictMode);
}

std::optional<QString> pathFromFileUri(const QByteArray& uri) {
  if (uri.size() < kScheme.size() || uri.left(kScheme.size()).toLower() != kScheme) return std::nullopt;
  const QByteArray rest = uri.mid(kScheme.size());
  const qsizetype slash = rest.indexOf('/');
  if (slash < 0) return std::nullopt;
  const QByteArray host = rest.left(slash).toLower();
  if (!host.isEmpty() && host != "localhost") return std::nullopt;
  const QByteArray encoded = rest.mid(slash, pathEnd(rest.mid(slash)));
  return pathFromNative(QByteArray::fromPercentEncoding(encoded).toStdString());
}

QStringList localPathsFromUriList(const QByteArray& list) {
  QStringList paths;
  for (QByteArray line : list.split('\n')) {
    // Splitting at LF leaves the CR of a CRLF, which would otherwise end up in the file name.
    if (line.endsWith('\r')) line.chop(1);
    if (line.isEmpty() || line.startsWith('#')) continue;
    if (std::optional<QString> path = pathFromFileUri(line)) paths << *path;
  }
  return paths;
}
