#include "app/src/logic/engines/scan_engine.h"
#include "app/src/logic/engines/tests/scan_recorder.h"
#include "core/src/platform/native_path.h"
#include "testing/temp_tree.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

QStringList pathsOf(const std::vector<FoundFile>& files) {
  QStringList out;
  for (const FoundFile& f : files) out << f.path;
  return out;
}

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

  ScanEngine engine{CancelToken{}};
  ScanRecorder rec;
  const Enumeration result =
      engine.enumerateFiles(rec.emitter(), {q(tree.path("root")), q(tree.path("Windows"))});

  EXPECT_EQ(pathsOf(result.files),
            (QStringList{q(tree.path("root/top.txt")), q(tree.path("Windows/kept.txt")),
                         q(tree.path("root/sub/mid.txt")), q(tree.path("root/sub/deeper/deep.txt"))}));
  EXPECT_EQ(result.directoriesListed, 4);
  const auto listed = rec.all<EnumeratingEvent>();
  ASSERT_EQ(listed.size(), 4u);
  EXPECT_EQ(listed[0].directoriesScanned, 1);
  EXPECT_EQ(listed[0].folder, q(tree.path("root")));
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
  ASSERT_EQ(symlink(tree.path("root").c_str(), tree.path("root/loop").c_str()), 0);
  ASSERT_EQ(mkfifo(tree.path("root/pipe").c_str(), 0600), 0);

  ScanEngine engine{CancelToken{}};
  ScanRecorder rec;
  const Enumeration result =
      engine.enumerateFiles(rec.emitter(), {q(tree.path("missing")), q(tree.path("root")),
                                            q(tree.path("root/real.bin"))});
  EXPECT_EQ(pathsOf(result.files), QStringList{q(tree.path("root/real.bin"))});
  EXPECT_EQ(result.directoriesListed, 1);  // neither the missing root nor the file root counts
  EXPECT_EQ(rec.events.size(), 1u);
}

TEST(EnumerateFiles, ListsSiblingFoldersWhoseNamesDifferOnlyInCase) {
  // Linux names are case-sensitive: Photos and photos are two folders, and
  // both are the user's.
  TempTree tree;
  tree.write("root/Photos/a.jpg", "a");
  tree.write("root/photos/b.jpg", "b");
  ScanEngine engine{CancelToken{}};
  ScanRecorder rec;
  const Enumeration result = engine.enumerateFiles(rec.emitter(), {q(tree.path("root"))});
  EXPECT_EQ(result.directoriesListed, 3);
  EXPECT_EQ(result.files.size(), 2u);
}

TEST(EnumerateFiles, KeepsNamesThatAreNotUtf8AndOddCharacters) {
  TempTree tree;
  const std::string names[] = {std::string("bad\xff\xfe.bin"), "with space.bin", "quote\"'.bin", "new\nline.bin",
                               "-leading-dash.bin"};
  for (const std::string& n : names) tree.write("root/" + n, "content of " + n);
  tree.write(std::string("root/dir\xe9/inner.bin"), "x");

  ScanEngine engine{CancelToken{}};
  ScanRecorder rec;
  const Enumeration result = engine.enumerateFiles(rec.emitter(), {q(tree.path("root"))});
  ASSERT_EQ(result.files.size(), 6u);
  for (const FoundFile& f : result.files) {
    struct stat st {};
    EXPECT_EQ(stat(toNativePath(f.path).c_str(), &st), 0) << displayPath(f.path).toStdString();
  }
}

TEST(EnumerateFiles, CancelStopsRightAfterTheFolderBeingListed) {
  TempTree tree;
  tree.write("root/a/1.txt", "1");
  tree.write("root/b/2.txt", "2");
  CancelToken cancel;
  ScanEngine engine{cancel};
  ScanRecorder rec;
  rec.onEvent = [&](const ScanEvent&) { cancel.cancel(); };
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
  ScanEngine engine{CancelToken{}};
  ScanRecorder rec;
  const Enumeration result = engine.enumerateFiles(rec.emitter(), {q(tree.path("root"))});
  EXPECT_EQ(pathsOf(result.files), QStringList{q(tree.path("root/open.txt"))});
  EXPECT_EQ(result.directoriesListed, 1);
}

}  // namespace
