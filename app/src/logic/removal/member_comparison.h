#pragma once
// How the removal guard tells, at the moment it acts, that a file it is about
// to remove and the survivor it relies on are still copies of each other: by
// reading both files again. No digest, fingerprint or tag remembered by the
// scan, the scan cache or a saved report takes part. One comparison per scan
// mode, built from the options the scan ran with:
//   exact   both files read side by side in large blocks and compared byte
//           for byte;
//   images  both perceptual hashes computed again through the images mode's
//           own reading and decoding, at most the scan's Hamming distance
//           apart;
//   music   both files' tags read again and matched by the scan's rules (the
//           match key of its fields, or word likeness when fuzzy matching is
//           on, and agreeing durations);
//   sound   both fingerprints computed again, at least the scan's similarity
//           apart, their durations agreeing by the scan's rule;
//   videos  both videos sampled again by a decoding helper, their frame
//           hashes matching by the scan's similarity and duration rule.
//
// A comparison holds no state. In the similar modes the guard keeps what a
// survivor's reading gave for as long as that survivor keeps the status it
// had when it was read (MemberReading), so a group of many members decodes
// its survivor once; the file to remove is always read afresh. The exact
// comparison reads both files every time.
//
// Thread rules: any thread; compare() blocks on the disk and honours the
// cancel token between blocks (exact) or decodes (the similar modes).
#include "app/src/logic/scan/models.h"
#include "core/src/platform/file_system.h"

#include <QString>

#include <memory>

enum class Likeness {
  alike,       // still copies by the mode's rule
  different,   // both read; they are not
  unreadable,  // one of them could not be read or decoded
  cancelled,   // the token was set before the comparison ended
};

// One side of a comparison: the path and the status the guard checked it has.
struct ComparedFile {
  const QString& path;
  const FileStatus& expected;
};

// What reading a survivor gave, kept by the guard between comparisons; empty
// until the first one. Only the comparison that filled it reads it.
using MemberReading = std::shared_ptr<const void>;

class MemberComparison {
 public:
  virtual ~MemberComparison() = default;
  // Only byte-identical files are alike: a link may then stand for a copy.
  virtual bool identicalOnly() const = 0;
  // Compares `file` with `survivor` as they are on disk now. Each file is
  // opened only while it has its expected status; the caller checks both
  // statuses again afterwards, since a file rewritten while it was read may
  // have given anything.
  virtual Likeness compare(const FileSystem& fs, const ComparedFile& file, const ComparedFile& survivor,
                           MemberReading& survivorReading, const CancelToken* cancel) const = 0;
};

// The comparison for a scan with these options.
std::shared_ptr<const MemberComparison> memberComparisonFor(const ScanOptions& options);

// Bytes read per block from each file by the exact comparison: large enough
// for sequential throughput, small enough that a cancel is seen within a few
// milliseconds.
inline constexpr std::int64_t kComparisonBlockBytes = std::int64_t{4} << 20;

// The exact comparison on its own: `file` and `survivor` byte for byte.
Likeness compareBytes(const FileSystem& fs, const ComparedFile& file, const ComparedFile& survivor,
                      const CancelToken* cancel);
