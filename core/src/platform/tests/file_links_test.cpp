/*
 * Checks on real files that a duplicate can be replaced by a hard or symbolic link, or made to
 * share the original's extents, without losing data. Each operation gets the statuses seen earlier
 * for both files, and the tests change a file in between to see it refused as changed. Failures
 * are provoked with an immutable file, a second file system and differing bytes, after which the
 * copy must still be intact. Tests that need a mount, inode flags or a certain volume skip
 * themselves where these cannot be had.
 */
#include "core/src/platform/file_system.h"

#include "core/src/platform/native_path.h"
#include "testing/scoped_mount.h"
#include "testing/temp_tree.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>

namespace {

const FileSystem& fs() { return localFileSystem(); }
QString q(const std::string& native) { return pathFromNative(native); }

std::string contentOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// The path must exist: the optional is dereferenced unchecked.
FileStatus statusOf(const std::string& path) { return *fs().status(q(path)); }

// Bytes no file system can compress or find elsewhere.
std::string randomBytes(std::size_t size, unsigned seed) {
  // The fixed seed gives the same bytes on every run, and different seeds keep the tests' data
  // apart.
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  return bytes;
}

using Replace = FsResult<Done> (FileSystem::*)(const QString&, const FileStatus&, const QString&,
                                               const FileStatus&) const;

// One way of linking, as a test parameter: the method to call and the check that tells its result
// from the other kind's.
struct LinkKind {
  const char* name;
  Replace replace;
  // What the copy's path must be once replaced by a link to `original`.
  std::function<void(const std::string& copy, const std::string& original)> check;
};

// Two names with the same id are one file, which is what a hard link means.
const LinkKind kHard{"hard", &FileSystem::replaceWithHardLink, [](const std::string& copy, const std::string& original) {
                       EXPECT_EQ(statusOf(copy).id, statusOf(original).id);
                     }};
const LinkKind kSymbolic{"symbolic", &FileSystem::replaceWithSymbolicLink,
                         [](const std::string& copy, const std::string& original) {
                           EXPECT_EQ(statusOf(copy).type, FileType::link);
                           char text[4096] = {};
                           // readlink writes no terminating zero. The zeroed buffer and the byte
                           // held back supply it, so the text can be read as a C string.
                           ASSERT_GT(::readlink(copy.c_str(), text, sizeof text - 1), 0);
                           EXPECT_EQ(std::string(text), original);
                         }};

// Runs each test below once per link kind, with a fresh folder tree every time.
class LinkReplaceTest : public ::testing::TestWithParam<LinkKind> {
 protected:
  FsResult<Done> replace(const std::string& copy, const FileStatus& expected, const std::string& original,
                         const FileStatus& originalExpected) const {
    // Calls the FileSystem method that the parameter points to.
    return (fs().*GetParam().replace)(q(copy), expected, q(original), originalExpected);
  }
  TempTree tree;
};

TEST_P(LinkReplaceTest, TheCopyBecomesALinkToTheOriginalAndNoTemporaryNameIsLeft) {
  const std::string original = tree.write("a/original.bin", "same bytes");
  const std::string copy = tree.write("b/copy.bin", "same bytes");
  ASSERT_TRUE(replace(copy, statusOf(copy), original, statusOf(original)).ok());
  GetParam().check(copy, original);
  EXPECT_EQ(contentOf(copy), "same bytes");
  // Only the copy's own name is left in its folder.
  const FolderListing listing = fs().listFolder(q(tree.path("b")));
  // Fatal on a mismatch, because the next line reads the first entry.
  ASSERT_EQ(listing.entries.size(), 1u);
  EXPECT_EQ(listing.name(listing.entries[0]), QStringLiteral("copy.bin"));
}

TEST_P(LinkReplaceTest, AChangedCopyOrOriginalIsLeftAlone) {
  const std::string original = tree.write("original.bin", "same bytes");
  const std::string copy = tree.write("copy.bin", "same bytes");
  // Both statuses are taken before anything changes, like a listing that has since gone stale.
  const FileStatus copySeen = statusOf(copy);
  const FileStatus originalSeen = statusOf(original);

  // The original replaced by another file since it was seen.
  tree.write("other.bin", "other bytes");
  // The path stays, but now names another file, so the status seen earlier no longer fits it.
  ASSERT_EQ(::rename(tree.path("other.bin").c_str(), original.c_str()), 0);
  FsResult<Done> result = replace(copy, copySeen, original, originalSeen);
  EXPECT_TRUE(result.error.changed);
  EXPECT_EQ(statusOf(copy).id, copySeen.id);

  // The copy rewritten since it was seen.
  tree.write("copy.bin", "new bytes!");
  // The original's status is read afresh, so only the copy can cause the refusal. Its new text has
  // 10 bytes like the old one, so the size does not give the change away.
  result = replace(copy, copySeen, original, statusOf(original));
  EXPECT_TRUE(result.error.changed);
  EXPECT_EQ(contentOf(copy), "new bytes!");
  // The original and the copy; other.bin went away with the rename.
  EXPECT_EQ(fs().listFolder(q(tree.root())).entries.size(), 2u);  // no temporary name left
}

// Both names are hard links to one file from the start, so there is nothing to gain. The symbolic
// kind must also succeed and leave the regular file in place.
TEST_P(LinkReplaceTest, ACopyThatIsAlreadyTheOriginalsFileIsDone) {
  const std::string original = tree.write("original.bin", "same bytes");
  const std::string copy = tree.path("copy.bin");
  ASSERT_EQ(::link(original.c_str(), copy.c_str()), 0);
  EXPECT_TRUE(replace(copy, statusOf(copy), original, statusOf(original)).ok());
  EXPECT_EQ(statusOf(copy).type, FileType::regular);
}

// Makes a file immutable (root, on file systems with inode flags) for as long
// as it lives: the link beside it can be made, but no rename may replace it.
class ScopedImmutable {
 public:
  explicit ScopedImmutable(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
    // The old flags are read before the new ones are set, so the destructor can put them back. ok_
    // stays false if any step fails.
    ok_ = fd_ >= 0 && ::ioctl(fd_, FS_IOC_GETFLAGS, &flags_) == 0 && set(flags_ | FS_IMMUTABLE_FL);
  }
  ~ScopedImmutable() {
    // Flags are restored only if they were changed, and before the descriptor they go through is
    // closed. A file left immutable could not be removed with its test folder.
    if (ok_) set(flags_);
    if (fd_ >= 0) ::close(fd_);
  }
  // A copy would restore the flags and close the descriptor a second time.
  ScopedImmutable(const ScopedImmutable&) = delete;
  ScopedImmutable& operator=(const ScopedImmutable&) = delete;
  bool ok() const { return ok_; }

 private:
  bool set(int flags) { return ::ioctl(fd_, FS_IOC_SETFLAGS, &flags) == 0; }
  int fd_;
  int flags_ = 0;
  bool ok_ = false;
};

TEST_P(LinkReplaceTest, AFailedRenameLeavesTheCopyAndNoTemporaryName) {
  const std::string original = tree.write("a/original.bin", "same bytes");
  const std::string copy = tree.write("b/copy.bin", "same bytes");
  // Declared outside the block so that both outlive the pin and can be checked once the file is an
  // ordinary one again.
  FsResult<Done> result;
  FileStatus copySeen;
  {
    const ScopedImmutable pinned(copy);
    if (!pinned.ok()) GTEST_SKIP() << "cannot make a file immutable here (needs root and inode flags)";
    copySeen = statusOf(copy);  // the flag moved its change time
    result = replace(copy, copySeen, original, statusOf(original));
  }
  ASSERT_FALSE(result.ok());
  // A failed rename is an error with a reason, not a sign that the files differ from what was
  // seen.
  EXPECT_FALSE(result.error.changed);
  EXPECT_FALSE(result.error.reason.isEmpty());
  EXPECT_EQ(statusOf(copy).id, copySeen.id);
  EXPECT_EQ(statusOf(copy).type, FileType::regular);
  EXPECT_EQ(fs().listFolder(q(tree.path("b"))).entries.size(), 1u);
}

// The kind's name ends each test's name, as in "Kinds/LinkReplaceTest.…/hard".
INSTANTIATE_TEST_SUITE_P(Kinds, LinkReplaceTest, ::testing::Values(kHard, kSymbolic),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HardLinks, AreRefusedAcrossFileSystemsAndTheCopyStays) {
  TempTree tree;
  const std::string original = tree.write("original.bin", "same bytes");
  // Declared after the tree, so it is destroyed first and the folder is no longer a mount point
  // when the tree goes.
  const ScopedMount memory("none", tree.mkdir("memory"), "tmpfs", 0);
  if (!memory.ok()) GTEST_SKIP() << "cannot mount a tmpfs here: " << memory.why();
  const std::string copy = tree.write("memory/copy.bin", "same bytes");
  const FileStatus copySeen = statusOf(copy);
  // The original is on the tree's own volume and the copy on the tmpfs; a hard link cannot cross
  // between them.
  const FsResult<Done> result = fs().replaceWithHardLink(q(copy), copySeen, q(original), statusOf(original));
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(result.error.reason, crossFileSystemLinkReason());
  EXPECT_EQ(statusOf(copy).id, copySeen.id);
  EXPECT_EQ(contentOf(copy), "same bytes");
}

TEST(HardLinks, WorkPastPathMax) {
  TempTree tree;
  // 5000 is above Linux's PATH_MAX of 4096, and a system call given a longer path in one piece
  // fails with ENAMETOOLONG.
  const std::string deep = writeDeepFiles(tree.root(), 5000, {{"copy.bin", "same"}, {"original.bin", "same"}});
  const std::string copy = deep + "/copy.bin";
  const std::string original = deep + "/original.bin";
  ASSERT_TRUE(fs().replaceWithHardLink(q(copy), statusOf(copy), q(original), statusOf(original)).ok());
  EXPECT_EQ(statusOf(copy).id, statusOf(original).id);
}

// Free bytes on the volume holding `path`.
std::int64_t freeBytes(const std::string& path) {
  ::sync();
  // The sync before this writes out pending data, so blocks not yet allocated or released do not
  // blur the count. A failed query gives -1.
  struct statvfs vfs {};
  if (::statvfs(path.c_str(), &vfs) != 0) return -1;
  return static_cast<std::int64_t>(vfs.f_bfree) * static_cast<std::int64_t>(vfs.f_frsize);
}

// Copy-on-write file systems in a loop-mounted image: the kernel compares
// and shares.
class SharedExtentsTest : public ::testing::TestWithParam<const char*> {
 protected:
  // Makes a new image of the parameter's file system type for each test, and skips the test when
  // it cannot be mounted. XFS is asked explicitly for reflink support, which sharing depends on.
  void SetUp() override {
    const std::string type = GetParam();
    mount_ = std::make_unique<ScopedImageMount>(tree_.path("image"), tree_.mkdir("volume"), type,
                                                type == "xfs" ? "-m reflink=1" : "");
    if (!mount_->ok()) GTEST_SKIP() << "no " << type << " volume to test on: " << mount_->why();
  }
  std::string write(const std::string& name, const std::string& content) const {
    return tree_.write("volume/" + name, content);
  }

  // The tree must stay declared before the mount: members are destroyed in reverse order, so the
  // volume is unmounted before its folder is removed.
  TempTree tree_;
  std::unique_ptr<ScopedImageMount> mount_;
};

TEST_P(SharedExtentsTest, ACopySharesTheOriginalsExtentsInChunksAndFreesItsSpace) {
  // Larger than one dedupe call, with a tail that is not a whole block.
  const std::string bytes = randomBytes((20 << 20) + 1234, 1);
  const std::string original = write("original.bin", bytes);
  const std::string copy = write("copy.bin", bytes);
  const FileStatus copySeen = statusOf(copy);
  const std::int64_t before = freeBytes(copy);

  const FsResult<Done> result = fs().shareExtents(q(copy), copySeen, q(original), statusOf(original));
  ASSERT_TRUE(result.ok()) << result.error.reason.toStdString();
  // The 20 MiB of whole blocks must come back; the short tail is not counted on.
  EXPECT_GE(freeBytes(copy) - before, 20 << 20);
  EXPECT_EQ(statusOf(copy).id, copySeen.id);  // still its own file
  EXPECT_EQ(contentOf(copy), bytes);
  EXPECT_EQ(contentOf(original), bytes);
  // Already shared: nothing to do, still done.
  EXPECT_TRUE(fs().shareExtents(q(copy), statusOf(copy), q(original), statusOf(original)).ok());
}

TEST_P(SharedExtentsTest, TheKernelRefusesACopyWhoseBytesDifferAndLeavesIt) {
  const std::string bytes = randomBytes((17 << 20) + 10, 2);
  std::string changed = bytes;
  // The file has 17,825,802 bytes, so the flipped bit is in byte 17,825,797, inside the 10-byte
  // tail after the 17 MiB.
  changed[changed.size() - 5] ^= 1;  // in the second chunk: the first is shared before the refusal
  const std::string original = write("original.bin", bytes);
  const std::string copy = write("copy.bin", changed);
  // Its status as listed now: only the bytes differ, which the kernel sees.
  const FsResult<Done> result = fs().shareExtents(q(copy), statusOf(copy), q(original), statusOf(original));
  ASSERT_FALSE(result.ok());
  // Differing bytes are reported as a change, although both statuses were up to date.
  EXPECT_TRUE(result.error.changed);
  // Sharing the first chunk must not have altered what either file reads as.
  EXPECT_EQ(contentOf(copy), changed);
  EXPECT_EQ(contentOf(original), bytes);
}

TEST_P(SharedExtentsTest, ACopyChangedSinceItWasListedIsNotTouched) {
  const std::string original = write("original.bin", "same bytes");
  const std::string copy = write("copy.bin", "same bytes");
  const FileStatus copySeen = statusOf(copy);
  // Same length as before, so the size alone does not reveal the rewrite.
  write("copy.bin", "some bytes");
  const FsResult<Done> result = fs().shareExtents(q(copy), copySeen, q(original), statusOf(original));
  EXPECT_TRUE(result.error.changed);
  EXPECT_EQ(contentOf(copy), "some bytes");
}

INSTANTIATE_TEST_SUITE_P(CopyOnWrite, SharedExtentsTest, ::testing::Values("xfs", "btrfs"),
                         [](const auto& info) { return std::string(info.param); });

TEST(SharedExtents, AFileSystemWithoutThemGivesTheReasonAndLeavesTheCopy) {
  TempTree tree;
  const ScopedMount memory("none", tree.mkdir("memory"), "tmpfs", 0);
  // The test folder's own volume (ext4 here), and a tmpfs when one can be mounted.
  std::vector<std::string> folders{tree.mkdir("disk")};
  // Without the mount the test still runs, on the disk folder only.
  if (memory.ok()) folders.push_back(tree.path("memory"));
  for (const std::string& folder : folders) {
    SCOPED_TRACE(folder);
    const std::string original = folder + "/original.bin";
    const std::string copy = folder + "/copy.bin";
    // The unnamed stream closes at the end of the statement, so the bytes are written before the
    // status is read.
    std::ofstream(original) << "same bytes";
    std::ofstream(copy) << "same bytes";
    const FileStatus copySeen = statusOf(copy);
    const FsResult<Done> result = fs().shareExtents(q(copy), copySeen, q(original), statusOf(original));
    if (result.ok()) GTEST_SKIP() << "this volume shares extents";
    EXPECT_EQ(result.error.reason, noSharedExtentsReason());
    // Lack of support must not look like a changed file, which would call for a new listing
    // instead.
    EXPECT_FALSE(result.error.changed);
    // The refused attempt must leave the copy's stamp as it was, not just its bytes.
    EXPECT_TRUE(statusOf(copy).sameContentStamp(copySeen));
    EXPECT_EQ(contentOf(copy), "same bytes");
  }
}

}  // namespace
