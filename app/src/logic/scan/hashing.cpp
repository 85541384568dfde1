#include "app/src/logic/scan/hashing.h"

#include "core/src/platform/file_system.h"

#include <openssl/evp.h>

#include <algorithm>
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
