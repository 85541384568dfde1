#pragma once
// How each mode's per-file result is kept in the scan cache as bytes, and read
// back. Stored bytes are untrusted input (a damaged file, another version, a
// hand-edited database): every decoder checks lengths, flags and ranges and
// gives nothing for bytes it would not have written itself, so a bad value is
// a cache miss, never a wrong result. Pure functions, any thread.
#include "app/src/logic/scan/hashing.h"
#include "app/src/logic/media/image_hash.h"
#include "app/src/logic/scan/models.h"
#include "app/src/logic/media/sound_features.h"
#include "app/src/logic/media/video_fingerprint.h"

#include <QByteArray>

#include <optional>

// Which algorithm with which parameters made a value: an entry of another
// tag is a miss. Any change to how a mode computes its value needs a new tag.
namespace cache_tag {
// SHA-256 of the first 64 KiB and of the whole file.
inline constexpr std::uint32_t exact = 1;
// The song's tag record as the tag reader and its file-name fallback make it.
inline constexpr std::uint32_t tags = 1;
// The 63-bit DCT hash of the reduced decode, the EXIF summary, and which
// images the smallest side leaves out.
std::uint32_t image(int minDimension);
// The 360-value chroma of three excerpts, and the shortest length kept.
std::uint32_t sound(double minSeconds);
// The frame hashes at the sampled positions with their crop and thresholds,
// and the stream's details.
std::uint32_t video();
}  // namespace cache_tag

// Exact mode: the digest of the first 64 KiB and, once taken, of the whole
// file (for a file within 64 KiB the first is the whole).
struct ExactCacheValue {
  Sha256 partial{};
  std::optional<Sha256> full;
};
QByteArray encodeExactValue(const ExactCacheValue& value);
std::optional<ExactCacheValue> decodeExactValue(const QByteArray& bytes);

// Images mode: the fingerprint and EXIF summary of an image that takes part,
// or why it does not.
struct ImageCacheValue {
  enum class Outcome : std::uint8_t {
    accepted = 1,   // fingerprint and exif set
    rejected = 2,   // undecodable or smaller than the scan's smallest side
    overBudget = 3  // over the pixel budget or a parser limit: counted as skipped
  };
  Outcome outcome = Outcome::rejected;
  ImageFingerprint fingerprint;
  std::optional<ImageExifInfo> exif;
};
QByteArray encodeImageValue(const ImageCacheValue& value);
std::optional<ImageCacheValue> decodeImageValue(const QByteArray& bytes);

// Music and sound modes: a song's tag record, or none (no usable title). The
// outer optional is the decoder's "not a valid value".
QByteArray encodeTagsValue(const std::optional<AudioFileInfo>& info);
std::optional<std::optional<AudioFileInfo>> decodeTagsValue(const QByteArray& bytes);

// Sound mode: the fingerprint, or none (undecodable, too short or silent).
QByteArray encodeSoundValue(const std::optional<SoundFingerprint>& fingerprint);
std::optional<std::optional<SoundFingerprint>> decodeSoundValue(const QByteArray& bytes);

// Videos mode: the fingerprint and details, or why the video takes no part.
QByteArray encodeVideoValue(const VideoRecord& record);
std::optional<VideoRecord> decodeVideoValue(const QByteArray& bytes);
