/*
 * Makes real folders and files for tests, reporting failed setup by exceptions while cleanup
 * ignores errors. A TempTree takes a unique root first, and its other methods join their relative
 * names to that root. The deep-folder helper works apart from the class, holding one open folder
 * at a time and stepping down from it.
 */
#include "testing/temp_tree.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace fs = std::filesystem;

TempTree::TempTree() {
  std::string pattern = (fs::temp_directory_path() / "sorvinde_test_XXXXXX").string();
  // mkdtemp overwrites the six X's in this buffer, so pattern holds the real folder name
  // afterwards.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  root_ = pattern;
}

TempTree::~TempTree() {
  std::error_code ec;
  // Tests may leave read-only folders behind; open them up before removing.
  for (auto it = fs::recursive_directory_iterator(root_, fs::directory_options::skip_permission_denied, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    // The walk enters a folder only on the next increment, so rights added here come in time.
    // Links are skipped because changing permissions would follow them to their targets.
    if (it->is_directory(ec) && !it->is_symlink(ec)) fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
  }
  // The walk visits only entries below the root, so the root's own mode is set separately.
  chmod(root_.c_str(), 0700);
  fs::remove_all(root_, ec);
}

std::string TempTree::path(const std::string& relative) const { return root_ + "/" + relative; }

std::string TempTree::write(const std::string& relative, const std::string& content) const {
  const std::string full = path(relative);
  fs::create_directories(fs::path(full).parent_path());
  std::ofstream out(full, std::ios::binary | std::ios::trunc);
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
  if (!out) throw std::runtime_error("cannot write " + full);
  return full;
}

std::string TempTree::mkdir(const std::string& relative) const {
  const std::string full = path(relative);
  fs::create_directories(full);
  return full;
}

void TempTree::touch(const std::string& relative, std::int64_t epochSeconds) const {
  const std::string full = path(relative);
  timeval times[2] = {{static_cast<time_t>(epochSeconds), 0}, {static_cast<time_t>(epochSeconds), 0}};
  if (utimes(full.c_str(), times) != 0) throw std::runtime_error("utimes failed on " + full);
}

std::string writeDeepFiles(const std::string& under, std::size_t minLength,
                           const std::vector<std::pair<std::string, std::string>>& files) {
  const std::string name(200, 'd');
  std::string path = under;
  int dir = ::open(under.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // Each level adds 201 bytes, slash included: from 20 bytes with a minLength of 4096, 21 levels
  // give 4241.
  while (dir >= 0 && path.size() < minLength) {
    if (::mkdirat(dir, name.c_str(), 0700) != 0 && errno != EEXIST) break;
    const int next = ::openat(dir, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ::close(dir);
    // A failed openat leaves -1 here, which ends the loop and leads to the throw below.
    dir = next;
    path += "/" + name;
  }
  if (dir < 0 || path.size() < minLength) {
    if (dir >= 0) ::close(dir);
    throw std::runtime_error("cannot create a deep folder under " + under);
  }
  for (const auto& [file, content] : files) {
    const int fd = ::openat(dir, file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    // A short write counts as a failure too.
    const bool written = fd >= 0 && ::write(fd, content.data(), content.size()) == static_cast<ssize_t>(content.size());
    if (fd >= 0) ::close(fd);
    if (!written) {
      ::close(dir);
      throw std::runtime_error("cannot write " + file + " in a deep folder");
    }
  }
  ::close(dir);
  return path;
}
