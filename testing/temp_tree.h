#pragma once
// A temporary folder for tests, removed with everything in it when the
// object goes. Paths are native byte strings so tests can create names
// that are not valid UTF-8.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class TempTree {
 public:
  TempTree();
  ~TempTree();
  TempTree(const TempTree&) = delete;
  TempTree& operator=(const TempTree&) = delete;

  const std::string& root() const { return root_; }
  // Absolute native path of `relative` under the root.
  std::string path(const std::string& relative) const;
  // Writes `content` to `relative`, creating parent folders; returns the path.
  std::string write(const std::string& relative, const std::string& content) const;
  std::string mkdir(const std::string& relative) const;
  // Sets the modification time, in seconds since the epoch.
  void touch(const std::string& relative, std::int64_t epochSeconds) const;

 private:
  std::string root_;
};

// Creates nested folders with 200-byte names below the existing folder
// `under` until the path is at least `minLength` bytes long (past PATH_MAX if
// asked: it walks with mkdirat and openat), writes `files` (name, content)
// into the deepest one and returns its path.
std::string writeDeepFiles(const std::string& under, std::size_t minLength,
                           const std::vector<std::pair<std::string, std::string>>& files);
