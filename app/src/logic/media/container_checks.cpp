/*
 * Finds how much of an image the decoder needs, and turns away images and audio files with more
 * chunks, boxes, scans or metadata than the limits allow. The two public checks pick a walker from
 * the first bytes (for MP4 also from the extension). The walker hops from one length field to the
 * next through a BlockReader, whose single cached block is shared by all reads of that walk. Reads
 * are checked against the file size, so a length pointing past the end stops the walk, and a
 * structure that cannot be followed is not refused.
 */
#include "app/src/logic/media/container_checks.h"

#include <QtEndian>

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <vector>

namespace {

// Sequential-ish access to the file through one cached block, so a walk over
// thousands of small chunks makes few reads.
class BlockReader {
 public:
  BlockReader(const ReadAt& read, std::int64_t size) : read_(read), size_(size) {}

  std::int64_t size() const { return size_; }

  // `n` bytes at `offset` (n at most kBlock); false past the end or on error.
  bool get(std::int64_t offset, char* out, std::int64_t n) {
    if (offset < 0 || n > kBlock || offset + n > size_) return false;
    // A range not wholly inside the cached block replaces it with a block starting at `offset`, so
    // blocks are not aligned and a step back before `start_` costs a new read. A block shorter
    // than `n` makes the call fail.
    if (offset < start_ || offset + n > start_ + block_.size()) {
      block_ = read_(offset, kBlock);
      start_ = offset;
      if (block_.size() < n) return false;
    }
    std::memcpy(out, block_.constData() + (offset - start_), static_cast<std::size_t>(n));
    return true;
  }

  std::optional<unsigned char> byte(std::int64_t offset) {
    char c = 0;
    if (!get(offset, &c, 1)) return std::nullopt;
    return static_cast<unsigned char>(c);
  }

  // The first offset at or after `from` holding `value`; nothing before the end.
  std::optional<std::int64_t> find(std::int64_t from, char value) {
    while (from < size_) {
      if (!byte(from)) return std::nullopt;  // loads the block holding `from`
      const char* begin = block_.constData() + (from - start_);
      const std::int64_t available = start_ + block_.size() - from;
      if (const void* hit = std::memchr(begin, value, static_cast<std::size_t>(available))) {
        return from + (static_cast<const char*>(hit) - begin);
      }
      // byte() has just succeeded, so `available` is at least 1 and the loop moves on; the next
      // pass loads the following block.
      from += available;
    }
    return std::nullopt;
  }

 private:
  static constexpr std::int64_t kBlock = 64 * 1024;
  const ReadAt& read_;
  std::int64_t size_;
  QByteArray block_;
  std::int64_t start_ = 0;
};

// `n` must not exceed the 16 bytes of the buffer. A file shorter than `n` does not match.
bool hasPrefix(BlockReader& in, std::int64_t offset, const char* text, std::int64_t n) {
  std::array<char, 16> buffer{};
  return in.get(offset, buffer.data(), n) && std::memcmp(buffer.data(), text, static_cast<std::size_t>(n)) == 0;
}

template <typename T, bool bigEndian>
std::optional<T> number(BlockReader& in, std::int64_t offset) {
  std::array<char, sizeof(T)> buffer{};
  if (!in.get(offset, buffer.data(), sizeof(T))) return std::nullopt;
  return bigEndian ? qFromBigEndian<T>(buffer.data()) : qFromLittleEndian<T>(buffer.data());
}

ImageLayout whole(std::int64_t size) { return {false, size}; }
ImageLayout refused(std::int64_t size) { return {true, size}; }

// No length field follows these markers. Reading one would take the bytes of the next marker for a
// length and throw the walk off.
bool isStandaloneJpegMarker(unsigned char m) { return m == 0x01 || m == 0xD8 || (m >= 0xD0 && m <= 0xD7); }

// After a scan header: the offset of the 0xFF that starts the next marker,
// stepping over stuffed zeros, restart markers and fill bytes.
std::optional<std::int64_t> endOfEntropyData(BlockReader& in, std::int64_t from) {
  for (;;) {
    const auto ff = in.find(from, '\xFF');
    if (!ff) return std::nullopt;
    const auto next = in.byte(*ff + 1);
    if (!next) return std::nullopt;
    if (*next == 0x00 || (*next >= 0xD0 && *next <= 0xD7)) {
      from = *ff + 2;
    } else if (*next == 0xFF) {
      // In FF FF D9 the first FF is only fill: moving on by one byte, not two, lets the second FF
      // be found as the start of the marker.
      from = *ff + 1;
    } else {
      return ff;
    }
  }
}

ImageLayout jpegLayout(BlockReader& in) {
  std::int64_t pos = 2;
  std::int64_t scans = 0;
  std::int64_t metadata = 0;
  for (;;) {
    const auto ff = in.byte(pos);
    if (!ff) return whole(in.size());
    if (*ff != 0xFF) {
      // Garbage between segments: the decoder skips to the next marker too.
      const auto next = in.find(pos, '\xFF');
      if (!next) return whole(in.size());
      pos = *next;
      continue;
    }
    const auto marker = in.byte(pos + 1);
    if (!marker) return whole(in.size());
    if (*marker == 0xFF) {
      ++pos;
      continue;
    }
    // End of image: the extent includes the two marker bytes, and data appended behind them is
    // left out.
    if (*marker == 0xD9) return {false, pos + 2};
    if (isStandaloneJpegMarker(*marker)) {
      pos += 2;
      continue;
    }
    const auto length = number<quint16, true>(in, pos + 2);
    if (!length || *length < 2) return whole(in.size());
    // The length counts its own two bytes but not the marker: a segment at 2 with length 16 ends
    // at 2 + 2 + 16 = 20.
    const std::int64_t end = pos + 2 + *length;
    // Application segments and comments share one sum over the whole file, so many small ones
    // reach the limit as one large block would.
    if ((*marker >= 0xE0 && *marker <= 0xEF) || *marker == 0xFE) {
      metadata += *length;
      if (metadata > kMaxImageMetadataBytes) return refused(in.size());
    }
    if (*marker != 0xDA) {
      pos = end;
      continue;
    }
    // Scan data has no length field, so it must be searched for the next marker. The 501st scan
    // refuses the file before its data is searched.
    if (++scans > kMaxJpegScans) return refused(in.size());
    const auto next = endOfEntropyData(in, end);
    if (!next) return whole(in.size());
    pos = *next;
  }
}

ImageLayout pngLayout(BlockReader& in) {
  std::int64_t pos = 8;
  std::int64_t metadata = 0;
  for (;;) {
    const auto length = number<quint32, true>(in, pos);
    std::array<char, 4> type{};
    if (!length || !in.get(pos + 4, type.data(), 4)) return whole(in.size());
    // Length, type and CRC take 12 bytes beside the data: a 13-byte chunk at 8 ends at 8 + 12 + 13
    // = 33. The sum is 64-bit, so a length near 4 GiB does not wrap; it lands past the end of a
    // smaller file and the next read stops the walk.
    const std::int64_t end = pos + 12 + *length;
    if (std::memcmp(type.data(), "IEND", 4) == 0) return {false, std::min(end, in.size())};
    // Everything but the pixel data is read and kept by the parsers.
    if (std::memcmp(type.data(), "IDAT", 4) != 0 && std::memcmp(type.data(), "fdAT", 4) != 0) {
      metadata += *length;
      if (metadata > kMaxImageMetadataBytes) return refused(in.size());
    }
    pos = end;
  }
}

bool isWebpImageChunk(const std::array<char, 4>& type) {
  for (const char* name : {"VP8 ", "VP8L", "VP8X", "ALPH", "ANIM", "ANMF"}) {
    if (std::memcmp(type.data(), name, 4) == 0) return true;
  }
  return false;
}

ImageLayout webpLayout(BlockReader& in) {
  const auto riffSize = number<quint32, false>(in, 4);
  if (!riffSize) return whole(in.size());
  // The RIFF size leaves out the first 8 bytes, hence the + 8; the clamp covers a file cut short.
  // Bytes behind this end are neither walked nor part of the extent.
  const std::int64_t end = std::min(in.size(), std::int64_t{*riffSize} + 8);
  std::int64_t pos = 12;
  std::int64_t metadata = 0;
  while (pos + 8 <= end) {
    std::array<char, 4> type{};
    const auto length = number<quint32, false>(in, pos + 4);
    if (!length || !in.get(pos, type.data(), 4)) break;
    if (!isWebpImageChunk(type)) {
      metadata += *length;
      if (metadata > kMaxImageMetadataBytes) return refused(in.size());
    }
    // Chunk data is padded to an even length: 5 bytes of data advance by 8 + 5 + 1 = 14.
    pos += 8 + *length + (*length & 1);
  }
  return {false, end};
}

bool isMp4Container(const std::array<char, 4>& type) {
  // The boxes the tag parser descends into.
  for (const char* name : {"moov", "udta", "mdia", "meta", "ilst", "stbl", "minf", "moof", "traf", "trak", "stsd"}) {
    if (std::memcmp(type.data(), name, 4) == 0) return true;
  }
  return false;
}

// Bytes between a container's header and its first child.
std::int64_t childOffset(const std::array<char, 4>& type) {
  // Version and flags take 4 bytes in both boxes, and stsd adds a 4-byte entry count. Without the
  // offset they would be read as the size of the first child.
  if (std::memcmp(type.data(), "meta", 4) == 0) return 4;
  if (std::memcmp(type.data(), "stsd", 4) == 0) return 8;
  return 0;
}

// Walks depth first, with a stack of container ends in place of recursion. Each box moves the walk
// forward by at least 8 bytes, so it comes to an end for any content.
bool mp4Refused(BlockReader& in) {
  std::vector<std::int64_t> ends{in.size()};  // of the open containers, innermost last
  std::int64_t pos = 0;
  std::int64_t boxes = 0;
  while (!ends.empty()) {
    // Fewer than 8 bytes cannot hold another box header, so the walk goes on behind the container.
    // This also brings `pos` back when the child offset stepped over the end of a tiny one.
    if (pos + 8 > ends.back()) {
      pos = ends.back();
      ends.pop_back();
      continue;
    }
    const auto size32 = number<quint32, true>(in, pos);
    std::array<char, 4> type{};
    if (!size32 || !in.get(pos + 4, type.data(), 4)) return false;
    std::int64_t header = 8;
    std::int64_t size = *size32;
    if (*size32 == 1) {
      const auto size64 = number<quint64, true>(in, pos + 8);
      // Checked before the cast and the addition below, so the size cannot turn negative and pos +
      // size cannot overflow.
      if (!size64 || *size64 > static_cast<quint64>(in.size())) return false;
      header = 16;
      size = static_cast<std::int64_t>(*size64);
    } else if (*size32 == 0) {
      // Size 0 means that the box runs to the end of whatever encloses it.
      size = ends.back() - pos;
    }
    // Broken sizes end the parser's walk as well.
    if (size < header) return false;
    if (++boxes > kMaxMp4Boxes) return true;
    const std::int64_t end = std::min(pos + size, ends.back());
    if (isMp4Container(type)) {
      // `ends` also holds the file itself, so its size is the level this container would take: 32
      // nested containers pass, the 33rd is refused.
      if (static_cast<int>(ends.size()) > kMaxMp4BoxDepth) return true;
      ends.push_back(end);
      pos += header + childOffset(type);
    } else {
      pos = end;
    }
  }
  return false;
}

// Counts top-level chunks only; a LIST is stepped over as one chunk. RIFX and FORM store their
// lengths high byte first.
bool riffRefused(BlockReader& in, bool bigEndian) {
  std::int64_t pos = 12;
  std::int64_t chunks = 0;
  while (pos + 8 <= in.size()) {
    const auto length = bigEndian ? number<quint32, true>(in, pos + 4) : number<quint32, false>(in, pos + 4);
    if (!length) return false;
    if (++chunks > kMaxRiffChunks) return true;
    pos += 8 + *length + (*length & 1);
  }
  return false;
}

}  // namespace

ReadAt readFromBytes(const QByteArray& bytes) {
  return [&bytes](std::int64_t offset, std::int64_t length) {
    if (offset < 0 || offset >= bytes.size()) return QByteArray();
    return bytes.mid(static_cast<qsizetype>(offset), static_cast<qsizetype>(std::min<std::int64_t>(length, bytes.size() - offset)));
  };
}

ImageLayout checkImageLayout(const ReadAt& read, std::int64_t size) {
  BlockReader in(read, size);
  if (hasPrefix(in, 0, "\xFF\xD8\xFF", 3)) return jpegLayout(in);
  if (hasPrefix(in, 0, "\x89PNG\r\n\x1a\n", 8)) return pngLayout(in);
  if (hasPrefix(in, 0, "RIFF", 4) && hasPrefix(in, 8, "WEBP", 4)) return webpLayout(in);
  return whole(size);
}

bool audioLayoutRefused(const ReadAt& read, std::int64_t size, const QString& extension) {
  BlockReader in(read, size);
  // Content goes before the name: a .m4a starting with RIFF is walked as RIFF. The ftyp test finds
  // an MP4 under another extension.
  if (hasPrefix(in, 0, "RIFF", 4)) return riffRefused(in, false);
  if (hasPrefix(in, 0, "RIFX", 4) || hasPrefix(in, 0, "FORM", 4)) return riffRefused(in, true);
  if (extension == QLatin1String(".m4a") || extension == QLatin1String(".mp4") || hasPrefix(in, 4, "ftyp", 4)) {
    return mp4Refused(in);
  }
  return false;
}
