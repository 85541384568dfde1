#include "core/src/platform/native_path.h"

#include <cstring>

namespace {

constexpr char16_t kEscapeBase = 0xDC80;

bool isEscape(char16_t unit) { return unit >= 0xDC80 && unit <= 0xDCFF; }

// Length of the valid UTF-8 sequence starting at s[i], or 0 when invalid.
int validSequenceLength(const unsigned char* s, std::size_t i, std::size_t n) {
  const unsigned char c = s[i];
  if (c < 0x80) return 1;
  int len;
  char32_t min;
  char32_t cp;
  if ((c & 0xE0) == 0xC0) { len = 2; min = 0x80; cp = c & 0x1F; }
  else if ((c & 0xF0) == 0xE0) { len = 3; min = 0x800; cp = c & 0x0F; }
  else if ((c & 0xF8) == 0xF0) { len = 4; min = 0x10000; cp = c & 0x07; }
  else return 0;
  if (i + len > n) return 0;
  for (int k = 1; k < len; ++k) {
    if ((s[i + k] & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (s[i + k] & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return len;
}

}  // namespace

QString pathFromNative(const std::string& bytes) {
  const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t n = bytes.size();
  QString out;
  out.reserve(static_cast<qsizetype>(n));
  // Valid runs are converted in one go: a name is almost always one run.
  std::size_t runStart = 0;
  auto flush = [&](std::size_t end) {
    if (end > runStart) {
      out.append(QString::fromUtf8(reinterpret_cast<const char*>(s + runStart), static_cast<qsizetype>(end - runStart)));
    }
  };
  std::size_t i = 0;
  while (i < n) {
    if (s[i] < 0x80) {
      ++i;
      continue;
    }
    const int len = validSequenceLength(s, i, n);
    if (len > 0) {
      i += static_cast<std::size_t>(len);
      continue;
    }
    flush(i);
    out.append(QChar(char16_t(kEscapeBase + (s[i] - 0x80))));
    runStart = ++i;
  }
  flush(n);
  return out;
}

QString pathFromNative(const char* bytes) { return pathFromNative(std::string(bytes ? bytes : "")); }

std::string toNativePath(const QString& path) {
  // Plain ASCII, the common case, is one byte per unit: no conversion needed.
  // Locals only in the loop: a store through char* may alias anything, so a
  // member read there would be reloaded on every unit.
  const qsizetype n = path.size();
  const char16_t* units = reinterpret_cast<const char16_t*>(path.constData());
  std::string out(static_cast<std::size_t>(n), '\0');
  char* bytes = out.data();
  qsizetype ascii = 0;
  for (; ascii < n && units[ascii] < 0x80; ++ascii) bytes[ascii] = static_cast<char>(units[ascii]);
  if (ascii == n) return out;
  out.clear();
  qsizetype runStart = 0;
  auto flush = [&](qsizetype end) {
    if (end > runStart) out += QStringView(path).mid(runStart, end - runStart).toUtf8().toStdString();
  };
  for (qsizetype i = 0; i < path.size(); ++i) {
    const char16_t unit = path.at(i).unicode();
    // A lone escape unit is a raw byte; a low surrogate after a high one is
    // part of a real character and stays in the run.
    const bool pairedLow = i > 0 && path.at(i - 1).isHighSurrogate();
    if (isEscape(unit) && !pairedLow) {
      flush(i);
      out.push_back(static_cast<char>(unit - kEscapeBase + 0x80));
      runStart = i + 1;
    }
  }
  flush(path.size());
  return out;
}

QString displayPath(const QString& path) {
  if (!hasEscapedBytes(path)) return path;
  QString out = path;
  for (qsizetype i = 0; i < out.size(); ++i) {
    const bool pairedLow = i > 0 && path.at(i - 1).isHighSurrogate();
    if (isEscape(out.at(i).unicode()) && !pairedLow) out[i] = QChar(QChar::ReplacementCharacter);
  }
  return out;
}

bool hasEscapedBytes(const QString& path) {
  for (qsizetype i = 0; i < path.size(); ++i) {
    const bool pairedLow = i > 0 && path.at(i - 1).isHighSurrogate();
    if (isEscape(path.at(i).unicode()) && !pairedLow) return true;
  }
  return false;
}
