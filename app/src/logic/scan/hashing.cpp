#include "app/src/logic/scan/hashing.h"

#include "core/src/platform/file_system.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr std::size_t kBufferSize = 1048576;

struct DigestFree {
  void operator()(EVP_MD_CTX* ctx) const { EVP_MD_CTX_free(ctx); }
};

// Fetched once and kept for the process: looking the algorithm up on every
// file costs more than hashing a small one, and contends between threads.
const EVP_MD* sha256() {
  static const EVP_MD* const md = [] {
    const EVP_MD* fetched = EVP_MD_fetch(nullptr, "SHA256", nullptr);
    return fetched ? fetched : EVP_sha256();
  }();
  return md;
}

// Each thread keeps its context and buffer for all the files it hashes.
struct ThreadHashState {
  std::unique_ptr<EVP_MD_CTX, DigestFree> ctx{EVP_MD_CTX_new()};
  std::vector<unsigned char> buffer;
};

ThreadHashState& threadState() {
  thread_local ThreadHashState state;
  return state;
}

// Holds one place of a gate while alive (or nothing for a null gate).
class GatePlace {
 public:
  explicit GatePlace(Gate* gate) : gate_(gate) {
    if (gate_) gate_->acquire();
  }
  ~GatePlace() { release(); }
  GatePlace(const GatePlace&) = delete;
  GatePlace& operator=(const GatePlace&) = delete;
  void release() {
    if (gate_) gate_->release();
    gate_ = nullptr;
  }

 private:
  Gate* gate_;
};

}  // namespace

struct DigestState {
  std::unique_ptr<EVP_MD_CTX, DigestFree> ctx;
  std::int64_t bytes = 0;  // hashed so far, from the file's start
};

namespace {

// Streams an open file from where `from` stopped (else its start) into a digest: a fresh one,
// or `from` carried on. `readPlace` is the read gate place held since the
// open; it is given back after each read. A set `cancel` token throws
// ScanCancelledException between buffers.
std::optional<ContentDigest> digestOpen(const OpenFile& file, std::optional<std::int64_t> limit, HashGates gates,
                                        GatePlace& readPlace, const DigestState* from = nullptr,
                                        bool keepState = false, const CancelToken* cancel = nullptr) {
  const std::int64_t length = file.status().size;
  const std::int64_t start = from ? from->bytes : 0;
  const std::int64_t end = limit ? std::min(length, *limit) : length;
  std::int64_t remaining = end - start;
  ContentDigest result;
  result.wholeFile = !limit || length <= *limit;
  // Read-ahead is worth a system call only beyond the first buffer.
  if (remaining > static_cast<std::int64_t>(kBufferSize)) file.expectSequentialRead(start, remaining);

  ThreadHashState& state = threadState();
  EVP_MD_CTX* ctx = state.ctx.get();
  if (!ctx) return std::nullopt;
  if (from ? EVP_MD_CTX_copy_ex(ctx, from->ctx.get()) != 1 : EVP_DigestInit_ex(ctx, sha256(), nullptr) != 1) {
    return std::nullopt;
  }
  const auto want = static_cast<std::size_t>(std::min<std::int64_t>(std::max<std::int64_t>(remaining, 1), kBufferSize));
  if (state.buffer.size() < want) state.buffer.resize(std::max(want, std::min(state.buffer.size() * 2, kBufferSize)));
  unsigned char* buffer = state.buffer.data();
  const std::size_t capacity = state.buffer.size();
  bool first = true;
  std::int64_t position = start;
  while (remaining > 0) {
    if (cancel && cancel->isCancelled()) throw ScanCancelledException{};
    std::optional<GatePlace> again;
    if (!first) again.emplace(gates.read);
    first = false;
    const auto chunk = static_cast<std::size_t>(std::min<std::int64_t>(remaining, static_cast<std::int64_t>(capacity)));
    const std::int64_t got = file.readAt(position, buffer, static_cast<std::int64_t>(chunk));
    readPlace.release();
    again.reset();
    if (got < 0) return std::nullopt;
    if (got == 0) break;  // the file shrank: hash what is there
    position += got;
    const GatePlace hashing(gates.cpu);
    if (EVP_DigestUpdate(ctx, buffer, static_cast<std::size_t>(got)) != 1) return std::nullopt;
    remaining -= got;
  }
  if (keepState && !result.wholeFile && remaining == 0) {
    auto kept = std::make_shared<DigestState>();
    kept->ctx.reset(EVP_MD_CTX_new());
    kept->bytes = end;
    if (kept->ctx && EVP_MD_CTX_copy_ex(kept->ctx.get(), ctx) == 1) result.state = std::move(kept);
  }
  unsigned int size = 0;
  if (EVP_DigestFinal_ex(ctx, result.digest.data(), &size) != 1 || size != result.digest.size()) return std::nullopt;
  return result;
}

}  // namespace

QString toHex(const Sha256& digest) {
  static const char digits[] = "0123456789abcdef";
  QString hex(static_cast<qsizetype>(digest.size()) * 2, Qt::Uninitialized);
  QChar* out = hex.data();
  for (const unsigned char byte : digest) {
    *out++ = QLatin1Char(digits[byte >> 4]);
    *out++ = QLatin1Char(digits[byte & 0xF]);
  }
  return hex;
}

std::optional<ContentDigest> digestFile(const FileSystem& fs, const QString& path, std::optional<std::int64_t> limit,
                                        HashGates gates, bool keepState, const CancelToken* cancel) {
  GatePlace readPlace(gates.read);
  const FsResult<OpenFile> file = fs.openForReading(path);
  if (!file.ok()) return std::nullopt;
  return digestOpen(*file.value, limit, gates, readPlace, nullptr, keepState, cancel);
}

std::optional<ContentDigest> digestRest(const FileSystem& fs, const QString& path, const DigestState& state,
                                        HashGates gates, const CancelToken* cancel) {
  GatePlace readPlace(gates.read);
  const FsResult<OpenFile> file = fs.openForReading(path);
  if (!file.ok()) return std::nullopt;
  const bool carryOn = file.value->status().size >= state.bytes;
  return digestOpen(*file.value, std::nullopt, gates, readPlace, carryOn ? &state : nullptr, false, cancel);
}

std::optional<QString> hashFileContent(const FileSystem& fs, const QString& path, std::optional<std::int64_t> limit) {
  const std::optional<ContentDigest> d = digestFile(fs, path, limit);
  if (!d) return std::nullopt;
  return toHex(d->digest);
}

std::optional<QString> hashOpenFile(const OpenFile& file, std::optional<std::int64_t> limit) {
  GatePlace none(nullptr);
  const std::optional<ContentDigest> d = digestOpen(file, limit, {}, none);
  if (!d) return std::nullopt;
  return toHex(d->digest);
}

namespace {

// Side-by-side blocks: as large as the single-file buffer for a pair, smaller
// for more members so that all blocks together stay within the budget (each
// reading thread keeps its blocks).
constexpr std::size_t kSideBySideBudget = 2 * kBufferSize;
constexpr std::size_t kSmallestBlock = 65536;

// Members still read together: equal bytes so far, one running digest.
struct Agreeing {
  std::unique_ptr<EVP_MD_CTX, DigestFree> ctx;
  std::vector<std::size_t> members;
  std::int64_t position = 0;
};

// One member being read: its file, its length at open and its last block.
struct Reading {
  std::optional<OpenFile> file;
  std::int64_t length = 0;
  std::int64_t got = 0;
  unsigned char* block = nullptr;
};

std::unique_ptr<EVP_MD_CTX, DigestFree> copyOf(const EVP_MD_CTX* from) {
  std::unique_ptr<EVP_MD_CTX, DigestFree> ctx(EVP_MD_CTX_new());
  if (ctx && EVP_MD_CTX_copy_ex(ctx.get(), from) != 1) ctx.reset();
  return ctx;
}

// Splits `set` by the bytes of its members' last blocks: the first part keeps
// the set's digest, each further part a copy of it as it stood before the block.
std::vector<Agreeing> partByBlock(Agreeing& set, const std::vector<Reading>& reading) {
  std::vector<Agreeing> parts;
  for (const std::size_t m : set.members) {
    const Reading& r = reading[m];
    auto same = std::find_if(parts.begin(), parts.end(), [&](const Agreeing& part) {
      const Reading& first = reading[part.members.front()];
      return first.got == r.got && std::memcmp(first.block, r.block, static_cast<std::size_t>(r.got)) == 0;
    });
    if (same == parts.end()) {
      parts.push_back(Agreeing{parts.empty() ? std::move(set.ctx) : nullptr, {}, set.position});
      same = parts.end() - 1;
    }
    same->members.push_back(m);
  }
  for (std::size_t p = 1; p < parts.size(); ++p) parts[p].ctx = copyOf(parts.front().ctx.get());
  return parts;
}

}  // namespace

std::vector<SharedDigest> digestSideBySide(const FileSystem& fs, const std::vector<SideBySideFile>& files,
                                           const DigestState* begun, bool stopAlone, const CancelToken* cancel) {
  const std::size_t count = files.size();
  std::vector<SharedDigest> result(count);
  if (count == 0) return result;
  const std::int64_t start = begun ? begun->bytes : 0;
  const std::size_t blockSize =
      std::clamp<std::size_t>(kSideBySideBudget / count / kSmallestBlock * kSmallestBlock, kSmallestBlock, kBufferSize);

  std::vector<Reading> reading(count);
  Agreeing all;
  all.position = start;
  std::vector<std::size_t> onTheirOwn;
  for (std::size_t m = 0; m < count; ++m) {
    const GatePlace place(files[m].gates.read);
    FsResult<OpenFile> opened = fs.openForReading(files[m].path);
    if (!opened.ok()) continue;
    reading[m].length = opened.value->status().size;
    reading[m].file = std::move(opened.value);
    if (reading[m].length < start) {
      onTheirOwn.push_back(m);
      continue;
    }
    if (reading[m].length - start > static_cast<std::int64_t>(blockSize)) {
      reading[m].file->expectSequentialRead(start, reading[m].length - start);
    }
    all.members.push_back(m);
  }
  if (!all.members.empty()) {
    all.ctx.reset(EVP_MD_CTX_new());
    const bool ready = all.ctx && (begun ? EVP_MD_CTX_copy_ex(all.ctx.get(), begun->ctx.get()) == 1
                                         : EVP_DigestInit_ex(all.ctx.get(), sha256(), nullptr) == 1);
    if (!ready) return result;
  }

  // Kept by the thread for its next group; left uninitialised, so pages a
  // small group never reaches are never touched.
  thread_local std::unique_ptr<unsigned char[]> blocks;
  thread_local std::size_t capacity = 0;
  if (capacity < all.members.size() * blockSize) {
    capacity = all.members.size() * blockSize;
    blocks.reset(new unsigned char[capacity]);
  }
  for (std::size_t i = 0; i < all.members.size(); ++i) reading[all.members[i]].block = blocks.get() + i * blockSize;

  // Hashes a member alone from where its set stood, to its end.
  const auto finishAlone = [&](std::size_t m, Agreeing& set) {
    Reading& r = reading[m];
    for (;;) {
      if (cancel && cancel->isCancelled()) throw ScanCancelledException{};
      const std::int64_t want = std::min<std::int64_t>(r.length - set.position, static_cast<std::int64_t>(blockSize));
      if (want <= 0) break;
      GatePlace place(files[m].gates.read);
      r.got = r.file->readAt(set.position, r.block, want);
      place.release();
      if (r.got < 0) return;
      if (r.got == 0) break;
      const GatePlace hashing(files[m].gates.cpu);
      if (EVP_DigestUpdate(set.ctx.get(), r.block, static_cast<std::size_t>(r.got)) != 1) return;
      set.position += r.got;
    }
    unsigned int size = 0;
    if (EVP_DigestFinal_ex(set.ctx.get(), result[m].digest.data(), &size) == 1 && size == result[m].digest.size()) {
      result[m].outcome = SharedDigest::Outcome::digest;
    }
  };

  std::vector<Agreeing> sets;
  if (!all.members.empty()) sets.push_back(std::move(all));
  while (!sets.empty()) {
    if (cancel && cancel->isCancelled()) throw ScanCancelledException{};
    std::vector<Agreeing> next;
    for (Agreeing& set : sets) {
      if (set.members.size() == 1) {
        const std::size_t m = set.members.front();
        if (stopAlone) {
          result[m].outcome = SharedDigest::Outcome::alone;
        } else {
          finishAlone(m, set);
        }
        reading[m].file.reset();
        continue;
      }
      // The next block of every member, at the set's offset.
      std::vector<std::size_t> readable;
      for (const std::size_t m : set.members) {
        Reading& r = reading[m];
        const std::int64_t want = std::min<std::int64_t>(r.length - set.position, static_cast<std::int64_t>(blockSize));
        r.got = 0;
        if (want > 0) {
          const GatePlace place(files[m].gates.read);
          r.got = r.file->readAt(set.position, r.block, want);
        }
        if (r.got < 0) {
          reading[m].file.reset();
          continue;
        }
        readable.push_back(m);
      }
      set.members = std::move(readable);
      if (set.members.empty()) continue;
      const GatePlace hashing(files[set.members.front()].gates.cpu);
      for (Agreeing& part : partByBlock(set, reading)) {
        if (!part.ctx) continue;
        const Reading& first = reading[part.members.front()];
        if (first.got == 0) {
          // Ended together: one digest for all of them.
          Sha256 digest{};
          unsigned int size = 0;
          if (EVP_DigestFinal_ex(part.ctx.get(), digest.data(), &size) != 1 || size != digest.size()) continue;
          for (const std::size_t m : part.members) {
            result[m] = SharedDigest{SharedDigest::Outcome::digest, digest};
            reading[m].file.reset();
          }
          continue;
        }
        if (EVP_DigestUpdate(part.ctx.get(), first.block, static_cast<std::size_t>(first.got)) != 1) continue;
        part.position += first.got;
        next.push_back(std::move(part));
      }
    }
    sets = std::move(next);
  }

  // Shorter now than the digest begun on them: hashed again from the start.
  for (const std::size_t m : onTheirOwn) {
    reading[m].file.reset();
    const std::optional<ContentDigest> d = digestFile(fs, files[m].path, std::nullopt, files[m].gates, false, cancel);
    if (d) result[m] = SharedDigest{SharedDigest::Outcome::digest, d->digest};
  }
  return result;
}
