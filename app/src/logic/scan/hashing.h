#pragma once
// SHA-256 of a file's content, streamed through one 1 MiB buffer per thread;
// and the digests of files believed equal, read side by side and hashed once
// per set of members that still agree. Any thread.
#include "app/src/logic/scan/counting_gate.h"
#include "app/src/logic/scan/models.h"
#include "core/src/platform/file_system.h"

#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

using Sha256 = std::array<unsigned char, 32>;

// Lower-case hex text of a digest (64 characters).
QString toHex(const Sha256& digest);

// Lower-case hex digest of the first min(length, limit) bytes (the whole file
// without a limit), the length being read once at open: a file that grows is
// hashed up to that length, one that shrinks up to its end. Nothing when the
// file cannot be opened or read, or is not a regular file; never throws.
std::optional<QString> hashFileContent(const FileSystem& fs, const QString& path,
                                       std::optional<std::int64_t> limit = std::nullopt);

// The same over a file already opened (and verified) through the file-system
// layer, read from its start.
std::optional<QString> hashOpenFile(const OpenFile& file, std::optional<std::int64_t> limit = std::nullopt);

// Read and CPU places are counted by a mutex-and-condition gate.
using Gate = CountingGate;

// Where a digest taken among many waits: every read (and the open) holds a
// place of `read`, the device's gate, and every hashing step a place of
// `cpu`, so one file's hashing overlaps another file's reading. Either may be
// null (no limit).
struct HashGates {
  Gate* read = nullptr;
  Gate* cpu = nullptr;
};

// A digest stopped after a file's first bytes, to be carried on over the rest.
struct DigestState;

struct ContentDigest {
  Sha256 digest{};
  // The file ended within the limit: this is also the digest of all of it.
  bool wholeFile = false;
  // With `keepState`, when the file goes on past the limit: the digest as it
  // stood after the limit, for digestRest.
  std::shared_ptr<const DigestState> state;
};

// hashFileContent as raw bytes, through `gates`. With a `cancel` token, it is
// checked between buffers (one buffer is a few milliseconds of work) and a
// set token throws ScanCancelledException, so a huge file stops at once.
std::optional<ContentDigest> digestFile(const FileSystem& fs, const QString& path, std::optional<std::int64_t> limit,
                                        HashGates gates = {}, bool keepState = false,
                                        const CancelToken* cancel = nullptr);

// The digest of the whole file whose first bytes `state` covers, reading only
// the rest (all of it again if the file is now shorter than those bytes).
// `cancel` as for digestFile.
std::optional<ContentDigest> digestRest(const FileSystem& fs, const QString& path, const DigestState& state,
                                        HashGates gates = {}, const CancelToken* cancel = nullptr);

// A file read side by side with others, and the gates of its device.
struct SideBySideFile {
  QString path;
  HashGates gates;
};

// How one file of a side-by-side read ended.
struct SharedDigest {
  enum class Outcome {
    digest,      // `digest` is its whole-file digest
    unreadable,  // it could not be opened or read
    alone        // its bytes parted from every other member's: not read further
  };
  Outcome outcome = Outcome::unreadable;
  Sha256 digest{};
};

// The whole-file digests of `files`, whose first bytes gave one digest: all of
// them are read block by block at the same offsets and the blocks compared,
// and only one member of each set whose bytes agree so far is hashed. Members
// part at the first block they differ in (or where one ends). `begun` carries
// on the digest of their first bytes (null: from their start); a member now
// shorter than those bytes is hashed from its start on its own. With
// `stopAlone`, a member left without a partner is given `alone` and read no
// further; otherwise it is hashed to its end. Each member ends at its length
// when opened, as for digestFile, so every digest is the one digestFile or
// digestRest would give. Memory: one block per member, 2 MiB in all up to 32
// members, 64 KiB per member beyond.
// `cancel` as for digestFile.
std::vector<SharedDigest> digestSideBySide(const FileSystem& fs, const std::vector<SideBySideFile>& files,
                                           const DigestState* begun, bool stopAlone,
                                           const CancelToken* cancel = nullptr);
