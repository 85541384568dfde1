/*
 * Checks how the scan engine turns a list of roots into a list of files, mostly on real temporary
 * trees and once on an in-memory file system. A test builds a tree, runs enumerateFiles with a
 * ScanRecorder as the event sink, then compares the returned files, the folder count and the
 * recorded events. Together they pin the walk order, the rule that one file is found once, and
 * what is skipped. Some tests change the working folder, the environment or the mounts of the
 * process and put them back before their checks, so they must not share a process with tests
 * running at the same time.
 */
#include "app/src/logic/engines/scan_engine.h"
#include "app/src/logic/engines/tests/scan_recorder.h"
#include "core/src/platform/native_path.h"
#include "testing/memory_file_system.h"
#include "testing/temp_tree.h"

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace {

// Keeps the engine's order, so a direct comparison also checks the walk order; tests that care
// only about which files were found sort the list first.
QStringList listedPaths(const std::vector<FoundFile>& files) {
  QStringList paths;
  for (const FoundFile& f : files) paths << f.path;
  return paths;
}

// Goes through pathFromNative because QString::fromStdString would replace bytes that are not
// UTF-8, and several trees here hold such names.
QString q(const std::string& native) { return pathFromNative(native); }

TEST(EnumerateFiles, WalksBreadthFirstAndSkipsSystemFoldersBelowTheRoots) {
  TempTree tree;
  tree.write("root/top.txt", "1");
  tree.write("root/sub/deeper/deep.txt", "3");
  tree.write("root/sub/mid.txt", "2");
  for (const char* skipped : {"WINDOWS", "AppData", "$Recycle.Bin", "System Volume Information", "node_modules",
                              ".git", "Program Files (x86)"}) {
    tree.write(std::string("root/") + skipped + "/hidden.txt", "x");
  }
  tree.write("Windows/kept.txt", "root named like a system folder");

  ScanEngine engine{localFileSystem(), CancelToken{}};
  ScanRecorder rec;
  const Enumeration result =
      engine.enumerateFiles(rec.emitter(), {q(tree.path("root")), q(tree.path("Windows"))});

  // Files come level by level: those directly in the two roots in the order given, then root/sub,
  // then root/sub/deeper.
  EXPECT_EQ(listedPaths(result.files),
            (QStringList{q(tree.path("root/top.txt")), q(tree.path("Windows/kept.txt")),
                         q(tree.path("root/sub/mid.txt")), q(tree.path("root/sub/deeper/deep.txt"))}));
  // The four are root, Windows, sub and deeper; the seven skipped folders are not counted.
  EXPECT_EQ(result.directoriesListed, 4);
  const auto listed = rec.all<EnumeratingEvent>();
  ASSERT_EQ(listed.size(), 4u);
  EXPECT_EQ(listed[0].directoriesScanned, 1);
  EXPECT_EQ(listed[0].folder, q(tree.path("root")));
  // The counters in the events are running totals: one file after the first folder, all four after
  // the last.
  EXPECT_EQ(listed[0].filesFound, 1);
  EXPECT_EQ(listed[3].filesFound, 4);
}

TEST(EnumerateFiles, SkipsEmptyFilesLinksAndSpecialFilesAndMissingRoots) {
  TempTree tree;
  tree.write("root/real.bin", "data");
  tree.write("root/empty.bin", "");
  tree.mkdir("elsewhere");
  tree.write("elsewhere/target.bin", "target");
  ASSERT_EQ(symlink(tree.path("elsewhere/target.bin").c_str(), tree.path("root/file-link").c_str()), 0);
  ASSERT_EQ(symlink(tree.path("elsewhere").c_str(), tree.path("root/folder-link").c_str()), 0);
  // This link points back at its own parent, so a walk that followed it would go round in circles.
  ASSERT_EQ(symlink(tree.path("root").c_str(), tree.path("root/loop").c_str()), 0);
  // Opening a pipe for reading blocks until a writer appears, so it has to be left out by its type
  // before anything tries to read it.
  ASSERT_EQ(mkfifo(tree.path("root/pipe").c_str(), 0600), 0);

  ScanEngine engine{localFileSystem(), CancelToken{}};
  ScanRecorder rec;
  const Enumeration result =
      engine.enumerateFiles(rec.emitter(), {q(tree.path("missing")), q(tree.path("root")),
                                            q(tree.path("root/real.bin"))});
  EXPECT_EQ(listedPaths(result.files), QStringList{q(tree.path("root/real.bin"))});
  EXPECT_EQ(result.directoriesListed, 1);  // neither the missing root nor the file root counts
  // One folder listed gives one event. No terminal event follows, because enumerateFiles is called
  // here directly and not through runEngine.
  EXPECT_EQ(rec.events.size(), 1u);
}

// A file is its (device, inode): hard links to it are not copies, and a folder
// reached again (a root given twice, a root inside another) adds nothing.
TEST(EnumerateFiles, FindsEachFileOnceWhateverPathsReachIt) {
  TempTree tree;
  tree.write("root/a/linked.bin", "shared inode");
  tree.mkdir("root/b");
  // With the next link this gives one inode three names, two in the same folder and one in
  // another.
  ASSERT_EQ(link(tree.path("root/a/linked.bin").c_str(), tree.path("root/b/linked-again.bin").c_str()), 0);
  ASSERT_EQ(link(tree.path("root/a/linked.bin").c_str(), tree.path("root/a/same-folder.bin").c_str()), 0);
  tree.write("root/b/single.bin", "one name only");

  ScanEngine engine{localFileSystem(), CancelToken{}};
  ScanRecorder rec;
  // root/b is reached both as a root and from its parent, and root is given twice, so folders as
  // well as files must be recognised when met again.
  const Enumeration result = engine.enumerateFiles(
      rec.emitter(), {q(tree.path("root")), q(tree.path("root/b")), q(tree.path("root"))});
  QStringList paths = listedPaths(result.files);
  EXPECT_EQ(paths.size(), 2);
  EXPECT_EQ(paths.count(q(tree.path("root/b/single.bin"))), 1);
  const QStringList names{q(tree.path("root/a/linked.bin")), q(tree.path("root/b/linked-again.bin")),
                          q(tree.path("root/a/same-folder.bin"))};
  // Which of the three names is reported is left open; the test asks only that exactly one of them
  // is.
  EXPECT_EQ(std::count_if(paths.begin(), paths.end(), [&](const QString& p) { return names.contains(p); }), 1);
  // root, a and b, each counted once despite the overlapping roots.
  EXPECT_EQ(result.directoriesListed, 3);
}

TEST(EnumerateFiles, ListsSiblingFoldersWhoseNamesDifferOnlyInCase) {
  // Linux names are case-sensitive: Photos and photos are two folders, and
  // both are the user's.
  TempTree tree;
  tree.write("root/Photos/a.jpg", "a");
  tree.write("root/photos/b.jpg", "b");
  ScanEngine engine{localFileSystem(), CancelToken{}};
  ScanRecorder rec;
  const Enumeration result = engine.enumerateFiles(rec.emitter(), {q(tree.path("root"))});
  // The root and both siblings. Comparing names without regard to case would lose one of them and
  // its photo.
  EXPECT_EQ(result.directoriesListed, 3);
  EXPECT_EQ(result.files.size(), 2u);
}

TEST(EnumerateFiles, KeepsNamesThatAreNotUtf8AndOddCharacters) {
  TempTree tree;
  const std::string names[] = {std::string("bad\xff\xfe.bin"), "with space.bin", "quote\"'.bin", "new\nline.bin",
                               "-leading-dash.bin"};
  for (const std::string& n : names) tree.write("root/" + n, "content of " + n);
  tree.write(std::string("root/dir\xe9/inner.bin"), "x");

  ScanEngine engine{localFileSystem(), CancelToken{}};
  ScanRecorder rec;
  const Enumeration result = engine.enumerateFiles(rec.emitter(), {q(tree.path("root"))});
  // The five names in root plus inner.bin, whose folder name is not valid UTF-8 either.
  ASSERT_EQ(result.files.size(), 6u);
  for (const FoundFile& f : result.files) {
    struct stat st {};
    // Converts the reported path back to native bytes and asks the system for it. A lossy
    // conversion would produce a name that does not exist on disk.
    EXPECT_EQ(stat(toNativePath(f.path).c_str(), &st), 0) << displayPath(f.path).toStdString();
  }
}

TEST(EnumerateFiles, CancelStopsRightAfterTheFolderBeingListed) {
  TempTree tree;
  tree.write("root/a/1.txt", "1");
  tree.write("root/b/2.txt", "2");
  CancelToken cancel;
  ScanEngine engine{localFileSystem(), cancel};
  ScanRecorder rec;
  // The first event reports the root, so the cancel arrives while a and b are still waiting to be
  // listed.
  rec.onEvent = [&](const ScanEvent&) { cancel.cancel(); };
  // runEngine supplies the CancelledEvent expected at the end; a cancelled walk gives no
  // Enumeration to look at, so the test relies on the events alone.
  runEngine([&](const EmitFn& emit) { engine.enumerateFiles(emit, {q(tree.path("root"))}); }, rec.emitter());
  ASSERT_EQ(rec.events.size(), 2u);
  EXPECT_TRUE(std::holds_alternative<EnumeratingEvent>(rec.events[0]));
  EXPECT_TRUE(std::holds_alternative<CancelledEvent>(rec.events[1]));
}

TEST(EnumerateFiles, DropsUnreadableFoldersSilently) {
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
  TempTree tree;
  tree.write("root/locked/secret.txt", "s");
  tree.write("root/open.txt", "o");
  ASSERT_EQ(chmod(tree.path("root/locked").c_str(), 0), 0);
  ScanEngine engine{localFileSystem(), CancelToken{}};
  ScanRecorder rec;
  const Enumeration result = engine.enumerateFiles(rec.emitter(), {q(tree.path("root"))});
  EXPECT_EQ(listedPaths(result.files), QStringList{q(tree.path("root/open.txt"))});
  // The locked folder does not count as listed, and failing to open it neither ends the walk nor
  // loses the readable file beside it.
  EXPECT_EQ(result.directoriesListed, 1);
}

// One file reached by several paths is one file: listing it twice would make
// it its own duplicate, and "Select copies" would then remove the only copy.
TEST(EnumerateFiles, AFileReachedByManyPathsIsFoundOnce) {
  // The roots are functions because their paths depend on a tree created inside the loop. Two of
  // them also add a link to the tree, so they must run before the walk does, which passing the
  // call as an argument ensures.
  const struct {
    const char* name;
    std::function<QStringList(const TempTree&)> roots;
  } cases[] = {
      {"the same root twice", [](const TempTree& t) { return QStringList{q(t.path("photos")), q(t.path("photos"))}; }},
      {"a root and a link to it",
       [](const TempTree& t) {
         ::symlink(t.path("photos").c_str(), t.path("alias").c_str());
         return QStringList{q(t.path("photos")), q(t.path("alias"))};
       }},
      {"a root and the same root with /.",
       [](const TempTree& t) { return QStringList{q(t.path("photos")), q(t.path("photos/."))}; }},
      {"a root inside another, listed first",
       [](const TempTree& t) { return QStringList{q(t.path("photos/trip")), q(t.path("photos"))}; }},
      {"a root inside another, listed last",
       [](const TempTree& t) { return QStringList{q(t.path("photos")), q(t.path("photos/trip"))}; }},
      {"a hard link beside the file",
       [](const TempTree& t) {
         ::link(t.path("photos/trip/a.jpg").c_str(), t.path("photos/a-again.jpg").c_str());
         return QStringList{q(t.path("photos"))};
       }},
  };
  for (const auto& c : cases) {
    // A new tree for each case keeps a link made by one case out of the next.
    TempTree tree;
    tree.write("photos/trip/a.jpg", "picture");
    ScanEngine engine{localFileSystem(), CancelToken{}};
    ScanRecorder rec;
    const Enumeration result = engine.enumerateFiles(rec.emitter(), c.roots(tree));
    EXPECT_EQ(result.files.size(), 1u) << c.name;
    // photos and photos/trip, whichever is given first and however often they are reached.
    EXPECT_EQ(result.directoriesListed, 2) << c.name;
  }
}

TEST(EnumerateFiles, ABindMountOfAScannedFolderIsNotScannedAgain) {
  TempTree tree;
  tree.write("data/song.mp3", "tune");
  tree.mkdir("view");
  // Mounting needs privileges that an ordinary test run lacks, so a refusal skips the test instead
  // of failing it.
  if (::mount(tree.path("data").c_str(), tree.path("view").c_str(), nullptr, MS_BIND, nullptr) != 0) {
    GTEST_SKIP() << "cannot bind-mount here";
  }
  ScanEngine engine{localFileSystem(), CancelToken{}};
  ScanRecorder rec;
  const Enumeration result = engine.enumerateFiles(rec.emitter(), {q(tree.root())});
  ::umount(tree.path("view").c_str());
  // Both paths lead to the same device and inode, so the song counts once. The view is unmounted
  // before this check, which needs only the result already collected.
  EXPECT_EQ(result.files.size(), 1u);
}

TEST(EnumerateFiles, SkipsTheHomeTrashAndKernelFileSystems) {
  TempTree tree;
  const char* old = std::getenv("XDG_DATA_HOME");
  // The value is copied because setenv may invalidate the pointer from getenv. The pointer is
  // still compared with null later, so a variable that was unset is unset again and not left
  // empty.
  const std::string saved = old ? old : "";
  ::setenv("XDG_DATA_HOME", tree.path("home/.local/share").c_str(), 1);
  tree.write("home/photo.jpg", "live");
  tree.write("home/.local/share/Trash/files/photo.jpg", "trashed earlier");
  // Only at the top of a mount is .Trash-<uid> a trash; here it is a folder of the user's.
  tree.write("home/.Trash-1000/kept.txt", "mine");
  ScanEngine engine{localFileSystem(), CancelToken{}};
  ScanRecorder rec;
  // /proc and /sys are named as roots outright and must still contribute nothing.
  const Enumeration result = engine.enumerateFiles(rec.emitter(), {q(tree.path("home")), "/proc", "/sys"});
  if (old) ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
  else ::unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(listedPaths(result.files), (QStringList{q(tree.path("home/photo.jpg")), q(tree.path("home/.Trash-1000/kept.txt"))}));
  for (const FoundFile& f : result.files) EXPECT_FALSE(f.path.text().startsWith("/proc") || f.path.text().startsWith("/sys"));
}

// Every user's trash is skipped, not only the current one's: scanning /home
// (or running under sudo, where HOME is another) must not find an older
// trashed copy and keep it as the original.
TEST(EnumerateFiles, SkipsEveryUsersHomeTrash) {
  TempTree tree;
  tree.write("homes/bob/Pictures/photo.jpg", "live");
  tree.write("homes/alice/.local/share/Trash/files/photo.jpg", "trashed earlier");
  tree.write("homes/alice/.local/share/Trash/info/photo.jpg.trashinfo", "[Trash Info]");
  tree.write("homes/alice/.local/share/Notes/kept.txt", "mine");
  tree.write("homes/alice/Trash/kept.txt", "a folder of the user's named Trash");
  // XDG_DATA_HOME is not pointed into this tree, so alice's trash has to be recognised by its
  // place under .local/share. The folder Notes beside it and the Trash directly in her home must
  // both stay.
  ScanEngine engine{localFileSystem(), CancelToken{}};
  ScanRecorder rec;
  const Enumeration result = engine.enumerateFiles(rec.emitter(), {q(tree.path("homes"))});
  QStringList found = listedPaths(result.files);
  // The files lie at different depths, and this test is about which are found, not their order.
  found.sort();
  EXPECT_EQ(found, (QStringList{q(tree.path("homes/alice/.local/share/Notes/kept.txt")),
                                q(tree.path("homes/alice/Trash/kept.txt")),
                                q(tree.path("homes/bob/Pictures/photo.jpg"))}));
}

// At the top of a mount .Trash and .Trash-<uid> are the volume's trash folders.
TEST(EnumerateFiles, SkipsTheTrashFoldersAtAMountTop) {
  TempTree tree;
  tree.mkdir("volume");
  if (::mount("tmpfs", tree.path("volume").c_str(), "tmpfs", 0, "size=1m") != 0) {
    GTEST_SKIP() << "cannot mount here";
  }
  // The tree is filled after mounting, since anything written earlier would be hidden beneath the
  // new file system.
  tree.write("volume/photo.jpg", "live");
  tree.write("volume/.Trash/0/files/photo.jpg", "shared trash");
  tree.write("volume/.Trash-1000/files/photo.jpg", "personal trash");
  tree.write("volume/.Trash-S-1-5-21/files/photo.jpg", "another system's id");
  tree.write("volume/.Trash-/kept.jpg", "no id: not a trash");
  tree.write("volume/sub/.Trash-1000/kept.jpg", "below the top: the user's");
  ScanEngine engine{localFileSystem(), CancelToken{}};
  ScanRecorder rec;
  const Enumeration result = engine.enumerateFiles(rec.emitter(), {q(tree.path("volume"))});
  QStringList found = listedPaths(result.files);
  found.sort();
  ::umount(tree.path("volume").c_str());
  // The names are in sorted order, where "." comes before letters. Of the folders at the top only
  // ".Trash-", with nothing after the dash, is kept; the one inside sub has a full trash name but
  // is not at the top of the mount.
  EXPECT_EQ(found, (QStringList{q(tree.path("volume/.Trash-/kept.jpg")), q(tree.path("volume/photo.jpg")),
                                q(tree.path("volume/sub/.Trash-1000/kept.jpg"))}));
}

// A root that is empty or relative would otherwise be the current folder.
TEST(EnumerateFiles, NeverTakesAnEmptyOrRelativeRootAsTheCurrentFolder) {
  TempTree tree;
  tree.write("cwd/file.bin", "data");
  char saved[4096];
  ASSERT_NE(::getcwd(saved, sizeof saved), nullptr);
  // The working folder now holds a file, so a root mistaken for the current folder would show up
  // as a found file.
  ASSERT_EQ(::chdir(tree.path("cwd").c_str()), 0);
  ScanEngine engine{localFileSystem(), CancelToken{}};
  ScanRecorder rec;
  const Enumeration result = engine.enumerateFiles(rec.emitter(), {QString(), QStringLiteral("."), QStringLiteral("cwd")});
  // Restored before the checks, so that a failing one cannot leave later tests in a temporary
  // folder.
  ASSERT_EQ(::chdir(saved), 0);
  EXPECT_TRUE(result.files.empty());
  EXPECT_EQ(result.directoriesListed, 0);
}

TEST(EnumerateFiles, FoundFilesCarryTheirIdentity) {
  TempTree tree;
  const std::string file = tree.write("root/a.bin", "abc");
  struct stat st {};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  ScanEngine engine{localFileSystem(), CancelToken{}};
  ScanRecorder rec;
  const Enumeration result = engine.enumerateFiles(rec.emitter(), {q(tree.path("root"))});
  ASSERT_EQ(result.files.size(), 1u);
  const FileStatus& disk = result.files[0].disk;
  // The identity is the device and inode pair, compared with what stat reports for the same file.
  EXPECT_EQ(disk.id, (FileId{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)}));
  EXPECT_EQ(disk.size, 3);
  // The seconds are widened to 64 bits and scaled before the nanoseconds are added: 2 s and 5 ns
  // give 2000000005.
  EXPECT_EQ(disk.modifiedNs, static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec);
}

}  // namespace

TEST(EnumerateFiles, LeavesOutWhatTheExclusionsAndTheMaximumSizeMatch) {
  TempTree tree;
  tree.write("root/keep.jpg", "photo");
  tree.write("root/scratch.tmp", "temp");
  tree.write("root/app/node_cache/x.bin", "cached");         // "*/cache/*" needs a folder named cache
  tree.write("root/app/cache/y.bin", "cached");              // not entered: "*/cache/*"
  tree.write("root/Backup/old.jpg", "old");                  // whole-path folder pattern
  tree.write("root/build/out.bin", "out");                   // "build/": folders only
  tree.write("root/notes/build", "a file named build");
  tree.write("root/big.bin", std::string(100, 'b'));         // over the maximum
  tree.write("root/\xff\xfe-raw.bin", "raw name");           // a name that is not UTF-8, excluded by bytes
  tree.write("root/\xff\xfd-kept.bin", "raw name kept");
  // Gives an excluded file a second name that no pattern matches. If leaving out scratch.tmp also
  // marked its inode as seen, this name could be lost with it.
  ASSERT_EQ(::link(tree.path("root/scratch.tmp").c_str(), tree.path("root/scratch-link.bin").c_str()), 0);

  ScanLimits limits;
  // The byte pattern must tell \xff\xfe from \xff\xfd, which a lossy decoding would turn into the
  // same replacement characters. The last entry is blank and must match nothing, or the whole tree
  // would disappear.
  limits.exclusions = {QStringLiteral("*.tmp"), QStringLiteral("*/cache/*"), q(tree.path("root/Backup")),
                       QStringLiteral("build/"), q("\xff\xfe*"), QStringLiteral("  ")};
  // big.bin has 100 bytes, one more than allowed.
  limits.maxSize = 99;
  ScanEngine engine{localFileSystem(), CancelToken{}};
  ScanRecorder rec;
  const Enumeration result = engine.enumerateFiles(rec.emitter(), {q(tree.path("root"))}, limits);

  QStringList found = listedPaths(result.files);
  found.sort();
  QStringList expected = {q(tree.path("root/keep.jpg")), q(tree.path("root/app/node_cache/x.bin")),
                          q(tree.path("root/notes/build")), q(tree.path("root/\xff\xfd-kept.bin")),
                          // another name of an excluded file is still found under its own name
                          q(tree.path("root/scratch-link.bin"))};
  // Sorted by the same comparison as the result, so the place of the name with escaped bytes need
  // not be worked out by hand.
  expected.sort();
  EXPECT_EQ(found, expected);
  // Excluded folders are not even listed.
  for (const EnumeratingEvent& listed : rec.all<EnumeratingEvent>()) {
    // The file list would look the same if these folders were walked and their files dropped; the
    // events tell the two apart. The slash keeps node_cache, which is listed, from matching.
    EXPECT_FALSE(listed.folder.endsWith(QStringLiteral("/cache"))) << listed.folder.toStdString();
    EXPECT_FALSE(listed.folder.endsWith(QStringLiteral("/Backup"))) << listed.folder.toStdString();
    EXPECT_FALSE(listed.folder.endsWith(QStringLiteral("/build"))) << listed.folder.toStdString();
  }
}

namespace {

// Many folders, listed ahead of the walk on other threads: what the walk
// reports, and in which order, is still the breadth-first walk in name order.
TEST(EnumerateFiles, FoldersListedAheadComeInWalkOrder) {
  MemoryFileSystem fs;
  QStringList expectedFiles;
  QStringList expectedFolders{QStringLiteral("/r")};
  QStringList level{QStringLiteral("/r")};
  // Seven subfolders per folder over three levels give 7 + 49 + 343 = 399 folders with one file
  // each, and the root makes 400.
  for (int depth = 0; depth < 3; ++depth) {
    QStringList next;
    for (const QString& folder : level) {
      // Names end in a single digit, so the order they are built in is also their name order; with
      // ten or more, d10 would sort before d2.
      for (int i = 0; i < 7; ++i) next << folder + QStringLiteral("/d%1").arg(i);
    }
    for (const QString& folder : next) {
      fs.add(folder + QStringLiteral("/f.bin"), 1);
      expectedFiles << folder + QStringLiteral("/f.bin");
    }
    // A whole level is appended before the next is built, which makes the expected list
    // breadth-first. The root holds no file, so it appears among the folders only.
    expectedFolders << next;
    level = next;
  }
  ScanEngine engine{fs, CancelToken{}};
  ScanRecorder rec;
  const Enumeration result = engine.enumerateFiles(rec.emitter(), {QStringLiteral("/r")});
  // Compared without sorting, because the order is what is being tested: a folder that another
  // thread finishes early must still wait for its turn.
  EXPECT_EQ(listedPaths(result.files), expectedFiles);
  QStringList folders;
  for (const EnumeratingEvent& e : rec.all<EnumeratingEvent>()) folders << e.folder;
  EXPECT_EQ(folders, expectedFolders);
}

}  // namespace
