/*
 * Checks that two files are read again and compared before one of them may be removed.
 * memberComparisonFor turns scan options into a comparison: bytes for the exact mode, and decoded
 * pictures, tags or sound fingerprints for the similar ones. Some tests call the comparison
 * directly and look at its likeness, while others run it through RemovalGuard and check the
 * outcome and that the file is still there. In-memory files supply read failures, and real
 * temporary files serve where sparse files, shared mappings or ffmpeg recordings are needed.
 */
#include "app/src/logic/removal/member_comparison.h"

#include "app/src/logic/media/tests/image_test_pictures.h"
#include "app/src/logic/removal/removal_guard.h"
#include "core/src/platform/native_path.h"
#include "testing/local_file_system_view.h"
#include "testing/memory_file_system.h"
#include "testing/temp_tree.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <thread>

namespace {

QString q(const std::string& native) { return pathFromNative(native); }

// Both statuses are taken right before the comparison, so they match the files as they are now.
// Both paths must exist, since the results are dereferenced unchecked. A test that needs an
// outdated status has to call compare itself.
Likeness compareOn(const FileSystem& fs, const MemberComparison& comparison, const QString& file,
                   const QString& survivor, const CancelToken* cancel = nullptr) {
  const FileStatus fileStatus = *fs.status(file);
  const FileStatus survivorStatus = *fs.status(survivor);
  MemberReading reading;
  return comparison.compare(fs, ComparedFile{file, fileStatus}, ComparedFile{survivor, survivorStatus}, reading,
                            cancel);
}

// A group of these paths with their statuses as they are now, the first the original.
DuplicateGroup groupOf(const FileSystem& fs, const QStringList& paths, const QString& key) {
  DuplicateGroup group;
  group.key = key;
  // Each path must exist. The full status is stored with the member, because the guard later holds
  // the file against it. The nanosecond time is divided by 1,000,000 to get the milliseconds Qt
  // expects.
  for (int i = 0; i < paths.size(); ++i) {
    const FileStatus st = *fs.status(paths[i]);
    group.files.append({paths[i], st.size, QDateTime::fromMSecsSinceEpoch(st.modifiedNs / 1000000), i == 0, {}, st});
  }
  return group;
}

TEST(ByteComparisonTest, ReadsBothFilesToTheLastByte) {
  const QByteArray block(static_cast<qsizetype>(kComparisonBlockBytes), 'x');
  // Four bytes more than one block make the second block a short one, so the end of the file does
  // not fall on a block boundary.
  const QByteArray large = block + QByteArray("tail");
  QByteArray lastByteDiffers = large;
  // Turns the final "tail" into "taiL": the size and the whole first block stay equal, so a
  // comparison that stopped after one block would call the files alike.
  lastByteDiffers[lastByteDiffers.size() - 1] = 'L';
  const struct {
    const char* name;
    QByteArray file, survivor;
    Likeness likeness;
  } cases[] = {
      {"same small content", "same bytes", "same bytes", Likeness::alike},
      {"same content over two blocks", large, large, Likeness::alike},
      {"one byte differs in the second block", lastByteDiffers, large, Likeness::different},
      {"same size, other bytes", "same bytes", "SAME BYTES", Likeness::different},
      {"other size", "same bytes", "same bytes!", Likeness::different},
      {"empty files", "", "", Likeness::alike},
  };
  const std::shared_ptr<const MemberComparison> bytes = memberComparisonFor(ExactScanOptions());
  EXPECT_TRUE(bytes->identicalOnly());
  for (const auto& c : cases) {
    // A new file system for each case keeps files of an earlier case from affecting the next one.
    MemoryFileSystem fs;
    fs.write(QStringLiteral("/f/file"), c.file);
    fs.write(QStringLiteral("/f/survivor"), c.survivor);
    EXPECT_EQ(compareOn(fs, *bytes, QStringLiteral("/f/file"), QStringLiteral("/f/survivor")), c.likeness) << c.name;
  }
}

TEST(ByteComparisonTest, AFileThatCannotBeReadOrChangedBeforeItWasOpenedIsNoCopy) {
  MemoryFileSystem fs;
  const QByteArray content(static_cast<qsizetype>(kComparisonBlockBytes) * 2, 'x');
  fs.write(QStringLiteral("/f/a"), content);
  fs.write(QStringLiteral("/f/b"), content);
  const std::shared_ptr<const MemberComparison> bytes = memberComparisonFor(ExactScanOptions());
  // The failing offset lies 10 bytes into the second of two blocks, and the content is equal. An
  // equal first block must not be enough to call the files alike when the rest cannot be read.
  fs.failReadAt(QStringLiteral("/f/b"), kComparisonBlockBytes + 10);
  EXPECT_EQ(compareOn(fs, *bytes, QStringLiteral("/f/a"), QStringLiteral("/f/b")), Likeness::unreadable);

  // The status the guard checked is the one the file must still have.
  const FileStatus was = *fs.status(QStringLiteral("/f/a"));
  const FileStatus other = *fs.status(QStringLiteral("/f/b"));
  // Writes the same bytes again, so the content still matches and just the status taken before is
  // out of date. The comparison has to refuse on the status alone.
  fs.write(QStringLiteral("/f/a"), content);
  MemberReading reading;
  // Called directly because compareOn would take a new status and hide the change.
  EXPECT_EQ(bytes->compare(fs, ComparedFile{QStringLiteral("/f/a"), was}, ComparedFile{QStringLiteral("/f/b"), other},
                           reading, nullptr),
            Likeness::unreadable);
}

// The machine's file system, counting the reads of files opened through it;
// at read number `cancelAt` another thread sets `cancel`.
class CancellingReads final : public LocalFileSystemView {
 public:
  // The token is taken by value while the test passes its own one to the comparison. The test
  // therefore relies on copies of a token sharing one state.
  CancellingReads(int cancelAt, CancelToken cancel) : cancelAt_(cancelAt), cancel_(std::move(cancel)) {}

  int reads() const { return reads_.load(); }

  // Opens the file through the real file system, then wraps it in a Reader so that its reads are
  // counted. A failed open is passed on unchanged and counts nothing.
  FsResult<OpenFile> openForReading(const QString& path, const std::optional<FileStatus>& expected) const override {
    FsResult<OpenFile> opened = local().openForReading(path, expected);
    if (!opened.ok()) return opened;
    // Copied out before the next line moves the opened file away, since the wrapping OpenFile
    // needs the same status.
    const FileStatus status = opened.value->status();
    auto inner = std::make_shared<OpenFile>(std::move(*opened.value));
    return {OpenFile(std::make_unique<Reader>(*this, std::move(inner)), status), {}};
  }

 private:
  class Reader final : public FileReader {
   public:
    Reader(const CancellingReads& owner, std::shared_ptr<OpenFile> inner) : owner_(owner), inner_(std::move(inner)) {}
    std::int64_t readAt(std::int64_t offset, void* buffer, std::int64_t length) const override {
      // The equality test makes the cancel happen once, at exactly that read. Joining the thread
      // ensures that the token is set before this read goes on, so the number of reads that follow
      // does not depend on thread timing. The read itself still returns its data, so the
      // comparison can learn of the cancel from the token alone.
      if (++owner_.reads_ == owner_.cancelAt_) std::thread([this] { owner_.cancel_.cancel(); }).join();
      return inner_->readAt(offset, buffer, length);
    }

   private:
    // A plain reference, so the CancellingReads object must outlive the files opened through it.
    const CancellingReads& owner_;
    std::shared_ptr<OpenFile> inner_;
  };

  int cancelAt_;
  CancelToken cancel_;
  // Mutable because opening and reading are const, yet each read has to raise the count.
  mutable std::atomic<int> reads_{0};
};

TEST(ByteComparisonTest, ACancelStopsTheComparisonOfTwoLargeFilesWithinABlock) {
  // Two sparse files of 2 GiB: 512 blocks each to read in full.
  TempTree tree;
  constexpr std::int64_t kSize = std::int64_t{2} << 30;
  QStringList paths;
  for (const char* name : {"keep/large.bin", "copy/large.bin"}) {
    const std::string path = tree.write(name, "");
    // Growing an empty file this way writes no data, and the hole reads as zeros. The two files
    // are therefore equal, and no early difference can end the comparison in place of the cancel.
    ASSERT_EQ(::truncate(path.c_str(), kSize), 0);
    paths << q(path);
  }
  const int blocks = static_cast<int>(kSize / kComparisonBlockBytes);

  CancelToken cancel;
  // Reads 1 and 2 can cover the first block of both files. Read 3 sets the cancel, and read 4 may
  // still finish the pair, which is why up to 4 reads are accepted below.
  const CancellingReads reads(3, cancel);
  EXPECT_EQ(compareOn(reads, *memberComparisonFor(ExactScanOptions()), paths[1], paths[0], &cancel),
            Likeness::cancelled);
  EXPECT_LE(reads.reads(), 4) << "of " << 2 * blocks;

  // The guard stops with it: no outcome, nothing removed.
  CancelToken guardCancel;
  // The first token is already cancelled and would stop the guard before its third read, so this
  // part needs its own token and its own counter.
  const CancellingReads guardReads(3, guardCancel);
  const DuplicateGroup group = groupOf(guardReads, paths, QStringLiteral("k"));
  const std::vector<RemovalOutcome> outcomes = RemovalGuard(guardReads, memberComparisonFor(ExactScanOptions()))
                                                   .run(copiesOf({group}), RemovalMethod::permanent, {}, &guardCancel);
  EXPECT_TRUE(outcomes.empty());
  EXPECT_LE(guardReads.reads(), 4);
  EXPECT_TRUE(localFileSystem().status(paths[1]).has_value());
}

TEST(ByteComparisonTest, BytesChangedThroughASharedMappingWithoutNewTimesAreSeen) {
  // A program writing through a shared mapping to a page it already dirtied
  // changes the bytes and no time: every stamp says "unchanged".
  TempTree tree;
  const std::string original = tree.write("keep/a.bin", std::string(4096, 'a'));
  const std::string copy = tree.write("copy/a.bin", std::string(4096, 'a'));
  // The descriptor and the mapping stay open through the guard's run, as they would with another
  // program still writing to the file.
  const int fd = ::open(copy.c_str(), O_RDWR);
  ASSERT_GE(fd, 0);
  void* mapped = ::mmap(nullptr, 4096, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  ASSERT_NE(mapped, MAP_FAILED);
  char* bytes = static_cast<char*>(mapped);
  bytes[0] = 'a';  // the page is dirty from here on
  ::usleep(20000);
  // The statuses must be taken after the page became dirty and before the next write. That way
  // they describe the old content, and the changed byte is the one thing that tells the files
  // apart.
  const DuplicateGroup group = groupOf(localFileSystem(), {q(original), q(copy)}, QStringLiteral("k"));
  bytes[100] = 'Z';  // the only copy of this content
  const std::vector<RemovalOutcome> outcomes =
      RemovalGuard(localFileSystem(), memberComparisonFor(ExactScanOptions()))
          .run(copiesOf({group}), RemovalMethod::permanent);
  ::munmap(mapped, 4096);
  ::close(fd);
  ASSERT_EQ(outcomes.size(), 1u);
  // The stamps still match, so this outcome shows that the guard read the bytes: 'Z' at offset 100
  // against 'a' in the original.
  EXPECT_EQ(outcomes[0].status, RemovalStatus::noVerifiedCopyLeft);
  EXPECT_TRUE(localFileSystem().status(q(copy)).has_value());
}

// A short recording made by the ffmpeg command line, or nothing when it is missing.
std::optional<QString> record(const TempTree& tree, const std::string& relative, const QString& source,
                              const QStringList& tags = {}) {
  const std::string path = tree.path(relative);
  // ffmpeg does not create missing folders. The relative path must contain a slash, because the
  // part before the last one becomes the folder.
  tree.mkdir(relative.substr(0, relative.rfind('/')));
  // With the lavfi format the source is a filter description such as a sine tone, so no input file
  // is needed.
  QStringList arguments{"-v", "error", "-y", "-f", "lavfi", "-i", source};
  // The tags go after the input and before the output path, since ffmpeg applies options to the
  // file that follows them.
  for (const QString& tag : tags) arguments << "-metadata" << tag;
  arguments << q(path);
  QProcess ffmpeg;
  ffmpeg.start(QStringLiteral("ffmpeg"), arguments);
  // Covers a program that could not be started, one still running after 60 seconds and one that
  // reported an error. The caller gets no path in these cases.
  if (!ffmpeg.waitForFinished(60000) || ffmpeg.exitCode() != 0) return std::nullopt;
  return q(path);
}

TEST(SimilarComparisonTest, ImagesAreDecodedAgainAndComparedByTheScansDistance) {
  TempTree tree;
  const QImage picture = smoothPicture(320, 240, 1);
  const QString png = q(tree.write("a/picture.png", encodeImage(picture, "png").toStdString()));
  // The same picture in a lossy format: the bytes differ from the PNG, so just a comparison of the
  // decoded pictures can find the two alike.
  const QString jpeg = q(tree.write("b/picture.jpg", encodeImage(picture, "jpg", 92).toStdString()));
  const QString other = q(tree.write("c/other.png", encodeImage(smoothPicture(320, 240, 7), "png").toStdString()));
  // The name ends in .png but the content cannot be decoded. That must come out as unreadable, not
  // as a different picture.
  const QString text = q(tree.write("d/picture.png", "not a picture at all"));
  ImageScanOptions options;
  const std::shared_ptr<const MemberComparison> images = memberComparisonFor(options);
  EXPECT_FALSE(images->identicalOnly());
  EXPECT_EQ(compareOn(localFileSystem(), *images, jpeg, png), Likeness::alike);
  EXPECT_EQ(compareOn(localFileSystem(), *images, other, png), Likeness::different);
  EXPECT_EQ(compareOn(localFileSystem(), *images, text, png), Likeness::unreadable);
  // Even two pictures at distance 0 lie above this limit, so the pair that was alike before is now
  // different. It shows that the comparison uses the limit of its options. The changed options
  // take effect through the new comparison built from them below.
  options.maxDistance = -1;  // nothing is near enough
  EXPECT_EQ(compareOn(localFileSystem(), *memberComparisonFor(options), jpeg, png), Likeness::different);
}

TEST(SimilarComparisonTest, SongsAreMatchedByTheirTagsReadAgain) {
  TempTree tree;
  // The recordings share the same four seconds of silence, so the sound cannot tell them apart and
  // the tags decide.
  const QString silence = QStringLiteral("anullsrc=r=8000:cl=mono:d=4");
  const std::optional<QString> song = record(tree, "a/song.mp3", silence, {"title=Harbour", "artist=Gulls"});
  if (!song) GTEST_SKIP() << "ffmpeg cannot make test songs here";
  // Another format with the same title and artist: the files differ in their bytes but still have
  // to match.
  const QString again = *record(tree, "b/song.flac", silence, {"title=Harbour", "artist=Gulls"});
  const QString otherTitle = *record(tree, "c/song.mp3", silence, {"title=Lighthouse", "artist=Gulls"});
  const std::shared_ptr<const MemberComparison> music = memberComparisonFor(AudioScanOptions());
  EXPECT_EQ(compareOn(localFileSystem(), *music, again, *song), Likeness::alike);
  EXPECT_EQ(compareOn(localFileSystem(), *music, otherTitle, *song), Likeness::different);
}

TEST(SimilarComparisonTest, SoundsAreFingerprintedAgain) {
  TempTree tree;
  const std::optional<QString> tone = record(tree, "a/tone.flac", QStringLiteral("sine=f=440:r=22050:d=8"));
  if (!tone) GTEST_SKIP() << "ffmpeg cannot make test recordings here";
  // The same 440 Hz tone as MP3 and FLAC must match despite the lossy encoding, while the 622 Hz
  // tone below must not, although it shares the format of the first.
  const QString again = *record(tree, "b/tone.mp3", QStringLiteral("sine=f=440:r=22050:d=8"));
  const QString other = *record(tree, "c/tone.flac", QStringLiteral("sine=f=622:r=22050:d=8"));
  const std::shared_ptr<const MemberComparison> sound = memberComparisonFor(SoundScanOptions());
  EXPECT_EQ(compareOn(localFileSystem(), *sound, again, *tone), Likeness::alike);
  EXPECT_EQ(compareOn(localFileSystem(), *sound, other, *tone), Likeness::different);
}

TEST(SimilarComparisonTest, AGroupNamedInAReportOfASimilarModeStillHasToBeOne) {
  // Two unrelated text files of one name, as an edited report may pair them:
  // no similar mode finds them alike, so the one whose content exists
  // nowhere else stays.
  const ScanOptions modes[] = {ImageScanOptions(), AudioScanOptions(), SoundScanOptions()};
  for (const ScanOptions& mode : modes) {
    // Created anew for each mode, so that a file lost in one mode cannot change the result of the
    // next.
    TempTree tree;
    const QString kept = q(tree.write("a/notes.mp3", "shopping list"));
    const QString unique = q(tree.write("b/notes.mp3", "the only draft of a letter"));
    // The statuses are current, so the guard cannot refuse because of a changed file. The refusal
    // has to come from the comparison of the two contents.
    const DuplicateGroup group = groupOf(localFileSystem(), {kept, unique}, QStringLiteral("a:someone|notes"));
    const std::vector<RemovalOutcome> outcomes = RemovalGuard(localFileSystem(), memberComparisonFor(mode))
                                                     .run(copiesOf({group}), RemovalMethod::permanent);
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].status, RemovalStatus::noVerifiedCopyLeft) << scanModeName(modeOf(mode)).toStdString();
    EXPECT_TRUE(localFileSystem().status(unique).has_value());
  }
}

}  // namespace
