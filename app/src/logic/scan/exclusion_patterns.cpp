/*
 * Turns the pattern texts into native bytes with two flags each, then tests an entry against them
 * in order until one matches.
 */
#include "app/src/logic/scan/exclusion_patterns.h"

#include "core/src/platform/native_path.h"

#include <fnmatch.h>

ExclusionPatterns::ExclusionPatterns(const QStringList& patterns) {
  for (const QString& text : patterns) {
    std::string native = toNativePath(text.trimmed());
    bool foldersOnly = false;
    // Strips trailing slashes but keeps a lone "/": "build//" becomes "build" for folders only,
    // matched by name since no slash is left.
    while (native.size() > 1 && native.back() == '/') {
      native.pop_back();
      foldersOnly = true;
    }
    if (native.empty()) continue;
    const bool wholePath = native.find('/') != std::string::npos;
    patterns_.push_back(Pattern{std::move(native), wholePath, foldersOnly});
  }
}

bool ExclusionPatterns::excludes(const QString& path, bool folder) const {
  if (patterns_.empty()) return false;
  return excludesNative(toNativePath(path), folder);
}

bool ExclusionPatterns::excludesNative(std::string_view path, bool folder) const {
  if (patterns_.empty()) return false;
  // fnmatch needs a terminated string, which a string_view does not promise.
  const std::string native(path);
  const std::size_t slash = native.rfind('/');
  const char* name = native.c_str() + (slash == std::string::npos ? 0 : slash + 1);
  const std::string asFolder = native + '/';
  for (const Pattern& pattern : patterns_) {
    if (pattern.foldersOnly && !folder) continue;
    const char* p = pattern.native.c_str();
    if (!pattern.wholePath) {
      if (::fnmatch(p, name, 0) == 0) return true;
    } else if (::fnmatch(p, native.c_str(), 0) == 0 || (folder && ::fnmatch(p, asFolder.c_str(), 0) == 0)) {
      return true;
    }
  }
  return false;
}
