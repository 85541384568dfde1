#pragma once
// Local paths out of file:// URIs, byte-exact: the percent-encoded bytes of
// the URI become the lossless path text (native_path.h), so a name that is not
// valid UTF-8 arrives as the very name on disk, and back: the file URLs handed
// to the file manager and the media player. Used for dropped files, the
// desktop's file chooser and pasted URIs. Thread-safe: pure functions.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

// A file:// URI of an absolute lossless path: every byte but letters,
// digits, "-._~" and "/" percent-encoded, so the URI is plain ASCII.
QByteArray fileUriFromPath(const QString& path);

// fileUriFromPath as a URL, of the path made absolute (against the current
// folder) and cleaned of "." and ".." first.
QUrl fileUrlFromPath(const QString& path);

// The path of a file:// URI with an empty host or "localhost"; nothing for
// any other scheme or host, or a path that is not absolute.
std::optional<QString> pathFromFileUri(const QByteArray& uri);

// The local paths of a text/uri-list (RFC 2483: one URI a line, CRLF or LF,
// lines starting with '#' are comments), in order; other URIs are left out.
QStringList localPathsFromUriList(const QByteArray& list);
