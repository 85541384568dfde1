/*
 * Packs scan results (digests, image fingerprints, audio tags, sound fingerprints and video
 * records) into byte strings and unpacks them, and hashes a text describing the settings into a
 * 32-bit tag. Fields carry no names or types, so each decoder must read exactly the order its
 * encoder wrote; a changed layout needs both sides changed together. Except for the digests, which
 * are told apart by length alone, decoding goes through a Reader whose failure sticks, so one test
 * at the end covers the whole record. Where a decoder returns a nested optional, the outer level
 * means unusable bytes and the inner one a stored answer of "none".
 */
#include "app/src/logic/cache/cache_records.h"

#include <QDate>
#include <QTime>

#include <bit>
#include <cmath>
#include <cstring>
#include <string>

namespace {

// Little-endian fields appended to a byte array.
class Writer {
 public:
  void u8(std::uint8_t v) { bytes_.append(static_cast<char>(v)); }
  // Shifting rather than copying memory keeps the bytes independent of the machine's byte order:
  // 0x0102 is stored as 02 01 and six zeros.
  void u64(std::uint64_t v) {
    for (int i = 0; i < 8; ++i) u8(static_cast<std::uint8_t>(v >> (8 * i)));
  }
  void i64(std::int64_t v) { u64(static_cast<std::uint64_t>(v)); }
  void f64(double v) { u64(std::bit_cast<std::uint64_t>(v)); }
  void raw(const unsigned char* data, std::size_t size) {
    bytes_.append(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  }
  // UTF-16 code units as they are: lossless for any QString.
  void text(const QString& s) {
    // The length counts UTF-16 units, not bytes: "ab" takes 8 bytes of length and 4 of text.
    i64(s.size());
    for (const QChar c : s) {
      u8(static_cast<std::uint8_t>(c.unicode() & 0xff));
      u8(static_cast<std::uint8_t>(c.unicode() >> 8));
    }
  }
  void optionalText(const std::optional<QString>& s) {
    u8(s ? 1 : 0);
    if (s) text(*s);
  }
  void optionalI64(const std::optional<std::int64_t>& v) {
    u8(v ? 1 : 0);
    if (v) i64(*v);
  }
  QByteArray take() { return std::move(bytes_); }

 private:
  QByteArray bytes_;
};

// Reads what Writer wrote; any read past the end, or a value out of its
// range, marks the reader failed and every later read gives zero.
class Reader {
 public:
  // Keeps a pointer into the array, not a copy, so the array must outlive the reader and stay
  // unchanged.
  explicit Reader(const QByteArray& bytes) : data_(bytes.constData()), left_(static_cast<std::size_t>(bytes.size())) {}

  bool ok() const { return ok_; }
  // Leftover bytes count against a record as much as missing ones do.
  bool atEnd() const { return ok_ && left_ == 0; }
  void fail() { ok_ = false; }

  std::uint8_t u8() {
    if (!take(1)) return 0;
    // take() has already moved data_ past the byte, so it lies just behind the pointer; u64() and
    // raw() look back the same way.
    return static_cast<std::uint8_t>(data_[-1]);
  }
  std::uint64_t u64() {
    if (!take(8)) return 0;
    std::uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v |= std::uint64_t{static_cast<std::uint8_t>(data_[i - 8])} << (8 * i);
    return v;
  }
  std::int64_t i64() { return static_cast<std::int64_t>(u64()); }
  // A failed read gives 0 even where 0 is below `low`, so the result means something only while
  // ok() holds.
  std::int64_t i64In(std::int64_t low, std::int64_t high) {
    const std::int64_t v = i64();
    if (v < low || v > high) fail();
    return ok_ ? v : 0;
  }
  double finite() {
    const double v = std::bit_cast<double>(u64());
    if (!std::isfinite(v)) fail();
    return ok_ ? v : 0.0;
  }
  // A failed read gives false, so the optional field behind the flag is skipped.
  bool flag() {
    const std::uint8_t v = u8();
    if (v > 1) fail();
    return v == 1;
  }
  void raw(unsigned char* out, std::size_t size) {
    if (take(size)) std::memcpy(out, data_ - size, size);
  }
  QString text() {
    // The limit keeps a damaged length from reserving more than the input could hold. It is worked
    // out before the 8 length bytes are consumed, so it can be up to four units too high: with 12
    // bytes left it allows 6 units where 2 fit. The ok_ test in the loop stops such a read.
    const std::int64_t units = i64In(0, static_cast<std::int64_t>(left_ / 2));
    QString s;
    s.reserve(static_cast<qsizetype>(units));
    for (std::int64_t i = 0; i < units && ok_; ++i) {
      const std::uint8_t low = u8();
      const std::uint8_t high = u8();
      s.append(QChar(static_cast<char16_t>(low | (high << 8))));
    }
    return ok_ ? s : QString();
  }
  std::optional<QString> optionalText() {
    if (!flag()) return std::nullopt;
    return text();
  }
  std::optional<std::int64_t> optionalI64In(std::int64_t low, std::int64_t high) {
    if (!flag()) return std::nullopt;
    return i64In(low, high);
  }

 private:
  bool take(std::size_t n) {
    // Compares before moving, so data_ never passes the end of the array. A failed take consumes
    // nothing and blocks all later ones.
    if (!ok_ || left_ < n) {
      ok_ = false;
      return false;
    }
    data_ += n;
    left_ -= n;
    return true;
  }

  const char* data_;
  std::size_t left_;
  bool ok_ = true;
};

// Bounds the fields that are narrowed to int after reading, so that the cast cannot change their
// value.
constexpr std::int64_t kIntMax = 0x7fffffff;
// Sides and sample rates beyond these are no image or recording this program reads.
constexpr std::int64_t kMaxSide = 1 << 20;
constexpr std::int64_t kMaxSampleRate = 1 << 22;
// A fingerprint has 360 values; anything far larger is not one.
constexpr std::int64_t kMaxFingerprintValues = 4096;

// Writes a local date and time as its calendar day and time of day: read back
// it is the same local time, as the EXIF reader made it.
void writeLocalTime(Writer& w, const QDateTime& t) {
  w.i64(t.date().toJulianDay());
  w.i64(t.time().msecsSinceStartOfDay());
}

std::optional<QDateTime> readLocalTime(Reader& r) {
  // Limits the day to the years 1 to 9999, and below it the time to 86,400,000 milliseconds less
  // one, the last of a 24-hour day.
  const std::int64_t day = r.i64In(QDate(1, 1, 1).toJulianDay(), QDate(9999, 12, 31).toJulianDay());
  const std::int64_t ms = r.i64In(0, 86399999);
  if (!r.ok()) return std::nullopt;
  return QDateTime(QDate::fromJulianDay(day), QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms)), Qt::LocalTime);
}

// FNV-1a: stable across runs and builds, unlike std::hash.
std::uint32_t tagOf(const std::string& description) {
  std::uint32_t h = 2166136261u;
  // The cast makes the result the same whether plain char is signed or not; the multiplication
  // wraps modulo 2^32 by design.
  for (const char c : description) h = (h ^ static_cast<std::uint8_t>(c)) * 16777619u;
  return h;
}

}  // namespace

// Another minimum side gives another text and so, barring a hash collision, another tag.
std::uint32_t cache_tag::image(int minDimension) {
  return tagOf("dct63 reduced decode v1; exif v1; min side " + std::to_string(minDimension));
}

std::uint32_t cache_tag::sound(double minSeconds) {
  // std::to_string prints six decimals, so 30 becomes "30.000000" and lengths that differ only
  // beyond the sixth decimal share a tag.
  return tagOf("chroma 3x10x12 v1; min seconds " + std::to_string(minSeconds));
}

std::uint32_t cache_tag::video() {
  // The last part changes whenever the helper decodes or samples differently.
  return tagOf("video dct63 x" + std::to_string(kVideoPositions) + " block " + std::to_string(kVideoBlockSide) +
               " min usable " + std::to_string(kMinUsablePositions) + " v2");
}

// No flag tells whether the full digest follows: the value is one digest long or two.
QByteArray encodeExactValue(const ExactCacheValue& value) {
  Writer w;
  w.raw(value.partial.data(), value.partial.size());
  if (value.full) w.raw(value.full->data(), value.full->size());
  return w.take();
}

std::optional<ExactCacheValue> decodeExactValue(const QByteArray& bytes) {
  const auto size = static_cast<std::size_t>(bytes.size());
  if (size != sizeof(Sha256) && size != 2 * sizeof(Sha256)) return std::nullopt;
  ExactCacheValue value;
  std::memcpy(value.partial.data(), bytes.constData(), sizeof(Sha256));
  if (size == 2 * sizeof(Sha256)) {
    // The optional must hold a digest before its bytes can be copied into it.
    value.full.emplace();
    std::memcpy(value.full->data(), bytes.constData() + sizeof(Sha256), sizeof(Sha256));
  }
  return value;
}

QByteArray encodeImageValue(const ImageCacheValue& value) {
  Writer w;
  w.u8(static_cast<std::uint8_t>(value.outcome));
  // Any other outcome is the whole record, a single byte. Ranges are not checked on writing: a
  // width of 0 would be stored and then refused by decodeImageValue.
  if (value.outcome != ImageCacheValue::Outcome::accepted) return w.take();
  w.u64(value.fingerprint.hash);
  w.i64(value.fingerprint.width);
  w.i64(value.fingerprint.height);
  w.text(value.fingerprint.format);
  w.u8(value.exif ? 1 : 0);
  if (value.exif) {
    w.optionalText(value.exif->camera);
    w.u8(value.exif->taken ? 1 : 0);
    if (value.exif->taken) writeLocalTime(w, *value.exif->taken);
    w.optionalI64(value.exif->iso);
  }
  return w.take();
}

std::optional<ImageCacheValue> decodeImageValue(const QByteArray& bytes) {
  Reader r(bytes);
  ImageCacheValue value;
  const std::uint8_t outcome = r.u8();
  // Tested before the cast, so an unknown number never becomes an outcome. Empty input reads as 0
  // and is refused here too.
  if (outcome < 1 || outcome > 3) return std::nullopt;
  value.outcome = static_cast<ImageCacheValue::Outcome>(outcome);
  if (value.outcome == ImageCacheValue::Outcome::accepted) {
    value.fingerprint.hash = r.u64();
    // A hash uses 63 bits, so a set top bit marks a damaged record.
    if (value.fingerprint.hash >> 63) r.fail();
    value.fingerprint.width = static_cast<int>(r.i64In(1, kMaxSide));
    value.fingerprint.height = static_cast<int>(r.i64In(1, kMaxSide));
    value.fingerprint.format = r.text();
    if (r.flag()) {
      ImageExifInfo exif;
      exif.camera = r.optionalText();
      if (r.flag()) exif.taken = readLocalTime(r);
      if (const auto iso = r.optionalI64In(0, kIntMax)) exif.iso = static_cast<int>(*iso);
      value.exif = exif;
    }
  }
  // Fields read after a failure are zeros or empty; this test discards the half-filled value with
  // them.
  if (!r.atEnd()) return std::nullopt;
  return value;
}

QByteArray encodeTagsValue(const std::optional<AudioFileInfo>& info) {
  Writer w;
  // "No information" is stored as one zero byte, which differs from having no record at all.
  w.u8(info ? 1 : 0);
  if (!info) return w.take();
  w.optionalI64(info->duration ? std::optional<std::int64_t>(info->duration->count()) : std::nullopt);
  w.text(info->title);
  w.optionalText(info->artist);
  w.optionalText(info->album);
  // The int widens to 64 bits, so a known year takes 9 bytes with its flag and an unknown one
  // takes 1.
  w.optionalI64(info->year);
  w.optionalText(info->genre);
  w.optionalI64(info->bitrateKbps);
  w.u8(info->titleFromFileName ? 1 : 0);
  return w.take();
}

std::optional<std::optional<AudioFileInfo>> decodeTagsValue(const QByteArray& bytes) {
  Reader r(bytes);
  std::optional<AudioFileInfo> info;
  if (r.flag()) {
    AudioFileInfo read;
    if (const auto ms = r.optionalI64In(0, INT64_MAX)) read.duration = Milliseconds(*ms);
    read.title = r.text();
    read.artist = r.optionalText();
    read.album = r.optionalText();
    if (const auto year = r.optionalI64In(-kIntMax, kIntMax)) read.year = static_cast<int>(*year);
    read.genre = r.optionalText();
    if (const auto rate = r.optionalI64In(-kIntMax, kIntMax)) read.bitrateKbps = static_cast<int>(*rate);
    read.titleFromFileName = r.flag();
    info = std::move(read);
  }
  if (!r.atEnd()) return std::nullopt;
  return info;
}

QByteArray encodeSoundValue(const std::optional<SoundFingerprint>& fingerprint) {
  Writer w;
  w.u8(fingerprint ? 1 : 0);
  if (!fingerprint) return w.take();
  w.i64(fingerprint->sampleRate);
  w.i64(fingerprint->sampleCount);
  w.i64(static_cast<std::int64_t>(fingerprint->vector.size()));
  // Each value keeps its exact bits. A fingerprint of 360 values takes 1 + 3 * 8 + 360 * 8 = 2905
  // bytes.
  for (const double v : fingerprint->vector) w.f64(v);
  return w.take();
}

std::optional<std::optional<SoundFingerprint>> decodeSoundValue(const QByteArray& bytes) {
  Reader r(bytes);
  std::optional<SoundFingerprint> fingerprint;
  if (r.flag()) {
    SoundFingerprint read;
    read.sampleRate = static_cast<int>(r.i64In(1, kMaxSampleRate));
    read.sampleCount = r.i64In(0, INT64_MAX);
    // The count is limited before the reserve below, so a damaged one cannot ask for huge memory;
    // out of range it becomes 0.
    const std::int64_t count = r.i64In(0, kMaxFingerprintValues);
    read.vector.reserve(static_cast<std::size_t>(count));
    for (std::int64_t i = 0; i < count && r.ok(); ++i) read.vector.push_back(r.finite());
    fingerprint = std::move(read);
  }
  if (!r.atEnd()) return std::nullopt;
  return fingerprint;
}

QByteArray encodeVideoValue(const VideoRecord& record) {
  Writer w;
  w.u8(static_cast<std::uint8_t>(record.outcome));
  // Both other outcomes go on to store the file's information and whatever hashes there are, so a
  // video with too few usable positions keeps its details.
  if (record.outcome == VideoRecord::Outcome::unreadable) return w.take();
  const VideoFileInfo& info = record.info;
  w.i64(info.duration.count());
  w.i64(info.width);
  w.i64(info.height);
  w.text(info.codec);
  w.f64(info.frameRate);
  w.optionalI64(info.bitrateKbps);
  for (const int side : {info.crop.left, info.crop.top, info.crop.right, info.crop.bottom}) w.i64(side);
  // Goes before the hashes because the decoder needs it to know which positions follow. With only
  // positions 0 and 2 usable, two hashes are written, 16 bytes.
  w.i64(record.fingerprint.usable);
  for (int i = 0; i < kVideoPositions; ++i) {
    if (record.fingerprint.isUsable(i)) w.u64(record.fingerprint.hashes[i]);
  }
  return w.take();
}

std::optional<VideoRecord> decodeVideoValue(const QByteArray& bytes) {
  Reader r(bytes);
  VideoRecord record;
  const std::uint8_t outcome = r.u8();
  if (outcome < 1 || outcome > 3) return std::nullopt;
  record.outcome = static_cast<VideoRecord::Outcome>(outcome);
  if (record.outcome != VideoRecord::Outcome::unreadable) {
    VideoFileInfo& info = record.info;
    info.duration = Milliseconds(r.i64In(1, INT64_MAX));
    info.width = static_cast<int>(r.i64In(1, kMaxSide));
    info.height = static_cast<int>(r.i64In(1, kMaxSide));
    info.codec = r.text();
    info.frameRate = r.finite();
    if (info.frameRate < 0) r.fail();
    if (const std::optional<std::int64_t> kbps = r.optionalI64In(0, kIntMax)) info.bitrateKbps = static_cast<int>(*kbps);
    info.crop.left = static_cast<int>(r.i64In(0, info.width));
    info.crop.top = static_cast<int>(r.i64In(0, info.height));
    // Right and bottom are limited by what left and top leave over, so these must be read first:
    // at width 1920 and left 100, right may be at most 1820.
    info.crop.right = static_cast<int>(r.i64In(0, info.width - info.crop.left));
    info.crop.bottom = static_cast<int>(r.i64In(0, info.height - info.crop.top));
    // One bit for each position; the cast to 16 bits loses nothing as long as kVideoPositions is
    // at most 16.
    record.fingerprint.usable = static_cast<std::uint16_t>(r.i64In(0, (1 << kVideoPositions) - 1));
    for (int i = 0; i < kVideoPositions && r.ok(); ++i) {
      if (!record.fingerprint.isUsable(i)) continue;
      record.fingerprint.hashes[i] = r.u64();
      if (record.fingerprint.hashes[i] >> 63) r.fail();
    }
    const bool enough = record.fingerprint.usableCount() >= kMinUsablePositions;
    // The stored outcome must agree with the hashes both ways: accepted with too few usable
    // positions is refused, and so is the other outcome with enough of them.
    if (enough != (record.outcome == VideoRecord::Outcome::accepted)) r.fail();
  }
  if (!r.atEnd()) return std::nullopt;
  return record;
}
