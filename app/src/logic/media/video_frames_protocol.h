#pragma once
// The messages between the scan and sorvinde-frames, the helper process that
// decodes videos for it. One message is a 32-bit little-endian length (of
// what follows), a type byte and the payload. The helper opens no file: it
// asks the scan for the bytes it needs (Read), and answers with numbers and
// small grey pictures only.
//
// scan -> helper: Job (sample one file), Data (the bytes a Read asked for).
// helper -> scan: Read, Info (the stream), Frame or Missing per position,
// then Done or Failed.
//
// Either side reads the other's messages as untrusted: every parse checks
// lengths and ranges and gives nothing for bytes it would not have written.
// Plain functions without Qt, shared by the helper and the scan; any thread.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace frames_protocol {

using Bytes = std::vector<std::uint8_t>;

// Bounds that every message respects.
inline constexpr std::size_t kMaxPositions = 64;
inline constexpr int kMaxBlockSide = 256;
inline constexpr std::uint32_t kMaxReadLength = 1u << 20;
inline constexpr std::size_t kMaxCodecName = 32;
// The largest payload of any message: a Data of the longest read.
inline constexpr std::uint32_t kMaxPayload = kMaxReadLength + 16;

enum class Type : std::uint8_t {
  job = 1,
  data = 2,
  read = 10,
  info = 11,
  frame = 12,
  missing = 13,
  done = 14,
  failed = 15,
};

// ---- scan -> helper ----

struct Job {
  std::uint64_t fileSize = 0;
  // Where to sample, in ten-thousandths of the duration, ascending.
  std::vector<std::uint16_t> positions;
  int blockWidth = 0;   // 1..kMaxBlockSide
  int blockHeight = 0;
  std::uint32_t cpuSeconds = 0;  // CPU time the helper may spend on this file
};

struct Data {
  bool ok = true;  // false: the file could not be read there
  Bytes bytes;     // fewer than asked only at the file's end
};

// ---- helper -> scan ----

struct Read {
  std::uint64_t offset = 0;
  std::uint32_t length = 0;  // 1..kMaxReadLength
};

struct Info {
  std::int64_t durationMs = 0;  // > 0
  int width = 0;                // the stream's picture, > 0
  int height = 0;
  std::uint32_t frameRateMilli = 0;  // frames per 1000 s; 0 unknown
  std::int64_t bitRate = 0;          // bits per second; 0 unknown
  std::string codec;                 // [a-z0-9_], at most kMaxCodecName
};

// Grey levels (0 black .. 255 white, full range) of the whole picture
// shrunk to the job's block, row by row.
struct Frame {
  int index = 0;  // into the job's positions
  std::int64_t timeMs = 0;
  int width = 0;
  int height = 0;
  Bytes grey;  // width * height
};

// Nothing could be decoded at a position.
struct Missing {
  int index = 0;
};

struct Done {};

enum class FailReason : std::uint8_t {
  notAVideo = 1,    // no container the helper accepts, or no video stream
  tooLarge = 2,     // the picture is beyond the helper's limits
  unsupported = 3,  // a codec or pixel format the helper does not decode
  noDuration = 4,   // positions cannot be placed
  badJob = 5,       // the scan sent something the helper does not accept
};

struct Failed {
  FailReason reason = FailReason::notAVideo;
};

using FromHelper = std::variant<Read, Info, Frame, Missing, Done, Failed>;
using FromScan = std::variant<Job, Data>;

// Whole messages (length prefix included).
Bytes encode(const Job& m);
Bytes encode(const Data& m);
Bytes encode(const Read& m);
Bytes encode(const Info& m);
Bytes encode(const Frame& m);
Bytes encode(const Missing& m);
Bytes encode(const Done& m);
Bytes encode(const Failed& m);

// The payload length announced by a message's first four bytes, or nothing
// when it is beyond kMaxPayload + 1 (type byte included).
std::optional<std::uint32_t> bodyLength(const std::uint8_t header[4]);

// A message body (type byte and payload, as counted by bodyLength); nothing
// when it is not a well-formed message of that direction.
std::optional<FromHelper> parseFromHelper(const std::uint8_t* body, std::size_t size);
std::optional<FromScan> parseFromScan(const std::uint8_t* body, std::size_t size);

}  // namespace frames_protocol
