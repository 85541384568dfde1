#pragma once
// The user's exclusions, as shell wildcards (fnmatch(3), no flags) on the
// native bytes of names and paths, so a name that is not valid UTF-8 matches
// exactly:
//   - a pattern without "/" matches a file's or a folder's name
//     ("*.tmp", "node_modules");
//   - a pattern with "/" matches the whole path ("*/cache/*",
//     "/home/me/Backup"); a folder is also tried with a slash appended, so
//     "*/cache/*" keeps the scan out of every "cache" folder;
//   - a trailing "/" ("build/") limits a pattern to folders.
// Thread-safe once built (const only).
#include <QString>
#include <QStringList>

#include <string>
#include <string_view>
#include <vector>

class ExclusionPatterns {
 public:
  ExclusionPatterns() = default;
  explicit ExclusionPatterns(const QStringList& patterns);

  bool isEmpty() const { return patterns_.empty(); }
  // `path` is the lossless path of the entry; its name is the part after the
  // last "/".
  bool excludesFile(const QString& path) const { return excludes(path, false); }
  bool excludesFolder(const QString& path) const { return excludes(path, true); }
  // The same for a file's native path bytes: no text made per file.
  bool excludesNativeFile(std::string_view path) const { return excludesNative(path, false); }

 private:
  struct Pattern {
    std::string native;
    bool wholePath = false;
    bool foldersOnly = false;
  };
  bool excludes(const QString& path, bool folder) const;
  bool excludesNative(std::string_view path, bool folder) const;

  std::vector<Pattern> patterns_;
};
