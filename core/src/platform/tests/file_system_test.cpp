/*
 * Runs the local file system object against real files, links, FIFOs and mounts made in temporary
 * trees, then looks at the disk to see what happened. Many tests share one pattern: take a file's
 * status as it was listed, change what lies at the path, and hand the old status to an operation,
 * which must refuse with `changed` set and leave the newcomer alone. The trash tests point HOME
 * and XDG_DATA_HOME into the tree, so the home trash is one they can fill and inspect. Tests that
 * need a mount skip where mounting is not permitted, so checks that need none come before it.
 */
#include "core/src/platform/file_system.h"

#include "core/src/platform/native_path.h"
#include "testing/scoped_env.h"
#include "testing/scoped_mount.h"
#include "testing/temp_tree.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <optional>
#include <sstream>
#include <string>

namespace {

const FileSystem& fs() { return localFileSystem(); }
// Goes through pathFromNative because a plain UTF-8 conversion would replace bytes that are not
// UTF-8, and several tests depend on such names reaching the disk unchanged.
QString q(const std::string& native) { return pathFromNative(native); }

TEST(FileSystem, OpenForReadingTakesOnlyTheRegularFileThatWasListed) {
  TempTree tree;
  const std::string file = tree.write("a.txt", "hello");
  const std::string other = tree.write("b.txt", "other");
  ASSERT_EQ(::mkfifo(tree.path("pipe").c_str(), 0600), 0);
  ASSERT_EQ(::symlink(file.c_str(), tree.path("link").c_str()), 0);

  const FsResult<OpenFile> opened = fs().openForReading(q(file));
  ASSERT_TRUE(opened.ok());
  EXPECT_EQ(readAll(*opened.value, 100), QByteArray("hello"));
  // The same open file was just read to its end, so this also shows that the limit applies to the
  // whole file: counting from the current offset, nothing would be left and an empty result would
  // come back.
  EXPECT_EQ(readAll(*opened.value, 3), std::nullopt);  // over the limit

  // A FIFO is refused at once (a blocking open would wait for a writer).
  EXPECT_FALSE(fs().openForReading(q(tree.path("pipe"))).ok());
  // The link leads to a.txt, which opens under its own name above, so it is the link itself that
  // is refused.
  EXPECT_FALSE(fs().openForReading(q(tree.path("link"))).ok());
  EXPECT_FALSE(fs().openForReading(q(tree.path("missing"))).ok());
  EXPECT_EQ(readWholeFile(localFileSystem(), q(file), 5), QByteArray("hello"));
  // The limit is inclusive: the five bytes of "hello" pass with a limit of 5 and give nothing with
  // 4, rather than a shortened text.
  EXPECT_EQ(readWholeFile(localFileSystem(), q(file), 4), std::nullopt);
  EXPECT_EQ(readWholeFile(localFileSystem(), q(tree.path("pipe")), 100), std::nullopt);

  // Another file moved over the listed one is refused as changed.
  const FileStatus listed = *fs().status(q(file));
  // Both files hold five bytes, so comparing sizes could not reveal the swap.
  ASSERT_EQ(::rename(other.c_str(), file.c_str()), 0);
  const FsResult<OpenFile> swapped = fs().openForReading(q(file), listed);
  EXPECT_FALSE(swapped.ok());
  EXPECT_TRUE(swapped.error.changed);
}

TEST(FileSystem, RemoveFileActsOnlyOnTheExpectedFile) {
  TempTree tree;
  const std::string file = tree.write("a.txt", "one");
  const FileStatus listed = *fs().status(q(file));
  tree.write("b.txt", "two");
  // The rename puts a different file of the same size under the listed name, as another program
  // might between listing and removal.
  ASSERT_EQ(::rename(tree.path("b.txt").c_str(), file.c_str()), 0);

  const FsResult<Done> refused = fs().removeFile(q(file), listed);
  EXPECT_FALSE(refused.ok());
  EXPECT_TRUE(refused.error.changed);
  EXPECT_EQ(readText(file), "two");

  // With a status taken from the file now at the path the same call succeeds, so the refusal above
  // came from the stale status alone.
  EXPECT_TRUE(fs().removeFile(q(file), *fs().status(q(file))).ok());
  EXPECT_FALSE(pathExists(file));
  const FsResult<Done> gone = fs().removeFile(q(file), listed);
  EXPECT_FALSE(gone.ok());
  // A file that is already gone is reported as a failure with a text to show, not as a removal
  // that succeeded.
  EXPECT_FALSE(gone.error.reason.isEmpty());
}

TEST(FileSystem, FilesPastPathMaxAreListedReadAndRemoved) {
  TempTree tree;
  const std::string folder = writeDeepFiles(tree.root(), 5000, {{"deep.bin", "deep content"}});
  // Linux refuses a path of PATH_MAX bytes or more in a single call. Without this check the test
  // could pass on a path short enough to need no special handling.
  ASSERT_GT(folder.size(), static_cast<std::size_t>(PATH_MAX));
  const QString path = q(folder + "/deep.bin");

  const FolderListing listing = fs().listFolder(q(folder));
  ASSERT_TRUE(listing.ok);
  ASSERT_EQ(listing.entries.size(), 1u);
  EXPECT_EQ(listing.name(listing.entries[0]), "deep.bin");
  const std::optional<FileStatus> status = fs().status(path);
  ASSERT_TRUE(status);
  // "deep content" is 12 bytes long.
  EXPECT_EQ(status->size, 12);
  const FsResult<OpenFile> opened = fs().openForReading(path, status);
  ASSERT_TRUE(opened.ok());
  EXPECT_EQ(readAll(*opened.value, 100), QByteArray("deep content"));
  EXPECT_TRUE(fs().removeFile(path, *status).ok());
  EXPECT_FALSE(fs().status(path));
}

TEST(FileSystem, ListingTellsKernelFileSystemsAndMountTops) {
  const FolderListing proc = fs().listFolder("/proc");
  // /proc may not be mounted or readable where the tests run, so its flag is checked only if the
  // listing succeeded.
  if (proc.ok) EXPECT_TRUE(proc.isPseudoFileSystem);
  const FolderListing root = fs().listFolder("/");
  ASSERT_TRUE(root.ok);
  EXPECT_TRUE(root.isMountTop);
  EXPECT_FALSE(root.isPseudoFileSystem);

  TempTree tree;
  tree.write("sub/file", "x");
  // The counterpart to the two listings above: a folder inside an ordinary volume must set neither
  // flag.
  const FolderListing plain = fs().listFolder(q(tree.path("sub")));
  ASSERT_TRUE(plain.ok);
  EXPECT_FALSE(plain.isMountTop);
  EXPECT_FALSE(plain.isPseudoFileSystem);
  ASSERT_EQ(plain.entries.size(), 1u);
  EXPECT_EQ(plain.entries[0].status.type, FileType::regular);
}

TEST(FileSystem, ListingNamesEveryEntryByItsBytesAndKind) {
  TempTree tree;
  // 0xE9 would open a three-byte UTF-8 sequence but a hyphen follows, and 0xFF does not occur in
  // UTF-8 at all, so the name survives only if its bytes are carried along undecoded.
  const std::string odd = std::string("caf\xe9-") + "\xff.bin";  // not UTF-8
  tree.write("sub/" + odd, "abc");
  tree.write("sub/plain.txt", "12345");
  // A hard link, not a copy: both names lead to one file, which is why the table below expects a
  // link count of 2 for each of them.
  ASSERT_EQ(::link(tree.path("sub/plain.txt").c_str(), tree.path("sub/second.txt").c_str()), 0);
  tree.mkdir("sub/inner");
  ASSERT_EQ(::symlink("plain.txt", tree.path("sub/link").c_str()), 0);
  ASSERT_EQ(::mkfifo(tree.path("sub/pipe").c_str(), 0600), 0);

  const FolderListing listing = fs().listFolder(q(tree.path("sub")));
  ASSERT_TRUE(listing.ok);
  std::map<std::string, FolderEntry> byName;
  for (const FolderEntry& entry : listing.entries) byName[std::string(listing.nativeName(entry))] = entry;
  // Six names were made in the folder; entries for "." or ".." would raise the count to eight.
  ASSERT_EQ(byName.size(), 6u);
  struct Case {
    std::string name;
    FileType type;
    std::int64_t size;
    std::uint32_t links;
  };
  // For a folder, link or FIFO the -1 and 0 are fillers: the loop moves on to the next case before
  // comparing size and link count, so the test promises nothing about those fields for such kinds.
  for (const Case& c : {Case{odd, FileType::regular, 3, 1}, Case{"plain.txt", FileType::regular, 5, 2},
                        Case{"second.txt", FileType::regular, 5, 2}, Case{"inner", FileType::folder, -1, 0},
                        Case{"link", FileType::link, -1, 0}, Case{"pipe", FileType::other, -1, 0}}) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(byName.count(c.name), 1u);
    const FolderEntry& entry = byName[c.name];
    EXPECT_EQ(entry.status.type, c.type);
    EXPECT_EQ(listing.name(entry), q(c.name));
    struct stat st {};
    ASSERT_EQ(::lstat(tree.path("sub/" + c.name).c_str(), &st), 0);
    // The identity matches what a status call says, for every kind.
    EXPECT_EQ(entry.status.id, fs().status(q(tree.path("sub/" + c.name)))->id);
    if (c.type != FileType::regular) continue;
    EXPECT_EQ(entry.status.size, c.size);
    EXPECT_EQ(entry.links, c.links);
    // The status that comes with a listing has to count as equal to one asked for separately,
    // otherwise an untouched file would be refused as changed.
    EXPECT_TRUE(entry.status.sameContentStamp(*fs().status(q(tree.path("sub/" + c.name)))));
  }
}

TEST(FileSystem, ListingReadsFoldersLargerThanOneRead) {
  TempTree tree;
  // Long names: the entries take many times what one read of the folder holds.
  const std::string stem(200, 'n');
  // Each name is at least 201 bytes long, so 1500 of them come to more than 300,000 bytes of names
  // alone.
  constexpr int kFiles = 1500;
  for (int i = 0; i < kFiles; ++i) tree.write("big/" + stem + std::to_string(i), "x");
  const FolderListing listing = fs().listFolder(q(tree.path("big")));
  ASSERT_TRUE(listing.ok);
  ASSERT_EQ(listing.entries.size(), static_cast<std::size_t>(kFiles));
  // A set drops repeats, so together with the entry count above its size shows that no file was
  // lost or listed twice where one read ends and the next begins.
  std::set<std::string> names;
  for (const FolderEntry& entry : listing.entries) {
    names.insert(std::string(listing.nativeName(entry)));
    EXPECT_EQ(entry.status.size, 1);
  }
  EXPECT_EQ(names.size(), static_cast<std::size_t>(kFiles));
  EXPECT_EQ(names.count(stem + "1499"), 1u);
}

TEST(FileSystem, RealFolderPathResolvesLinksAndDots) {
  TempTree tree;
  tree.mkdir("real/inner");
  ASSERT_EQ(::symlink(tree.path("real").c_str(), tree.path("alias").c_str()), 0);
  // The expected path is resolved too, since the temporary tree may itself lie below a link.
  // realpath allocates the result when given a null buffer; q() takes its own copy, so it can be
  // freed right after.
  char* canonical = ::realpath(tree.path("real").c_str(), nullptr);
  const QString expected = q(canonical);
  std::free(canonical);
  for (const std::string& variant : {tree.path("alias"), tree.path("real/."), tree.path("real/inner/..")}) {
    EXPECT_EQ(fs().realFolderPath(q(variant)), expected) << variant;
  }
  // A regular file exists at this path but is not a folder, so there is no folder path to give.
  EXPECT_EQ(fs().realFolderPath(q(tree.write("file", "x"))), std::nullopt);
}

TEST(FileSystem, EveryStatusCarriesTheChangeTime) {
  TempTree tree;
  const std::string file = tree.write("a.txt", "x");
  struct stat st {};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  // Seconds are widened to 64 bits before the multiplication. For example, 2 s and 5 ns become
  // 2000000005.
  const std::int64_t changed = static_cast<std::int64_t>(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
  EXPECT_EQ(fs().status(q(file))->changedNs, changed);
  // Status, open file and listing must report the same change time, because a status from one
  // source is compared with a status from another when a file is checked against its listing.
  EXPECT_EQ(fs().openForReading(q(file)).value->status().changedNs, changed);
  const FolderListing listing = fs().listFolder(q(tree.path("")));
  ASSERT_EQ(listing.entries.size(), 1u);
  EXPECT_EQ(listing.entries[0].status.changedNs, changed);

  // Rewritten in place with the modification time set back: only the change
  // time tells, and the file no longer passes as the one listed.
  const FileStatus listed = *fs().status(q(file));
  // Truncating keeps the same file at the path, and the new content is one byte like the old, so
  // neither identity nor size gives the rewrite away.
  std::ofstream(file, std::ios::trunc) << "y";
  // UTIME_OMIT leaves the access time alone while the second entry puts the old modification time
  // back. The call cannot set the change time; the kernel moves that forward itself.
  const timespec times[2] = {{0, UTIME_OMIT}, st.st_mtim};
  ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
  const FileStatus now = *fs().status(q(file));
  EXPECT_EQ(now.modifiedNs, listed.modifiedNs);
  EXPECT_NE(now.changedNs, listed.changedNs);
  EXPECT_FALSE(fs().openForReading(q(file), listed).ok());
  EXPECT_FALSE(fs().removeFile(q(file), listed).ok());
}

TEST(FileSystem, ALockWaitsForItsHolderAndFollowsTheFile) {
  TempTree tree;
  const std::string file = tree.write("a.txt", "x");
  const FileStatus listed = *fs().status(q(file));
  FsResult<std::unique_ptr<FileLock>> held = fs().lockFile(q(file), listed);
  ASSERT_TRUE(held.ok()) << held.error.reason.toStdString();

  // Another open file description (as another process has) waits until it
  // gives up.
  int asked = 0;
  // The callback answers whether to give up: it returns false three times and true on the fourth
  // call, when `asked` is 4. An attempt that failed at once would leave the count too low for the
  // check below.
  const FsResult<std::unique_ptr<FileLock>> waiting = fs().lockFile(q(file), listed, [&] { return ++asked > 3; });
  EXPECT_FALSE(waiting.ok());
  EXPECT_GT(asked, 3);
  // Destroying the lock object is what releases the lock.
  held.value.reset();
  // This callback gives up the first time it is asked, so success means the lock was free without
  // any waiting. The returned lock is a temporary and is released again at the end of the
  // statement.
  EXPECT_TRUE(fs().lockFile(q(file), listed, [] { return true; }).ok());

  // A file that is not the expected one is not locked.
  tree.write("b.txt", "x");
  ASSERT_EQ(::rename(tree.path("b.txt").c_str(), file.c_str()), 0);
  const FsResult<std::unique_ptr<FileLock>> other = fs().lockFile(q(file), listed);
  EXPECT_FALSE(other.ok());
  EXPECT_TRUE(other.error.changed);
}

TEST(FileSystem, MemoryFileSystemsAreVolatileStorage) {
  TempTree tree;
  EXPECT_EQ(fs().storageOf(q(tree.write("disk.txt", "x"))), Storage::persistent);
  // A path with nothing at it counts as persistent instead of raising an error, so callers cannot
  // use the answer to learn whether a file exists.
  EXPECT_EQ(fs().storageOf(q(tree.path("missing"))), Storage::persistent);
  // Declared after the tree, so it is destroyed before the tree whose folder it mounts over. The
  // same order holds for the other mounts.
  const ScopedMount memory("none", tree.mkdir("memory"), "tmpfs", 0);
  if (!memory.ok()) GTEST_SKIP() << "cannot mount a tmpfs here: " << memory.why();
  EXPECT_EQ(fs().storageOf(q(tree.write("memory/a.txt", "x"))), Storage::volatileMemory);
}

// A folder made again for files put back is an ordinary folder of the user,
// not one private to its owner; nothing already there is taken over.
TEST(FileSystem, AFolderMadeAgainGetsTheUsersUsualPermissions) {
  TempTree tree;
  // Fixes the mask so that the expected mode does not depend on who runs the tests: 0777 without
  // 022 is 0755. The mask belongs to the whole process, so the old one is put back at the end.
  const mode_t mask = ::umask(022);
  const std::string folder = tree.path("Photos");
  EXPECT_TRUE(fs().makeFolder(q(folder)).ok());
  struct stat st {};
  ASSERT_EQ(::stat(folder.c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  EXPECT_EQ(st.st_mode & 0777, 0755u);
  // An existing folder is a failure, not a silent success, so the caller can tell a folder it made
  // from one that was there. A file in the way fails as well, and missing parents are not created.
  EXPECT_FALSE(fs().makeFolder(q(folder)).ok());
  EXPECT_FALSE(fs().makeFolder(q(tree.write("file", "x"))).ok());
  EXPECT_FALSE(fs().makeFolder(q(tree.path("missing/Photos"))).ok());
  ::umask(mask);
}

// A saved document replaces what was at its path only whole: the old file
// keeps its permissions when replaced, and survives a save that fails.
TEST(FileSystem, SavingADocumentReplacesTheOldFileOnlyWhenTheNewOneIsWritten) {
  TempTree tree;
  // With this mask a new document is expected at 0666 without 022, which is 0644.
  const mode_t mask = ::umask(022);
  const std::string fresh = tree.path("new.json");
  ASSERT_TRUE(fs().saveDocument(q(fresh), "{}").ok());
  EXPECT_EQ(readText(fresh), "{}");
  struct stat st {};
  ASSERT_EQ(::stat(fresh.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0644u);

  const std::string old = tree.write("old.json", "old");
  // 0600 differs from the 0644 a fresh file gets here, so finding it after the save shows that the
  // mode was taken over from the old file.
  ASSERT_EQ(::chmod(old.c_str(), 0600), 0);
  ASSERT_TRUE(fs().saveDocument(q(old), "replaced").ok());
  EXPECT_EQ(readText(old), "replaced");
  ASSERT_EQ(::stat(old.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  // A link at the path is replaced, never written through.
  const std::string target = tree.write("target.txt", "target");
  ASSERT_EQ(::symlink(target.c_str(), tree.path("link.json").c_str()), 0);
  ASSERT_TRUE(fs().saveDocument(q(tree.path("link.json")), "saved").ok());
  EXPECT_EQ(readText(target), "target");
  EXPECT_EQ(readText(tree.path("link.json")), "saved");

  // A folder at the path or a missing parent: refused, nothing left behind.
  const std::string folder = tree.mkdir("folder.json");
  EXPECT_FALSE(fs().saveDocument(q(folder), "x").ok());
  EXPECT_FALSE(fs().saveDocument(q(tree.path("missing/a.json")), "x").ok());
  ::umask(mask);
  // new, old, target, link and folder: nothing half-saved beside them
  EXPECT_EQ(fs().listFolder(q(tree.root())).entries.size(), 5u);

  // A volume too full for the new content keeps the old one.
  const std::string small = tree.mkdir("small");
  // The volume holds 64 KiB and the save below writes 1 MiB, sixteen times as much, so it runs out
  // of space part way through.
  const ScopedMount memory("none", small, "tmpfs", 0, "size=64k");
  if (!memory.ok()) GTEST_SKIP() << "cannot mount a tmpfs here: " << memory.why();
  const std::string kept = tree.write("small/review.json", "kept");
  const FsResult<Done> full = fs().saveDocument(q(kept), std::string(1 << 20, 'x'));
  EXPECT_FALSE(full.ok());
  // The reason has to be the system's own text for a full volume, not a general message about a
  // failed save.
  EXPECT_EQ(full.error.reason, QString::fromLocal8Bit(std::strerror(ENOSPC)));
  EXPECT_EQ(readText(kept), "kept");
  // Only the kept document remains: whatever part of the new content was written has been cleared
  // away, which matters most on a volume that is full.
  EXPECT_EQ(fs().listFolder(q(small)).entries.size(), 1u);
}

TEST(FileSystem, TrashInfoPathIsRelativeToTheMountTop) {
  // The top must match whole path components. "/mnt/database/a.txt" begins with the letters of
  // "/mnt/data" but is not below it and stays absolute, while a trailing slash on the top makes no
  // difference: both spellings give "x/a.txt".
  const struct {
    const char* file;
    const char* top;
    const char* expected;
  } cases[] = {
      {"/tmp/x/a.txt", "/", "tmp/x/a.txt"},  // the root file system
      {"/mnt/data/x/a.txt", "/mnt/data", "x/a.txt"},
      {"/mnt/data/x/a.txt", "/mnt/data/", "x/a.txt"},
      {"/home/u/a.txt", "", "/home/u/a.txt"},         // home trash: absolute
      {"/mnt/database/a.txt", "/mnt/data", "/mnt/database/a.txt"},  // not under the top
  };
  for (const auto& c : cases) EXPECT_EQ(trashInfoPath(c.file, c.top), c.expected) << c.file << " in " << c.top;
}

// Trash failures come back at once with the system's reason, and the file
// stays where it was: the trash never loops and never copies.
class TrashTest : public ::testing::Test {
 protected:
  // Creates home but only names home/data, so the trash has to make its own folders the first
  // time. Both variables are set because XDG_DATA_HOME, where present, takes precedence over the
  // default below HOME.
  TrashTest() : home_("HOME", tree_.mkdir("home")), data_("XDG_DATA_HOME", tree_.path("home/data")) {}

  std::string trash(const std::string& rest) const { return tree_.path("home/data/Trash/" + rest); }

  // Takes the status right before the move, so the file counts as unchanged. Tests about stale
  // statuses call moveToTrash themselves with an older one.
  FsResult<TrashedFile> trashFile(const std::string& path) const { return fs().moveToTrash(q(path), *fs().status(q(path))); }

  // Must stay ahead of the two variables: members are initialised in order of declaration, and
  // both values are built from paths in the tree.
  TempTree tree_;
  ScopedEnv home_;
  ScopedEnv data_;
};

TEST_F(TrashTest, FailuresOtherThanANameTakenEndAtOnceWithAReason) {
  const struct {
    const char* name;
    // Receives the tree of the running case, not the fixture's, and prepares the broken trash
    // before it writes the file.
    std::function<std::string(const TempTree&)> setUp;  // gives the file to trash
    bool needsPermissions;
  } cases[] = {
      {"info/ is a file", [](const TempTree& t) {
         // A regular file sits where the trash needs its info folder, so no info file can be
         // created however many names are tried.
         t.write("home/data/Trash/info", "not a folder");
         return t.write("in/a.txt", "x");
       }, false},
      {"read-only info/", [](const TempTree& t) {
         ::chmod(t.mkdir("home/data/Trash/info").c_str(), 0500);
         t.mkdir("home/data/Trash/files");
         return t.write("in/b.txt", "x");
       }, true},
  };
  for (const auto& c : cases) {
    if (c.needsPermissions && ::geteuid() == 0) continue;  // permissions do not bind root
    // A tree and environment of its own for each case, in place of the fixture's, so that the
    // damaged trash of one case cannot affect the next.
    TempTree tree;
    ScopedEnv home("HOME", tree.mkdir("home"));
    ScopedEnv data("XDG_DATA_HOME", tree.path("home/data"));
    const std::string file = c.setUp(tree);
    const FsResult<TrashedFile> result = fs().moveToTrash(q(file), *fs().status(q(file)));
    EXPECT_FALSE(result.ok()) << c.name;
    EXPECT_FALSE(result.error.reason.isEmpty()) << c.name;
    EXPECT_EQ(readText(file), "x") << c.name;
    ::chmod(tree.path("home/data/Trash/info").c_str(), 0700);
  }
}

TEST_F(TrashTest, ATakenNameGetsTheNextOneAndTheInfoRecordsTheOrigin) {
  const std::string first = tree_.write("one/same.txt", "1");
  const std::string second = tree_.write("two/same.txt", "2");
  // A leftover in files/ with no matching info file. Looking for a free name in info/ alone would
  // choose same.txt.2 and run into it.
  tree_.write("home/data/Trash/files/same.txt.2", "left without an info file");

  ASSERT_TRUE(trashFile(first).ok());
  ASSERT_TRUE(trashFile(second).ok());
  EXPECT_EQ(readText(trash("files/same.txt")), "1");
  EXPECT_EQ(readText(trash("files/same.txt.2")), "left without an info file");
  // The first file holds same.txt and the leftover holds same.txt.2, so the second file ends up
  // with 3.
  EXPECT_EQ(readText(trash("files/same.txt.3")), "2");
  const std::string info = readText(trash("info/same.txt.3.trashinfo"));
  // Searching backwards from position 0 can match only at the start, so this compares the
  // beginning of the text and leaves the date itself open.
  EXPECT_EQ(info.rfind("[Trash Info]\nPath=" + tree_.path("two/same.txt") + "\nDeletionDate=", 0), 0u) << info;
  // An info file left for the skipped number would give the leftover an origin that is not its
  // own.
  EXPECT_FALSE(pathExists(trash("info/same.txt.2.trashinfo")));
}

// A name too long for its info file (the name plus ".trashinfo") is cut
// short in the trash, keeping its extension and whole characters and never
// taking a name in use; the info file keeps the whole path, so the file comes
// back under its own name.
TEST_F(TrashTest, ANameTooLongForItsInfoFileIsShortenedInTheTrashAndRestoredWhole) {
  std::string accented;
  // 125 characters of two bytes make 250 bytes; with ".txt" the name has 254, still within the 255
  // bytes a name may have.
  for (int i = 0; i < 125; ++i) accented += "\xc3\xa9";
  // ".trashinfo" adds 10 bytes, so the longest name that fits is 245. The first case, 242 letters
  // and ".jpg", is 246 bytes: one too many.
  const struct {
    const char* label;
    std::string name;
    std::string extension;
  } cases[] = {
      {"246 bytes", std::string(242, 'n') + ".jpg", ".jpg"},
      {"255 bytes, no extension", std::string(255, 'm'), ""},
      {"two-byte characters", accented + ".txt", ".txt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    std::vector<std::string> names;
    std::vector<std::pair<FileStatus, TrashedFile>> inTrash;
    // Both files have the same name and so would be shortened alike. Each holds the name of its
    // folder, which tells them apart in the trash and after restoring.
    for (const std::string folder : {"one", "two"}) {  // the same name twice
      const std::string file = tree_.write(folder + "/" + c.name, folder);
      const FileStatus listed = *fs().status(q(file));
      const FsResult<TrashedFile> trashed = fs().moveToTrash(q(file), listed);
      ASSERT_TRUE(trashed.ok()) << trashed.error.reason.toStdString();
      const std::string name = toNativePath(trashed.value->path).substr(trash("files/").size());
      EXPECT_LE(name.size() + std::strlen(".trashinfo"), 255u);
      EXPECT_TRUE(name.ends_with(c.extension)) << name;
      // Decoding replaces half a character with U+FFFD, so a name cut inside one would not come
      // back as the same bytes.
      EXPECT_EQ(QString::fromUtf8(name).toUtf8().toStdString(), name) << "a character was cut";
      EXPECT_EQ(readText(toNativePath(trashed.value->path)), folder);
      names.push_back(name);
      inTrash.emplace_back(listed, *trashed.value);
    }
    EXPECT_NE(names[0], names[1]);
    // Restoring starts only after both files are in the trash, since the names could not clash if
    // the first had already left. The target is the full original name, not the shortened one.
    for (const std::string folder : {"one", "two"}) {
      const std::string file = tree_.path(folder + "/" + c.name);
      const auto& [listed, trashed] = inTrash[folder == "one" ? 0 : 1];
      const FsResult<Done> back = fs().restoreFromTrash(trashed, q(file), listed);
      ASSERT_TRUE(back.ok()) << back.error.reason.toStdString();
      EXPECT_EQ(readText(file), folder);
    }
  }
}

TEST_F(TrashTest, ANameThatIsNotUtf8IsPercentEncodedInTheInfo) {
  const std::string file = tree_.write("in/bad\xff name.txt", "x");
  const FsResult<TrashedFile> trashed = trashFile(file);
  ASSERT_TRUE(trashed.ok()) << trashed.error.reason.toStdString();
  // The name in files/ keeps its raw bytes; only the Path line is encoded, with 0xFF as %FF and
  // the space as %20.
  EXPECT_EQ(readText(trash("files/bad\xff name.txt")), "x");
  const std::string info = readText(trash("info/bad\xff name.txt.trashinfo"));
  EXPECT_NE(info.find("\nPath=" + tree_.path("in/bad%FF%20name.txt") + "\n"), std::string::npos) << info;
}

// Past PATH_MAX, on the home volume and on another one: the volume's trash is
// still found by walking up the long path.
TEST_F(TrashTest, AFileAtAFiveThousandBytePathIsTrashed) {
  const std::string home = writeDeepFiles(tree_.mkdir("long"), 5000, {{"deep.txt", "deep"}});
  ASSERT_TRUE(trashFile(home + "/deep.txt").ok());
  EXPECT_EQ(readText(trash("files/deep.txt")), "deep");

  // A tmpfs is a separate volume, and a rename cannot cross into the home trash, so the file has
  // to go to a trash folder at the top of this mount, named after the user id.
  const std::string top = tree_.mkdir("other");
  const ScopedMount memory("none", top, "tmpfs", 0);
  if (!memory.ok()) GTEST_SKIP() << "cannot mount a tmpfs here: " << memory.why();
  const std::string other = writeDeepFiles(top, 5000, {{"deep.txt", "other"}});
  ASSERT_TRUE(trashFile(other + "/deep.txt").ok());
  EXPECT_EQ(readText(top + "/.Trash-" + std::to_string(::getuid()) + "/files/deep.txt"), "other");
}

TEST_F(TrashTest, AFileThatChangedSinceItWasListedIsNotTrashed) {
  const std::string file = tree_.write("a.txt", "old");
  const FileStatus listed = *fs().status(q(file));
  tree_.write("b.txt", "new");
  ASSERT_EQ(::rename(tree_.path("b.txt").c_str(), file.c_str()), 0);
  const FsResult<TrashedFile> result = fs().moveToTrash(q(file), listed);
  EXPECT_FALSE(result.ok());
  EXPECT_TRUE(result.error.changed);
  EXPECT_EQ(readText(file), "new");
}

// Restoring puts the very file back (bytes, modification time) where its info
// file says it came from, and never over anything that took its place.
TEST_F(TrashTest, RestoringPutsTheFileBackUnlessItsPathIsTakenOrTheInfoDisagrees) {
  const std::string file = tree_.write("in/a\xff.txt", "content");
  // Gives the file a time of its own before the status is taken, so that the final comparison
  // would notice a copy carrying a fresh time.
  tree_.touch("in/a\xff.txt", 1000);
  const FileStatus listed = *fs().status(q(file));
  const FsResult<TrashedFile> trashed = trashFile(file);
  ASSERT_TRUE(trashed.ok());
  EXPECT_EQ(readText(toNativePath(trashed.value->path)), "content");
  EXPECT_TRUE(pathExists(toNativePath(trashed.value->infoPath)));

  // Something new at the old path: refused, both stay as they are.
  tree_.write("in/a\xff.txt", "newcomer");
  FsResult<Done> restored = fs().restoreFromTrash(*trashed.value, q(file), listed);
  EXPECT_FALSE(restored.ok());
  EXPECT_EQ(readText(file), "newcomer");
  EXPECT_EQ(readText(toNativePath(trashed.value->path)), "content");

  // Another path than the info file names: refused as changed.
  restored = fs().restoreFromTrash(*trashed.value, q(tree_.path("in/elsewhere.txt")), listed);
  EXPECT_FALSE(restored.ok());
  EXPECT_TRUE(restored.error.changed);

  ASSERT_EQ(::unlink(file.c_str()), 0);
  // The same trash record still works, because the two refusals left both the file and its info
  // file in place.
  restored = fs().restoreFromTrash(*trashed.value, q(file), listed);
  ASSERT_TRUE(restored.ok()) << restored.error.reason.toStdString();
  EXPECT_EQ(readText(file), "content");
  const FileStatus back = *fs().status(q(file));
  // The same identity means that the file itself was moved back, not copied into a new one.
  EXPECT_EQ(back.id, listed.id);
  EXPECT_EQ(back.modifiedNs, listed.modifiedNs);
  EXPECT_FALSE(pathExists(toNativePath(trashed.value->path)));
  EXPECT_FALSE(pathExists(toNativePath(trashed.value->infoPath)));
}

TEST_F(TrashTest, AReadOnlyVolumeSaysSo) {
  const std::string top = tree_.mkdir("readonly");
  const ScopedMount memory("none", top, "tmpfs", 0);
  if (!memory.ok()) GTEST_SKIP() << "cannot mount a tmpfs here: " << memory.why();
  // Has to be written before the remount, after which the volume accepts no new files.
  const std::string file = tree_.write("readonly/a.txt", "x");
  const FileStatus listed = *fs().status(q(file));
  if (!memory.remountReadOnly()) GTEST_SKIP() << "cannot remount read-only: " << std::strerror(errno);
  const FsResult<TrashedFile> result = fs().moveToTrash(q(file), listed);
  EXPECT_FALSE(result.ok());
  // Making the trash folder fails on such a volume, and that first cause must reach the caller as
  // the system's text for EROFS.
  EXPECT_EQ(result.error.reason, QString::fromLocal8Bit(std::strerror(EROFS)));
  EXPECT_EQ(readText(file), "x");
}

TEST_F(TrashTest, ABindMountOfTheHomeVolumeUsesTheTrashAtItsOwnTop) {
  // Same device as the home trash, but a rename across the two mounts fails.
  tree_.write("shared/sub/a.txt", "x");
  const std::string bound = tree_.mkdir("bound");
  const ScopedMount bind(tree_.path("shared"), bound, nullptr, MS_BIND);
  if (!bind.ok()) GTEST_SKIP() << "cannot bind-mount here: " << bind.why();
  const std::string file = bound + "/sub/a.txt";
  const FsResult<TrashedFile> result = trashFile(file);
  ASSERT_TRUE(result.ok()) << result.error.reason.toStdString();
  // Picking a trash by device number alone would lead to the home trash here, so the mount top has
  // to decide.
  const std::string own = bound + "/.Trash-" + std::to_string(::getuid());
  EXPECT_EQ(readText(own + "/files/a.txt"), "x");
  const std::string info = readText(own + "/info/a.txt.trashinfo");
  // A trash at a mount top records origins relative to that top: "sub/a.txt", without the path of
  // the mount.
  EXPECT_EQ(info.rfind("[Trash Info]\nPath=sub/a.txt\nDeletionDate=", 0), 0u) << info;
}

}  // namespace
