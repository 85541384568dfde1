#pragma once
// A tree of test files on one of two disks, so that the same test runs over
// real files and over the in-memory file system: what a test builds and
// changes goes through here, and the code under test gets fileSystem().
#include "core/src/platform/file_system.h"
#include "core/src/platform/native_path.h"
#include "testing/memory_file_system.h"
#include "testing/temp_tree.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

enum class DiskKind { real, memory };

inline std::ostream& operator<<(std::ostream& out, DiskKind kind) {
  return out << (kind == DiskKind::real ? "real" : "memory");
}

// Names the instances of a test run over both disks: ".../RealFiles", ".../InMemory".
inline std::string diskName(const ::testing::TestParamInfo<DiskKind>& info) {
  return info.param == DiskKind::real ? "RealFiles" : "InMemory";
}

class TestDisk {
 public:
  virtual ~TestDisk() = default;
  virtual const FileSystem& fileSystem() const = 0;
  // Absolute path text of the tree's root and of `relative` below it.
  virtual QString root() const = 0;
  virtual QString path(const std::string& relative) const = 0;
  // Writes (or rewrites in place) a file, creating its folders.
  virtual void write(const std::string& relative, const std::string& content) = 0;
  // Sets the modification time, in seconds since the epoch.
  virtual void touch(const std::string& relative, std::int64_t epochSeconds) = 0;
  virtual void remove(const std::string& relative) = 0;
  // Another file takes the name (new identity), as a rename over it does.
  virtual void replace(const std::string& relative, const std::string& content) = 0;
  // New bytes in place, the modification time set back to what it was.
  virtual void rewriteKeepingTime(const std::string& relative, const std::string& content) = 0;
  bool exists(const QString& path) const { return fileSystem().status(path).has_value(); }

  static std::unique_ptr<TestDisk> make(DiskKind kind);
};

class RealDisk final : public TestDisk {
 public:
  const FileSystem& fileSystem() const override { return localFileSystem(); }
  QString root() const override { return pathFromNative(tree_.root()); }
  QString path(const std::string& relative) const override { return pathFromNative(tree_.path(relative)); }
  void write(const std::string& relative, const std::string& content) override { tree_.write(relative, content); }
  void touch(const std::string& relative, std::int64_t epochSeconds) override { tree_.touch(relative, epochSeconds); }
  void remove(const std::string& relative) override { ::unlink(tree_.path(relative).c_str()); }
  void replace(const std::string& relative, const std::string& content) override {
    tree_.write(relative + ".new", content);
    ::rename(tree_.path(relative + ".new").c_str(), tree_.path(relative).c_str());
  }
  void rewriteKeepingTime(const std::string& relative, const std::string& content) override {
    struct stat was {};
    ::stat(tree_.path(relative).c_str(), &was);
    tree_.write(relative, content);
    const timespec times[2] = {{0, UTIME_OMIT}, was.st_mtim};
    ::utimensat(AT_FDCWD, tree_.path(relative).c_str(), times, 0);
  }

 private:
  TempTree tree_;
};

class MemoryDisk final : public TestDisk {
 public:
  const FileSystem& fileSystem() const override { return fs_; }
  MemoryFileSystem& memory() { return fs_; }
  QString root() const override { return QStringLiteral("/disk"); }
  QString path(const std::string& relative) const override { return root() + u'/' + pathFromNative(relative); }
  void write(const std::string& relative, const std::string& content) override {
    fs_.write(path(relative), QByteArray(content.data(), static_cast<qsizetype>(content.size())));
  }
  void touch(const std::string& relative, std::int64_t epochSeconds) override { fs_.touch(path(relative), epochSeconds); }
  void remove(const std::string& relative) override { fs_.erase(path(relative)); }
  void replace(const std::string& relative, const std::string& content) override {
    fs_.replace(path(relative), QByteArray(content.data(), static_cast<qsizetype>(content.size())));
  }
  void rewriteKeepingTime(const std::string& relative, const std::string& content) override {
    fs_.rewriteKeepingTime(path(relative), QByteArray(content.data(), static_cast<qsizetype>(content.size())));
  }

 private:
  MemoryFileSystem fs_;
};

inline std::unique_ptr<TestDisk> TestDisk::make(DiskKind kind) {
  if (kind == DiskKind::real) return std::make_unique<RealDisk>();
  return std::make_unique<MemoryDisk>();
}
