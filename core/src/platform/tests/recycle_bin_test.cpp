#include "core/src/platform/recycle_bin.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "core/src/platform/native_path.h"
#include "testing/scoped_env.h"
#include "testing/temp_tree.h"

namespace {

// A private home and data folder (not created yet) on the same file system as
// the files, and a private working folder.
class RecycleBinTest : public ::testing::Test {
 protected:
  RecycleBinTest()
      : home_("HOME", tree_.mkdir("home")),
        dataHome_("XDG_DATA_HOME", tree_.path("home/data")),
        oldCwd_(QDir::currentPath()) {
    QDir::setCurrent(QString::fromStdString(tree_.mkdir("work")));
  }
  ~RecycleBinTest() override { QDir::setCurrent(oldCwd_); }

  std::string trashFiles(const std::string& name) const { return tree_.path("home/data/Trash/files/" + name); }
  std::string trashInfo(const std::string& name) const {
    return tree_.path("home/data/Trash/info/" + name + ".trashinfo");
  }

  TempTree tree_;
  ScopedEnv home_;
  ScopedEnv dataHome_;
  QString oldCwd_;
};

QString path(const std::string& native) { return pathFromNative(native); }

TEST_F(RecycleBinTest, EmptyListSucceedsWithoutTouchingTheDisk) {
  const RecycleBinResult result = moveToRecycleBin(localFileSystem(), {});
  EXPECT_TRUE(result.ok());
  EXPECT_FALSE(pathExists(tree_.path("home/data")));
}

TEST_F(RecycleBinTest, MovesEveryFileAndCountsTheOnesThatCannotBeMoved) {
  const std::string a = tree_.write("in/a.txt", "a");
  const std::string b = tree_.write("in/sub/b.txt", "b");
  const std::string accented = tree_.write("in/\xc3\xa9t\xc3\xa9.txt", "c");
  const std::string missing = tree_.path("in/missing.txt");

  const RecycleBinResult result = moveToRecycleBin(localFileSystem(), {path(a), path(missing), path(b), path(accented)});

  EXPECT_EQ(result.code, 1);
  EXPECT_FALSE(result.aborted);
  EXPECT_FALSE(result.ok());
  for (const std::string name : {"a.txt", "b.txt", "\xc3\xa9t\xc3\xa9.txt"}) {
    EXPECT_TRUE(pathExists(trashFiles(name))) << name;
    EXPECT_TRUE(pathExists(trashInfo(name))) << name;
  }
  EXPECT_FALSE(pathExists(a));
  EXPECT_FALSE(pathExists(b));
  EXPECT_FALSE(pathExists(accented));
}

// Without the data folder, the toolkit used to pick ./files as the "trash" and
// report success. The data folder is created first, so the file lands in the
// real trash and nothing appears in the working folder.
TEST_F(RecycleBinTest, MissingDataFolderStillTrashesIntoTheHomeTrash) {
  ASSERT_FALSE(pathExists(tree_.path("home/data")));
  const std::string victim = tree_.write("in/victim.txt", "v");

  const RecycleBinResult result = moveToRecycleBin(localFileSystem(), {path(victim)});

  EXPECT_TRUE(result.ok());
  EXPECT_TRUE(pathExists(trashFiles("victim.txt")));
  EXPECT_FALSE(pathExists(victim));
  EXPECT_FALSE(pathExists(tree_.path("work/files")));
}

// When no trash folder can be set up at all, the toolkit moves the file to
// ./files and still says yes. That must count as a failure, and the file must
// be back where it was.
TEST_F(RecycleBinTest, FileThatLandsOutsideATrashIsAFailureAndIsPutBack) {
  const std::string blocker = tree_.write("blocker", "a file where a folder should be");
  ScopedEnv unusableData("XDG_DATA_HOME", blocker + "/data");
  const std::string victim = tree_.write("in/victim.txt", "v");

  const RecycleBinResult result = moveToRecycleBin(localFileSystem(), {path(victim)});

  EXPECT_EQ(result.code, 1);
  EXPECT_FALSE(result.ok());
  EXPECT_TRUE(pathExists(victim));
  EXPECT_EQ(readText(victim), "v");
  EXPECT_FALSE(pathExists(tree_.path("work/files/victim.txt")));
}

TEST_F(RecycleBinTest, NameThatIsNotUtf8GoesToTheHomeTrashWithEncodedPath) {
  const std::string name = "bad\xff name.txt";
  const std::string victim = tree_.write("in/" + name, "x");
  ASSERT_TRUE(hasEscapedBytes(path(victim)));

  const RecycleBinResult result = moveToRecycleBin(localFileSystem(), {path(victim)});

  ASSERT_TRUE(result.ok());
  EXPECT_FALSE(pathExists(victim));
  EXPECT_EQ(readText(trashFiles(name)), "x");
  const std::string info = readText(trashInfo(name));
  EXPECT_EQ(info.rfind("[Trash Info]\n", 0), 0u) << info;
  EXPECT_NE(info.find("\nPath=" + tree_.path("in/bad%FF%20name.txt") + "\n"), std::string::npos) << info;
  EXPECT_NE(info.find("\nDeletionDate="), std::string::npos) << info;
}

TEST_F(RecycleBinTest, SameNonUtf8NameTwiceGetsTwoTrashEntries) {
  const std::string name = "dup\xfe";
  const std::string first = tree_.write("one/" + name, "1");
  const std::string second = tree_.write("two/" + name, "2");

  const RecycleBinResult result = moveToRecycleBin(localFileSystem(), {path(first), path(second)});

  ASSERT_TRUE(result.ok());
  EXPECT_EQ(readText(trashFiles(name)), "1");
  EXPECT_EQ(readText(trashFiles(name + ".2")), "2");
  EXPECT_NE(readText(trashInfo(name + ".2")).find("two/dup%FE"), std::string::npos);
}

// A file on another volume goes to the trash at the top of that volume
// (.Trash-<uid>), with its path there relative to the volume; never copied
// into the home trash.
TEST_F(RecycleBinTest, NonUtf8NameOnAnotherVolumeGoesToThatVolumesTrash) {
  struct stat shm, home;
  if (::stat("/dev/shm", &shm) != 0 || ::access("/dev/shm", W_OK) != 0 ||
      ::stat(tree_.root().c_str(), &home) != 0 || shm.st_dev == home.st_dev) {
    GTEST_SKIP() << "no writable second volume at /dev/shm";
  }
  const std::string victim = "/dev/shm/sorvinde_trash_test_\xfa_" + std::to_string(::getpid());
  { std::ofstream(victim) << "keep"; }

  const std::string name = victim.substr(std::string("/dev/shm/").size());
  const std::string trash = "/dev/shm/.Trash-" + std::to_string(::getuid());

  const RecycleBinResult result = moveToRecycleBin(localFileSystem(), {path(victim)});

  EXPECT_TRUE(result.ok());
  EXPECT_FALSE(pathExists(victim));
  EXPECT_EQ(readText(trash + "/files/" + name), "keep");
  EXPECT_NE(readText(trash + "/info/" + name + ".trashinfo").find("\nPath=sorvinde_trash_test_%FA_"),
            std::string::npos);
  EXPECT_FALSE(pathExists(trashFiles(name)));
  ::unlink((trash + "/files/" + name).c_str());
  ::unlink((trash + "/info/" + name + ".trashinfo").c_str());
}

// Past PATH_MAX, on the home volume and on another one: the volume's trash is
// still found by walking up the long path.
TEST_F(RecycleBinTest, FileAtAFiveThousandBytePathIsTrashed) {
  const std::string name = "deep_" + std::to_string(::getpid()) + ".txt";
  const std::string home = writeDeepFiles(tree_.mkdir("long"), 5000, {{name, "deep"}});
  EXPECT_TRUE(moveToRecycleBin(localFileSystem(), {path(home + "/" + name)}).ok());
  EXPECT_EQ(readText(trashFiles(name)), "deep");

  struct stat shm, root;
  if (::stat("/dev/shm", &shm) != 0 || ::access("/dev/shm", W_OK) != 0 ||
      ::stat(tree_.root().c_str(), &root) != 0 || shm.st_dev == root.st_dev) {
    GTEST_SKIP() << "no writable second volume at /dev/shm";
  }
  const std::string top = "/dev/shm/sorvinde_deep_" + std::to_string(::getpid());
  ::mkdir(top.c_str(), 0700);
  const std::string other = writeDeepFiles(top, 5000, {{name, "other"}});
  EXPECT_TRUE(moveToRecycleBin(localFileSystem(), {path(other + "/" + name)}).ok());
  const std::string trash = "/dev/shm/.Trash-" + std::to_string(::getuid());
  EXPECT_EQ(readText(trash + "/files/" + name), "other");
  ::unlink((trash + "/files/" + name).c_str());
  ::unlink((trash + "/info/" + name + ".trashinfo").c_str());
  std::system(("rm -rf " + top).c_str());
}

}  // namespace
