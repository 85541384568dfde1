/*
 * Reads two files again and says whether they still count as copies under the scan's mode.
 * memberComparisonFor picks the comparison from the type of the scan options. The similar modes
 * share ReadingComparison, which reads the survivor once into the caller's MemberReading, reads
 * the other file on each call, and leaves to the subclass how to read a member and when two values
 * are alike. The exact mode goes to compareBytes and leaves the MemberReading untouched. Failures
 * come back as a Likeness value, with cancellation kept apart from files that cannot be read.
 */
#include "app/src/logic/removal/member_comparison.h"

#include "app/src/logic/engines/audio_engine.h"
#include "app/src/logic/engines/image_engine.h"
#include "app/src/logic/engines/mf_audio.h"
#include "app/src/logic/engines/sound_engine.h"
#include "app/src/logic/grouping/audio_match.h"
#include "app/src/logic/media/audio_files.h"
#include "app/src/logic/media/image_file.h"
#include "app/src/logic/media/image_hash.h"
#include "app/src/logic/media/media_readers.h"
#include "app/src/logic/media/video_fingerprint.h"
#include "app/src/logic/modes/video_mode.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// A null token means the caller cannot cancel.
bool cancelled(const CancelToken* cancel) { return cancel && cancel->isCancelled(); }

// Reads exactly `length` bytes at `offset`; false on a read error or an end
// of file before them.
bool readBlock(const OpenFile& file, std::int64_t offset, char* buffer, std::int64_t length) {
  std::int64_t done = 0;
  // A read may return less than asked, so the loop goes on from where it stopped: a 4 MB block may
  // arrive as 1 MB and then 3 MB. Zero means the file ended early and counts as failure, just like
  // an error.
  while (done < length) {
    const std::int64_t got = file.readAt(offset + done, buffer + done, length - done);
    if (got <= 0) return false;
    done += got;
  }
  return true;
}

class ByteComparison final : public MemberComparison {
 public:
  bool identicalOnly() const override { return true; }
  Likeness compare(const FileSystem& fs, const ComparedFile& file, const ComparedFile& survivor, MemberReading&,
                   const CancelToken* cancel) const override {
    return compareBytes(fs, file, survivor, cancel);
  }
};

// A similar mode: each member is read into a value of type T (nothing when
// it has none), and two values are alike by the mode's rule.
template <typename T>
class ReadingComparison : public MemberComparison {
 public:
  // Files alike by hash, tags or sound may differ in their bytes, so a link must not replace one
  // with the other.
  bool identicalOnly() const override { return false; }

  Likeness compare(const FileSystem& fs, const ComparedFile& file, const ComparedFile& survivor,
                   MemberReading& survivorReading, const CancelToken* cancel) const override {
    // Filled only after a complete reading: a cancelled or failed one returns first and leaves the
    // pointer empty, so the next call tries again.
    if (!survivorReading) {
      std::optional<T> read = readMember(fs, survivor.path, cancel);
      // Tested before the missing value, because a reader also returns nothing when it was
      // interrupted; the other order would report a cancel as an unreadable file.
      if (cancelled(cancel)) return Likeness::cancelled;
      if (!read) return Likeness::unreadable;
      survivorReading = std::make_shared<const T>(std::move(*read));
    }
    const std::optional<T> mine = readMember(fs, file.path, cancel);
    if (cancelled(cancel)) return Likeness::cancelled;
    if (!mine) return Likeness::unreadable;
    // The pointer has lost its type, so the cast relies on the caller passing back only a reading
    // this same comparison made. The shared pointer still destroys it as a T.
    return alike(*mine, *static_cast<const T*>(survivorReading.get())) ? Likeness::alike : Likeness::different;
  }

 protected:
  // Returns nothing when the file cannot be read, does not belong to the mode or the reading was
  // cancelled; compare() tells the last case from the others by the token.
  virtual std::optional<T> readMember(const FileSystem& fs, const QString& path, const CancelToken* cancel) const = 0;
  virtual bool alike(const T& a, const T& b) const = 0;
};

class ImageComparison final : public ReadingComparison<std::uint64_t> {
 public:
  explicit ImageComparison(int maxDistance) : maxDistance_(maxDistance) {}

 private:
  std::optional<std::uint64_t> readMember(const FileSystem& fs, const QString& path,
                                          const CancelToken* cancel) const override {
    // Without the readers nothing can be compared: the member stays.
    const MediaReaders* readers = programMediaReaders().readers;
    if (!readers) return std::nullopt;
    const ImageFileRead read = readImageFile(fs, path, ImageEngine::kMaxImageBytes);
    // An image over the byte limit or the pixel budget gives no hash, so it ends as unreadable
    // rather than different. The budget is checked before the decode, which is the costly step.
    if (read.outcome != ImageFileRead::Outcome::read || readers->exceedsPixelBudget(read.bytes)) return std::nullopt;
    const std::optional<ImageFingerprint> print = readers->imageFingerprint(read.bytes, cancel ? *cancel : CancelToken());
    if (!print) return std::nullopt;
    return print->hash;
  }
  bool alike(const std::uint64_t& a, const std::uint64_t& b) const override {
    // The distance is the number of differing bits: 1011 and 0010 differ in two, so they are alike
    // at a limit of 2 and not at 1.
    return hammingDistance(a, b) <= maxDistance_;
  }

  int maxDistance_;
};

struct Song {
  AudioFileInfo info;
  QString key;
};

// -1 stands for an unknown duration, since 0 could be a real value.
std::int64_t millisecondsOr(const std::optional<Milliseconds>& duration) { return duration ? duration->count() : -1; }

class SongComparison final : public ReadingComparison<Song> {
 public:
  explicit SongComparison(AudioScanOptions options) : options_(std::move(options)) {}

 private:
  // The token is not used here; compare() looks at it once the tags are read.
  std::optional<Song> readMember(const FileSystem& fs, const QString& path, const CancelToken*) const override {
    // The music mode looks at songs only: anything else never was one.
    const MediaReaders* readers = programMediaReaders().readers;
    if (!readers || !isAudioFile(path)) return std::nullopt;
    std::optional<AudioFileInfo> info = readers->audioInfo(fs, path);
    if (!info) return std::nullopt;
    // Built before the return moves *info away, since the key needs its artist and title.
    QString key = audioMatchKey(info->artist, options_.fields, info->title);
    return Song{std::move(*info), std::move(key)};
  }
  bool alike(const Song& a, const Song& b) const override {
    // Equal keys are enough; the similarity is worked out only when they differ and fuzzy matching
    // is on. It is scaled to percent: 0.85 becomes 85 and passes a limit of 80.
    const bool sameKey = a.key == b.key ||
                         (options_.fuzzy && audioTokenSimilarity(a.key, b.key) * 100.0 >= options_.fuzzyPercent);
    // No tolerance in the options is passed on as -1, kept apart from a tolerance of zero.
    const std::int64_t tolerance = options_.tolerance ? options_.tolerance->count() : -1;
    // A title taken from the file name on either side is passed along, as durationsAgree takes it
    // into account.
    return sameKey && AudioEngine::durationsAgree(millisecondsOr(a.info.duration), millisecondsOr(b.info.duration),
                                                  a.info.titleFromFileName || b.info.titleFromFileName, tolerance);
  }

  AudioScanOptions options_;
};

struct Sound {
  std::optional<Milliseconds> duration;
  SoundFingerprint print;
};

class SoundComparison final : public ReadingComparison<Sound> {
 public:
  explicit SoundComparison(SoundScanOptions options) : options_(std::move(options)) {}

 private:
  std::optional<Sound> readMember(const FileSystem& fs, const QString& path,
                                  const CancelToken* cancel) const override {
    const MediaReaders* readers = programMediaReaders().readers;
    if (!readers || !isAudioFile(path)) return std::nullopt;
    const std::optional<AudioFileInfo> info = readers->audioInfo(fs, path);
    if (!info) return std::nullopt;
    const CancelToken token = cancel ? *cancel : CancelToken();
    // A failed decode must end as an unreadable member, not as an exception leaving compare().
    try {
      std::optional<SoundFingerprint> print = SoundEngine(fs, token, 1).fingerprint(path, info->duration, options_, token);
      if (!print) return std::nullopt;
      return Sound{info->duration, std::move(*print)};
    } catch (const MfAudioInterrupted&) {
      return std::nullopt;  // over the decode budget, or cancelled: the caller tells which
    } catch (const std::exception&) {
      return std::nullopt;
    }
  }
  bool alike(const Sound& a, const Sound& b) const override {
    // Both conditions have to hold. The similarity is scaled to percent, so 0.93 becomes 93 and
    // passes a threshold of 90, but the pair is still different when the durations do not match.
    return soundCosineSimilarity(a.print.vector, b.print.vector) * 100.0 >= static_cast<double>(options_.threshold) &&
           soundDurationMatches(a.duration, b.duration, options_.durationMode, options_.duration);
  }

  SoundScanOptions options_;
};

struct Video {
  VideoFingerprint fingerprint;
  Milliseconds duration{0};
};

// Samples the file again in a decoding helper of its own, as the scan did.
class VideoComparison final : public ReadingComparison<Video> {
 public:
  explicit VideoComparison(VideoScanOptions options)
      : options_(std::move(options)), maxDistance_(video_mode::frameDistanceFor(options_.similarity)) {}

 private:
  std::optional<Video> readMember(const FileSystem& fs, const QString& path,
                                  const CancelToken* cancel) const override {
    const std::optional<FileStatus> now = fs.status(path);
    // A path that is gone, or now names a folder or another special file, gives nothing, so the
    // member is reported as unreadable.
    if (!now || now->type != FileType::regular) return std::nullopt;
    const FsResult<OpenFile> open = fs.openForReading(path, *now);
    if (!open.ok()) return std::nullopt;
    FrameHelper helper(defaultFramesHelperPath(), FrameHelper::Limits{});
    // Both videos go through the same positions and block size; fingerprints taken any other way
    // could not be compared frame by frame.
    const SampleOutcome sampled = helper.sample(*open.value, videoSamplePositions(), kVideoBlockSide, kVideoBlockSide,
                                                cancel ? *cancel : CancelToken());
    if (!sampled.sample) return std::nullopt;
    const VideoRecord record = videoRecordOf(*sampled.sample, now->size);
    // A sample that does not make an accepted record has no fingerprint to rely on and counts as
    // unreadable.
    if (record.outcome != VideoRecord::Outcome::accepted) return std::nullopt;
    return Video{record.fingerprint, record.info.duration};
  }
  bool alike(const Video& a, const Video& b) const override {
    // The durations come first: when they disagree, the frame hashes are not compared at all.
    return videoDurationsAgree(a.duration, b.duration, options_.durationTolerance) &&
           videosMatch(a.fingerprint, b.fingerprint, maxDistance_);
  }

  // Has to stay declared before maxDistance_: members are initialised in this order, and the
  // distance is computed from options_ after the constructor argument was moved into it.
  VideoScanOptions options_;
  int maxDistance_;
};

}  // namespace

Likeness compareBytes(const FileSystem& fs, const ComparedFile& file, const ComparedFile& survivor,
                      const CancelToken* cancel) {
  // Files of different sizes cannot be equal, so neither is opened.
  if (file.expected.size != survivor.expected.size) return Likeness::different;
  const FsResult<OpenFile> mine = fs.openForReading(file.path, file.expected);
  const FsResult<OpenFile> theirs = fs.openForReading(survivor.path, survivor.expected);
  if (!mine.ok() || !theirs.ok()) return Likeness::unreadable;
  const std::int64_t size = file.expected.size;
  // The hint pays only when more than one block is read; a smaller file is fetched in a single
  // pass.
  if (size > kComparisonBlockBytes) {
    mine.value->expectSequentialRead(0, size);
    theirs.value->expectSequentialRead(0, size);
  }
  // One pair of buffers per thread, as large as the largest block it read.
  thread_local std::vector<char> a;
  thread_local std::vector<char> b;
  const auto block = static_cast<std::size_t>(std::min(size, kComparisonBlockBytes));
  // Both buffers are resized together, so the size of a speaks for b as well. They never shrink,
  // and old bytes past the current length are not compared.
  if (a.size() < block) {
    a.resize(block);
    b.resize(block);
  }
  // A file of 10 MiB is read as 4, 4 and 2 MiB. For size 0 the loop does not run, and two empty
  // files are alike once both could be opened.
  for (std::int64_t offset = 0; offset < size; offset += kComparisonBlockBytes) {
    if (cancelled(cancel)) return Likeness::cancelled;
    const std::int64_t length = std::min(kComparisonBlockBytes, size - offset);
    if (!readBlock(*mine.value, offset, a.data(), length) || !readBlock(*theirs.value, offset, b.data(), length)) {
      return Likeness::unreadable;
    }
    // Stops at the first differing block, so only files that are alike are read to the end.
    if (std::memcmp(a.data(), b.data(), static_cast<std::size_t>(length)) != 0) return Likeness::different;
  }
  return Likeness::alike;
}

// The comparison keeps its own copy of the options it needs, so it may outlive the ones passed in.
std::shared_ptr<const MemberComparison> memberComparisonFor(const ScanOptions& options) {
  if (const auto* images = std::get_if<ImageScanOptions>(&options)) {
    return std::make_shared<ImageComparison>(images->maxDistance);
  }
  if (const auto* music = std::get_if<AudioScanOptions>(&options)) return std::make_shared<SongComparison>(*music);
  if (const auto* sound = std::get_if<SoundScanOptions>(&options)) return std::make_shared<SoundComparison>(*sound);
  if (const auto* videos = std::get_if<VideoScanOptions>(&options)) return std::make_shared<VideoComparison>(*videos);
  // Options of any other type get the byte comparison, the strictest of them.
  return std::make_shared<ByteComparison>();
}
