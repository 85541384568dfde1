#pragma once
// The paths of the files a walk lists, kept the way the disk holds them: each
// folder's path text once, each name as its native bytes in large blocks. A
// million files then cost a few bytes of name each instead of a text of
// their own. A ListedPath names one of them and builds its text when asked.
//
// Thread rules: a table is filled by one thread (the walk) before anyone
// reads it; afterwards any thread may read it at once.
#include <QString>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// On a cache line of its own: every thread reads the table for every path,
// while each copy of a ListedPath writes the share count that make_shared
// places just before it.
class alignas(64) PathTable {
 public:
  // Adds a folder: its lossless path text and its native bytes; its index.
  std::uint32_t addFolder(const QString& path, std::string native);
  // Adds a file name's native bytes; where they are kept.
  std::uint32_t addName(std::string_view native);

  const QString& folder(std::uint32_t index) const { return folders_[index].text; }
  std::string_view name(std::uint32_t at) const;
  // The file's lossless path text: its folder's text, "/" and its name.
  QString path(std::uint32_t folder, std::uint32_t name) const;
  // Appends the same path as native bytes, built without a detour through text.
  void appendNativePath(std::uint32_t folder, std::uint32_t name, std::string& out) const;

 private:
  struct Folder {
    QString text;
    std::string native;
  };
  std::vector<Folder> folders_;
  // Names, each after its length in two bytes; blocks never move, so growing
  // the table never copies what it holds.
  std::vector<std::unique_ptr<char[]>> blocks_;
  std::uint32_t usedInLast_ = 0;
};

// A path: a table's folder and name, or a text of its own (records made by
// hand). Compares and converts as the text it names.
class ListedPath {
 public:
  ListedPath() = default;
  ListedPath(QString text);  // NOLINT: implicit, as the text it stands for
  ListedPath(const char* text) : ListedPath(QString::fromUtf8(text)) {}  // NOLINT
  ListedPath(std::shared_ptr<const PathTable> table, std::uint32_t folder, std::uint32_t name)
      : table_(std::move(table)), folder_(folder), name_(name) {}

  QString text() const;
  operator QString() const { return text(); }  // NOLINT
  // Appends the path's native bytes to `out`, for keys: a listed path builds
  // them straight from the bytes the disk gave, and a caller that reuses one
  // buffer allocates nothing.
  void appendNative(std::string& out) const;

  friend bool operator==(const ListedPath& a, const ListedPath& b) { return a.text() == b.text(); }
  friend bool operator==(const ListedPath& a, const QString& b) { return a.text() == b; }
  friend bool operator<(const ListedPath& a, const ListedPath& b) { return a.text() < b.text(); }

 private:
  // A text of its own is a table of one folder and no name.
  static constexpr std::uint32_t kNoName = UINT32_MAX;
  std::shared_ptr<const PathTable> table_;
  std::uint32_t folder_ = 0;
  std::uint32_t name_ = kNoName;
};
