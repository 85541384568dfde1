/*
 * Turns message structs into length-prefixed byte strings and parses received bodies back into
 * them. Each encode overload feeds its fields to a Writer, whose take fills in the length last. On
 * the receiving side bodyLength judges the four header bytes first, then the parse function for
 * that direction walks the body with a Reader in the same field order. A parse yields a message
 * only if the values are in range and the body is used up exactly, so encoder and parser must
 * change together.
 */
#include "app/src/logic/media/video_frames_protocol.h"

#include <algorithm>

namespace frames_protocol {
namespace {

// Builds one message in little-endian order, whatever the machine's own byte order.
class Writer {
 public:
  explicit Writer(Type type) {
    // Four placeholder bytes hold the length's place until take knows it.
    bytes_.assign(4, 0);
    u8(static_cast<std::uint8_t>(type));
  }
  void u8(std::uint8_t v) { bytes_.push_back(v); }
  void u16(std::uint16_t v) { put(v, 2); }
  void u32(std::uint32_t v) { put(v, 4); }
  void u64(std::uint64_t v) { put(v, 8); }
  void i64(std::int64_t v) { put(static_cast<std::uint64_t>(v), 8); }
  void raw(const Bytes& b) { bytes_.insert(bytes_.end(), b.begin(), b.end()); }
  // Ends the message and moves the buffer out, so call it once, last. The length leaves out its
  // own four bytes but counts the type: a Read has 1 + 8 + 4 = 13, giving 13, 0, 0, 0.
  Bytes take() {
    const auto length = static_cast<std::uint32_t>(bytes_.size() - 4);
    for (int i = 0; i < 4; ++i) bytes_[i] = static_cast<std::uint8_t>(length >> (8 * i));
    return std::move(bytes_);
  }

 private:
  void put(std::uint64_t v, int n) {
    for (int i = 0; i < n; ++i) bytes_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  }
  Bytes bytes_;
};

// Reads what Writer wrote; past the end it fails and gives zeros.
class Reader {
 public:
  Reader(const std::uint8_t* data, std::size_t size) : data_(data), left_(size) {}
  bool ok() const { return ok_; }
  bool done() const { return ok_ && left_ == 0; }
  std::size_t left() const { return left_; }
  void fail() { ok_ = false; }
  std::uint8_t u8() { return static_cast<std::uint8_t>(get(1)); }
  std::uint16_t u16() { return static_cast<std::uint16_t>(get(2)); }
  std::uint32_t u32() { return static_cast<std::uint32_t>(get(4)); }
  std::uint64_t u64() { return get(8); }
  std::int64_t i64() { return static_cast<std::int64_t>(get(8)); }
  // Checks the count against what is left before any pointer moves; a refused read consumes
  // nothing and makes every later read fail too.
  Bytes raw(std::size_t n) {
    if (!ok_ || n > left_) {
      ok_ = false;
      return {};
    }
    Bytes b(data_, data_ + n);
    data_ += n;
    left_ -= n;
    return b;
  }

 private:
  // Failure is sticky, so a parser can read several fields in a row and test once at the end
  // through ifDone.
  std::uint64_t get(int n) {
    if (!ok_ || left_ < static_cast<std::size_t>(n)) {
      ok_ = false;
      return 0;
    }
    std::uint64_t v = 0;
    for (int i = 0; i < n; ++i) v |= std::uint64_t{data_[i]} << (8 * i);
    data_ += n;
    left_ -= static_cast<std::size_t>(n);
    return v;
  }
  const std::uint8_t* data_;
  std::size_t left_;
  bool ok_ = true;
};

bool validSide(int side) { return side >= 1 && side <= kMaxBlockSide; }

// Plain character ranges keep the test independent of the locale: "h264" passes, "H264" and the
// empty name do not.
bool validCodecName(const std::string& name) {
  return !name.empty() && name.size() <= kMaxCodecName && std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
  });
}

// The last step of a successful parse: refuses both a body that ended early and one with bytes
// left over. T is the direction's variant, named by the caller.
template <typename T>
std::optional<T> ifDone(const Reader& r, T value) {
  return r.done() ? std::optional<T>(std::move(value)) : std::nullopt;
}

}  // namespace

// Nothing is checked while encoding. The casts to 16 bits rely on the caller keeping block sides
// and the number of positions within the bounds that parseFromScan enforces.
Bytes encode(const Job& m) {
  Writer w(Type::job);
  w.u64(m.fileSize);
  w.u16(static_cast<std::uint16_t>(m.blockWidth));
  w.u16(static_cast<std::uint16_t>(m.blockHeight));
  w.u32(m.cpuSeconds);
  w.u16(static_cast<std::uint16_t>(m.positions.size()));
  for (const std::uint16_t p : m.positions) w.u16(p);
  return w.take();
}

Bytes encode(const Data& m) {
  Writer w(Type::data);
  w.u8(m.ok ? 1 : 0);
  // The bytes need no count of their own, because they run to the end of the body.
  w.raw(m.bytes);
  return w.take();
}

Bytes encode(const Read& m) {
  Writer w(Type::read);
  w.u64(m.offset);
  w.u32(m.length);
  return w.take();
}

Bytes encode(const Info& m) {
  Writer w(Type::info);
  w.i64(m.durationMs);
  w.u32(static_cast<std::uint32_t>(m.width));
  w.u32(static_cast<std::uint32_t>(m.height));
  w.u32(m.frameRateMilli);
  w.i64(m.bitRate);
  // One byte is enough for the name's length, as the parser accepts at most kMaxCodecName
  // characters.
  w.u8(static_cast<std::uint8_t>(m.codec.size()));
  w.raw(Bytes(m.codec.begin(), m.codec.end()));
  return w.take();
}

Bytes encode(const Frame& m) {
  Writer w(Type::frame);
  w.u16(static_cast<std::uint16_t>(m.index));
  w.i64(m.timeMs);
  w.u16(static_cast<std::uint16_t>(m.width));
  w.u16(static_cast<std::uint16_t>(m.height));
  w.raw(m.grey);
  return w.take();
}

Bytes encode(const Missing& m) {
  Writer w(Type::missing);
  w.u16(static_cast<std::uint16_t>(m.index));
  return w.take();
}

Bytes encode(const Done&) { return Writer(Type::done).take(); }

Bytes encode(const Failed& m) {
  Writer w(Type::failed);
  w.u8(static_cast<std::uint8_t>(m.reason));
  return w.take();
}

// Zero is refused because a body has at least its type byte. Checking here lets a receiver bound
// its buffer before reading the body.
std::optional<std::uint32_t> bodyLength(const std::uint8_t header[4]) {
  // Each byte is widened before its shift, so a top byte of 128 or more does not reach the sign
  // bit of an int.
  const std::uint32_t length = std::uint32_t{header[0]} | std::uint32_t{header[1]} << 8 |
                               std::uint32_t{header[2]} << 16 | std::uint32_t{header[3]} << 24;
  if (length < 1 || length > kMaxPayload + 1) return std::nullopt;
  return length;
}

std::optional<FromHelper> parseFromHelper(const std::uint8_t* body, std::size_t size) {
  // Must come first: body[0] needs a byte, and size - 1 would wrap around for zero.
  if (size < 1) return std::nullopt;
  Reader r(body + 1, size - 1);
  // Type has a fixed underlying type, so any byte may be cast; unknown values and the other
  // direction's types end in the default branch.
  switch (static_cast<Type>(body[0])) {
    case Type::read: {
      Read m;
      m.offset = r.u64();
      m.length = r.u32();
      // The offset must also fit a signed 64-bit integer. A truncated length reads as 0 and is
      // refused here.
      if (m.length < 1 || m.length > kMaxReadLength || m.offset > std::uint64_t{INT64_MAX}) return std::nullopt;
      return ifDone<FromHelper>(r, m);
    }
    case Type::info: {
      Info m;
      m.durationMs = r.i64();
      // Capping before the cast keeps the int from turning negative: 0xFFFFFFFF becomes 1 << 30,
      // which the check below then refuses.
      m.width = static_cast<int>(std::min<std::uint32_t>(r.u32(), 1u << 30));
      m.height = static_cast<int>(std::min<std::uint32_t>(r.u32(), 1u << 30));
      m.frameRateMilli = r.u32();
      m.bitRate = r.i64();
      const std::uint8_t nameLength = r.u8();
      const Bytes name = r.raw(nameLength);
      m.codec.assign(name.begin(), name.end());
      if (m.durationMs <= 0 || m.width < 1 || m.height < 1 || m.width >= (1 << 30) || m.height >= (1 << 30) ||
          m.bitRate < 0 || !validCodecName(m.codec)) {
        return std::nullopt;
      }
      return ifDone<FromHelper>(r, m);
    }
    case Type::frame: {
      Frame m;
      m.index = r.u16();
      m.timeMs = r.i64();
      m.width = r.u16();
      m.height = r.u16();
      // The sides are checked before they are multiplied, which limits the picture to 256 * 256 =
      // 65536 bytes.
      if (m.index >= static_cast<int>(kMaxPositions) || !validSide(m.width) || !validSide(m.height)) return std::nullopt;
      // A short picture fails in raw and a long one in ifDone, so grey has exactly width * height
      // bytes.
      m.grey = r.raw(static_cast<std::size_t>(m.width) * static_cast<std::size_t>(m.height));
      return ifDone<FromHelper>(r, std::move(m));
    }
    case Type::missing: {
      Missing m;
      m.index = r.u16();
      if (m.index >= static_cast<int>(kMaxPositions)) return std::nullopt;
      return ifDone<FromHelper>(r, m);
    }
    case Type::done:
      return ifDone<FromHelper>(r, Done{});
    case Type::failed: {
      const std::uint8_t reason = r.u8();
      // These are the bounds of FailReason; a new reason needs a higher limit here.
      if (reason < 1 || reason > 5) return std::nullopt;
      return ifDone<FromHelper>(r, Failed{static_cast<FailReason>(reason)});
    }
    default:
      return std::nullopt;
  }
}

std::optional<FromScan> parseFromScan(const std::uint8_t* body, std::size_t size) {
  if (size < 1) return std::nullopt;
  Reader r(body + 1, size - 1);
  switch (static_cast<Type>(body[0])) {
    case Type::job: {
      Job m;
      m.fileSize = r.u64();
      m.blockWidth = r.u16();
      m.blockHeight = r.u16();
      m.cpuSeconds = r.u32();
      const std::uint16_t count = r.u16();
      if (count < 1 || count > kMaxPositions || !validSide(m.blockWidth) || !validSide(m.blockHeight)) {
        return std::nullopt;
      }
      for (std::uint16_t i = 0; i < count; ++i) {
        const std::uint16_t p = r.u16();
        // 10000 is the end of the video. Equal neighbours are allowed, descending ones are not:
        // 500, 500, 900 passes and 900, 500 fails.
        if (p > 10000 || (!m.positions.empty() && p < m.positions.back())) return std::nullopt;
        m.positions.push_back(p);
      }
      return ifDone<FromScan>(r, std::move(m));
    }
    case Type::data: {
      Data m;
      const std::uint8_t ok = r.u8();
      if (ok > 1) return std::nullopt;
      m.ok = ok == 1;
      m.bytes = r.raw(r.left());
      // A failed read carries no bytes, so a reply cannot both report failure and bring data.
      if (!m.ok && !m.bytes.empty()) return std::nullopt;
      return ifDone<FromScan>(r, std::move(m));
    }
    default:
      return std::nullopt;
  }
}

}  // namespace frames_protocol
