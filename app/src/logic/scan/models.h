#pragma once
// The plain records a scan exchanges: modes, options, found files, groups,
// totals and events. Plain values with implicitly shared Qt lists: copying one
// to another thread is cheap and safe. A record handed on is never changed by
// its sender; a holder of a copy (the group fold, say) may change its own.
//
// Paths: every `path` field holds the file-system name losslessly (see
// core/src/platform/native_path.h): bytes that are not valid UTF-8 are kept as
// escape code units. Use toNativePath() for every file operation and
// displayPath() for anything a person reads.
#include "app/src/logic/modes/exact_mode.h"
#include "app/src/logic/modes/image_mode.h"
#include "app/src/logic/modes/music_mode.h"
#include "app/src/logic/modes/sound_mode.h"
#include "app/src/logic/modes/video_mode.h"
#include "app/src/logic/scan/listed_path.h"
#include "app/src/logic/scan/scan_limits.h"
#include "core/src/platform/file_system.h"

#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <variant>

enum class ScanMode { exact, images, music, sound, videos };

// The names of the settings, the review report and the command line.
inline constexpr EnumNames<ScanMode, 5> kScanModeNames{{{ScanMode::exact, "exact"},
                                                        {ScanMode::images, "images"},
                                                        {ScanMode::music, "music"},
                                                        {ScanMode::sound, "sound"},
                                                        {ScanMode::videos, "videos"}}};

// "exact", "images", "music", "sound", "videos".
QString scanModeName(ScanMode mode);
// Exact, case-sensitive: anything but "images", "music", "sound" or "videos" is exact.
ScanMode parseScanMode(const QString& text);

enum class ScanPhase { idle, enumerating, hashing, comparing, completed, cancelled, failed };

using Milliseconds = std::chrono::milliseconds;

// The defaults are the window's first values, from the mode files
// (modes/*_mode.h), which also build these records from the user's options.
struct ExactScanOptions {
  QStringList roots;
  std::int64_t minSize = exact_mode::minSize.defaultValue;
  ScanLimits limits;
  // Also hand over what the walk saw of each folder (CompletedEvent::listing),
  // for grouping whole folders.
  bool listFolders = false;
};

struct ImageScanOptions {
  QStringList roots;
  int maxDistance = image_mode::maxDistanceFor(image_mode::similarity.defaultValue);
  std::int64_t minSize = image_mode::minSize.defaultValue;
  int minDimension = image_mode::minDimension;
  ScanLimits limits;
};

struct AudioScanOptions {
  QStringList roots;
  AudioMatchFields fields = music_mode::defaultFields;
  bool fuzzy = music_mode::defaultFuzzy;
  int fuzzyPercent = narrowToInt(music_mode::fuzzyPercent.defaultValue);
  std::optional<Milliseconds> tolerance = music_mode::defaultTolerance;
  ScanLimits limits;
};

struct SoundScanOptions {
  QStringList roots;
  int threshold = narrowToInt(sound_mode::threshold.defaultValue);
  SoundDurationMode durationMode = sound_mode::defaultDurationMode;
  Milliseconds duration{0};
  double minSeconds = sound_mode::minSeconds;
  ScanLimits limits;
};

struct VideoScanOptions {
  QStringList roots;
  int similarity = narrowToInt(video_mode::similarity.defaultValue);  // percent
  std::int64_t minSize = video_mode::minSize.defaultValue;
  // Percent of the longer duration; none: durations are not compared.
  std::optional<int> durationTolerance = video_mode::defaultDurationTolerance;
  ScanLimits limits;
};

// One scan's description; its alternative selects the engine (in ScanMode's order).
using ScanOptions =
    std::variant<ExactScanOptions, ImageScanOptions, AudioScanOptions, SoundScanOptions, VideoScanOptions>;

const QStringList& rootsOf(const ScanOptions& options);
ScanMode modeOf(const ScanOptions& options);
const ScanLimits& limitsOf(const ScanOptions& options);
ScanLimits& limitsOf(ScanOptions& options);

// `disk` is what the listing saw: identity, size and modification time. The
// removal guard compares it with the disk right before acting on the file.
// `path` stands for the path text: the walk keeps each folder's text once and
// builds a file's path when asked (listed_path.h).
struct FoundFile {
  ListedPath path;
  std::int64_t size = 0;
  QDateTime modified;  // in UTC as found; shown in local time
  FileStatus disk;
};

struct ImageExifInfo {
  std::optional<QString> camera;
  std::optional<QDateTime> taken;
  std::optional<int> iso;
};

struct ImageFileInfo {
  int width = 0;
  int height = 0;
  QString format;
  std::int64_t fileSize = 0;
  std::optional<ImageExifInfo> exif;
};

struct AudioFileInfo {
  std::optional<Milliseconds> duration;
  QString title;
  std::optional<QString> artist;
  std::optional<QString> album;
  std::optional<int> year;
  std::optional<QString> genre;
  std::optional<int> bitrateKbps;
  // The title is the file's name ("01.mp3"), not a tag: weak evidence, so
  // the music engine also asks for agreeing durations.
  bool titleFromFileName = false;
};

// Black bars cut off before comparing, in the stream's pixels.
struct VideoCrop {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  friend bool operator==(const VideoCrop&, const VideoCrop&) = default;
};

struct VideoFileInfo {
  Milliseconds duration{0};
  int width = 0;  // the stream's coded picture, before any crop
  int height = 0;
  QString codec;  // FFmpeg's short name: "h264", "hevc", "vp9", ...
  double frameRate = 0;  // frames per second; 0 when unknown
  std::optional<int> bitrateKbps;  // the container's, or size over duration
  VideoCrop crop;
};

// Per-mode details of a group member; monostate is "none" (exact mode).
using FileInformation = std::variant<std::monostate, ImageFileInfo, AudioFileInfo, VideoFileInfo>;

// A member's details, immutable and shared by every copy of its record. A
// result holds one record per listed file: the details cost a pointer there,
// and nothing at all for exact-mode members.
class SharedFileInformation {
 public:
  SharedFileInformation() = default;
  SharedFileInformation(FileInformation info)  // NOLINT: implicit, as the variant
      : shared_(std::holds_alternative<std::monostate>(info)
                    ? nullptr
                    : std::make_shared<const FileInformation>(std::move(info))) {}
  SharedFileInformation(std::monostate) {}
  SharedFileInformation(ImageFileInfo info) : SharedFileInformation(FileInformation(std::move(info))) {}
  SharedFileInformation(AudioFileInfo info) : SharedFileInformation(FileInformation(std::move(info))) {}
  SharedFileInformation(VideoFileInfo info) : SharedFileInformation(FileInformation(std::move(info))) {}

  // Monostate when the member has no details.
  const FileInformation& value() const { return shared_ ? *shared_ : none(); }
  operator const FileInformation&() const { return value(); }  // NOLINT
  template <class T>
  const T* getIf() const {
    return shared_ ? std::get_if<T>(shared_.get()) : nullptr;
  }

 private:
  static const FileInformation& none() {
    static const FileInformation empty;
    return empty;
  }
  std::shared_ptr<const FileInformation> shared_;
};

struct DuplicateFile {
  QString path;
  std::int64_t size = 0;
  QDateTime modified;
  bool isOriginal = false;
  SharedFileInformation info;
  FileStatus disk;  // as listed; see FoundFile
};

struct DuplicateGroup {
  QString key;
  std::int64_t size = 0;
  QList<DuplicateFile> files;

  // The copies' own sizes: every member's but the original's (members of a
  // similar group may differ in size).
  std::int64_t wastedBytes() const {
    std::int64_t sum = 0;
    const DuplicateFile* original = nullptr;
    for (const DuplicateFile& file : files) {
      sum += file.size;
      if (file.isOriginal && !original) original = &file;
    }
    if (!original && !files.isEmpty()) original = &files.front();
    return original ? sum - original->size : 0;
  }
  // Smallest and largest member size; equal in exact groups.
  std::pair<std::int64_t, std::int64_t> sizeRange() const {
    if (files.isEmpty()) return {size, size};
    std::int64_t low = files.front().size, high = low;
    for (const DuplicateFile& file : files) {
      low = std::min(low, file.size);
      high = std::max(high, file.size);
    }
    return {low, high};
  }
};

// The scan cache's state as a scan ends. unavailable: it could not be opened,
// read or written (locked, read-only, full, made by a newer version), so the
// scan ran without it, or without saving all it computed. replaced: it was
// damaged, moved aside and started afresh.
enum class ScanCacheProblem { none, unavailable, replaced };

struct ScanStats {
  std::int64_t directoriesScanned = 0;
  std::int64_t filesChecked = 0;
  std::int64_t filesProcessed = 0;
  std::int64_t bytesProcessed = 0;
  // Files left out because decoding them would pass a budget: images over the
  // pixel budget, audio over its time or read budget. Counted, never silent.
  std::int64_t filesSkipped = 0;
  // Files whose digests, fingerprints or tags came from the scan cache: none
  // of their bytes were read.
  std::int64_t filesFromCache = 0;
  // Videos mode: files the decoder could not read (broken, hostile, a crash or
  // a hang of the decoding helper) and files whose sampled frames are too
  // dark or flat to compare. Listed, never grouped.
  QStringList unreadable;
  QStringList tooUniform;
  // Files of the scanned kind left out for being smaller than the mode's
  // minimum size, so a scan that compared nothing can say why.
  std::int64_t filesBelowMinSize = 0;
  // What went wrong with the scan cache, if anything; results never depend on it.
  ScanCacheProblem cacheProblem = ScanCacheProblem::none;
};

struct EnumeratingEvent {
  std::int64_t directoriesScanned = 0;
  std::int64_t filesFound = 0;
  QString folder;
};

struct HashingEvent {
  std::int64_t processed = 0;
  std::optional<std::int64_t> total;
  // Its text is built only by a receiver that shows it: most events of a
  // fast scan are never shown.
  ListedPath path;
};

struct ComparingEvent {
  std::int64_t processed = 0;
  std::int64_t total = 0;
};

// A group found or grown. The first report of a key brings the whole group;
// a later one only the members that joined it (each report's members are in
// order, the oldest marked as original), so a group of n members costs O(n)
// in reports. GroupFold unites them: first the groups named in removedKeys
// are dropped (their members come again in the report), then the report
// joins the listed group of its key or is appended.
struct GroupFoundEvent {
  DuplicateGroup group;
  QStringList removedKeys;
};

struct FolderTree;

struct CompletedEvent {
  ScanStats stats;
  // What the walk saw of each folder, when the options asked for it.
  std::shared_ptr<const FolderTree> listing;
};

struct CancelledEvent {};

struct FailedEvent {
  QString message;
};

using ScanEvent = std::variant<EnumeratingEvent, HashingEvent, ComparingEvent, GroupFoundEvent, CompletedEvent,
                               CancelledEvent, FailedEvent>;

// True for completed, cancelled and failed: the last event of every scan.
bool isTerminal(const ScanEvent& event);

// Set once by the "cancel" command, read by engines between files. Shared
// between the worker's command handler and the engine, so it is atomic.
class CancelToken {
 public:
  CancelToken() : flag_(std::make_shared<std::atomic<bool>>(false)) {}
  void cancel() const { flag_->store(true, std::memory_order_relaxed); }
  bool isCancelled() const { return flag_->load(std::memory_order_relaxed); }

 private:
  std::shared_ptr<std::atomic<bool>> flag_;
};

// Raised by an engine at a cancel check; runEngine turns it into CancelledEvent.
struct ScanCancelledException {};

Q_DECLARE_METATYPE(ScanEvent)
Q_DECLARE_METATYPE(ScanOptions)
Q_DECLARE_METATYPE(DuplicateGroup)
