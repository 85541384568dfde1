#pragma once
// A temporary folder for tests, removed with everything in it when the
// object goes. Paths are native byte strings so tests can create names
// that are not valid UTF-8.
#include <cstdint>
#include <string>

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
