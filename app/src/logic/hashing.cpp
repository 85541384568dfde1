/*
 * Computes a SHA-256 by reading a descriptor until a byte count fixed beforehand runs out or the
 * file ends. The path variant opens the file and hands it to the other, so both share one loop. A
 * failed read or digest call yields nothing rather than a partial digest.
 */
#include "app/src/logic/hashing.h"

#include "core/src/platform/file_system.h"

#include <fcntl.h>
#include <unistd.h>

#include <openssl/evp.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr std::int64_t kBufferSize = 1048576;

// Lets unique_ptr free the context on every early return.
struct DigestFree {
  void operator()(EVP_MD_CTX* ctx) const { EVP_MD_CTX_free(ctx); }
};

// High nibble first, so byte 0x3f becomes "3f"; a 32-byte digest gives 64 characters.
QString toHex(const unsigned char* bytes, unsigned int length) {
  static const char digits[] = "0123456789abcdef";
  QString hex(static_cast<qsizetype>(length) * 2, Qt::Uninitialized);
  QChar* out = hex.data();
  for (unsigned int i = 0; i < length; ++i) {
    *out++ = QLatin1Char(digits[bytes[i] >> 4]);
    *out++ = QLatin1Char(digits[bytes[i] & 0xF]);
  }
  return hex;
}

}  // namespace

std::optional<QString> hashFileContent(const QString& path, std::optional<std::int64_t> limit) {
  const FsResult<OpenFile> file = localFileSystem().openForReading(path);
  if (!file.ok()) return std::nullopt;
  return hashOpenFile(*file.value, limit);
}

std::optional<QString> hashOpenFile(const OpenFile& file, std::optional<std::int64_t> limit) {
  const int fd = file.descriptor();
  std::int64_t remaining = file.status().size;
  if (limit) remaining = std::min(remaining, *limit);
  posix_fadvise(fd, 0, remaining, POSIX_FADV_SEQUENTIAL);

  std::unique_ptr<EVP_MD_CTX, DigestFree> ctx(EVP_MD_CTX_new());
  if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_sha256(), nullptr) != 1) return std::nullopt;
  // Small inputs get a small buffer. The minimum of 1 keeps it non-empty for an empty file, whose
  // digest is that of no bytes.
  std::vector<unsigned char> buffer(static_cast<std::size_t>(std::min(kBufferSize, std::max<std::int64_t>(remaining, 1))));
  while (remaining > 0) {
    const auto want = static_cast<std::size_t>(std::min<std::int64_t>(remaining, static_cast<std::int64_t>(buffer.size())));
    const ssize_t got = read(fd, buffer.data(), want);
    if (got < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    if (got == 0) break;  // the file shrank: hash what is there
    if (EVP_DigestUpdate(ctx.get(), buffer.data(), static_cast<std::size_t>(got)) != 1) return std::nullopt;
    // Counts what arrived, not what was asked for, so a short read simply leads to another round.
    remaining -= got;
  }
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_DigestFinal_ex(ctx.get(), digest, &length) != 1) return std::nullopt;
  return toHex(digest, length);
}
