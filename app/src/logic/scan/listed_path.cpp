/*
 * Keeps each folder as text and native bytes, packs file names into fixed-size blocks, and
 * rebuilds a path from a folder index and a name offset. addFolder and addName hand out these
 * numbers, and a ListedPath carries them with a share of the table. Nothing checks them on
 * reading, so they must come from the same table.
 */
#include "app/src/logic/scan/listed_path.h"

#include "core/src/platform/native_path.h"

#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>

namespace {

constexpr std::uint32_t kBlockBytes = 1u << 20;
constexpr std::uint32_t kLengthBytes = 2;
// Offsets are 32 bits: the blocks of one table never pass 4 GiB.
constexpr std::size_t kMostBlocks = (std::size_t{1} << 32) / kBlockBytes;

}  // namespace

std::uint32_t PathTable::addFolder(const QString& path, std::string native) {
  folders_.push_back(Folder{path, std::move(native)});
  return static_cast<std::uint32_t>(folders_.size() - 1);
}

std::uint32_t PathTable::addName(std::string_view native) {
  if (native.size() > 0xFFFF) throw std::length_error("file name too long to list");
  const std::uint32_t need = kLengthBytes + static_cast<std::uint32_t>(native.size());
  // A name never straddles two blocks: with 10 bytes left, a 9-byte name needs 11, so it opens a
  // new block and those 10 stay unused.
  if (blocks_.empty() || usedInLast_ + need > kBlockBytes) {
    if (blocks_.size() == kMostBlocks) throw std::length_error("too many file names to list");
    blocks_.push_back(std::make_unique<char[]>(kBlockBytes));
    usedInLast_ = 0;
  }
  char* at = blocks_.back().get() + usedInLast_;
  // Low byte first: a length of 300 is stored as 44, then 1.
  at[0] = static_cast<char>(native.size() & 0xFF);
  at[1] = static_cast<char>(native.size() >> 8);
  std::memcpy(at + kLengthBytes, native.data(), native.size());
  // With three blocks and 5 bytes used in the last, the offset is 2 * 1048576 + 5 = 2097157;
  // name() divides it back into block 2, byte 5.
  const std::uint32_t offset = static_cast<std::uint32_t>((blocks_.size() - 1) * kBlockBytes) + usedInLast_;
  usedInLast_ += need;
  return offset;
}

std::string_view PathTable::name(std::uint32_t at) const {
  const char* start = blocks_[at / kBlockBytes].get() + at % kBlockBytes;
  // Plain char may be signed: without the unsigned casts a length byte of 200 could read as -56.
  const std::size_t length =
      static_cast<unsigned char>(start[0]) | static_cast<std::size_t>(static_cast<unsigned char>(start[1])) << 8;
  return std::string_view(start + kLengthBytes, length);
}

QString PathTable::path(std::uint32_t folder, std::uint32_t name) const {
  const QString& parent = folders_[folder].text;
  const QString leaf = pathFromNative(std::string(this->name(name)));
  // A root folder "/" already ends in the separator, so "/" and "a" give "/a", not "//a".
  return parent.endsWith(QLatin1Char('/')) ? parent + leaf : parent + QLatin1Char('/') + leaf;
}

void PathTable::appendNativePath(std::uint32_t folder, std::uint32_t name, std::string& out) const {
  const std::string& parent = folders_[folder].native;
  out.append(parent);
  if (parent.empty() || parent.back() != '/') out += '/';
  out.append(this->name(name));
}

// A text of its own keeps no native bytes: they are made when asked.
ListedPath::ListedPath(QString text) {
  auto own = std::make_shared<PathTable>();
  own->addFolder(text, std::string());
  table_ = std::move(own);
}

QString ListedPath::text() const {
  if (!table_) return QString();
  return name_ == kNoName ? table_->folder(folder_) : table_->path(folder_, name_);
}

void ListedPath::appendNative(std::string& out) const {
  if (!table_) return;
  if (name_ == kNoName) {
    out.append(toNativePath(table_->folder(folder_)));
  } else {
    table_->appendNativePath(folder_, name_, out);
  }
}
