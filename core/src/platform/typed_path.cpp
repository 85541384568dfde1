/*
 * Turns typed text into a cleaned absolute path. A file: URI goes to the URI parser, while other
 * text has its escapes undone and a leading "~" expanded as native bytes; both routes then meet at
 * the same absolute-path check and cleaning.
 */
#include "core/src/platform/typed_path.h"

#include <QDir>

#include "core/src/platform/file_uri.h"
#include "core/src/platform/native_path.h"

namespace {

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Undoes sorvinde-scan's escaping; a backslash that starts no known escape
// stays a backslash.
std::string unescaped(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // The last character gets '\0' as its successor, which matches no escape, so a trailing
    // backslash is kept.
    const char next = i + 1 < text.size() ? text[i + 1] : '\0';
    if (c != '\\') {
      out.push_back(c);
    } else if (next == '\\') {
      out.push_back('\\');
      ++i;
    } else if (next == 'n') {
      out.push_back('\n');
      ++i;
    } else if (next == 't') {
      out.push_back('\t');
      ++i;
    } else if (next == 'x' && i + 3 < text.size() && hexValue(text[i + 2]) >= 0 && hexValue(text[i + 3]) >= 0) {
      // "\xff" gives 15 * 16 + 15 = 255, one raw byte that need not be valid UTF-8 by itself.
      out.push_back(static_cast<char>(hexValue(text[i + 2]) * 16 + hexValue(text[i + 3])));
      // Skips three characters; the loop's own step covers the fourth.
      i += 3;
    } else {
      out.push_back(c);
    }
  }
  return out;
}

}  // namespace

std::optional<QString> pathFromTypedText(const QString& text, const QString& home) {
  // Trimming comes before unescaping, so a space written as "\x20" survives at the end of a name.
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  QString path;
  if (trimmed.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)) {
    const std::optional<QString> fromUri = pathFromFileUri(trimmed.toUtf8());
    if (!fromUri) return std::nullopt;
    path = *fromUri;
  } else {
    std::string bytes = unescaped(trimmed.toStdString());
    // Expanding after unescaping keeps backslashes in the home path literal. "~other/Music" is
    // left alone and then refused below as relative.
    if (bytes == "~" || bytes.starts_with("~/")) bytes = toNativePath(home) + bytes.substr(1);
    path = pathFromNative(bytes);
  }
  if (!path.startsWith(QLatin1Char('/'))) return std::nullopt;
  return QDir::cleanPath(path);
}
