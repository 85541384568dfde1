#pragma once
// SHA-256 of a file's content, streamed through one 1 MiB buffer per thread.
// Any thread.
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
