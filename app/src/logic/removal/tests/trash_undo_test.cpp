#include "app/src/logic/removal/trash_undo.h"

#include "core/src/platform/native_path.h"
#include "testing/scoped_env.h"
#include "testing/temp_tree.h"

#include <gtest/gtest.h>

namespace {

// Undo puts a file back under its own name, also one too long to keep in the
// trash as it was (the trash holds it under a shortened name).
TEST(TrashUndo, AFileWhoseNameWasShortenedInTheTrashComesBackUnderItsOwnName) {
  TempTree tree;
  const ScopedEnv home("HOME", tree.mkdir("home"));
  const ScopedEnv data("XDG_DATA_HOME", tree.path("home/data"));
  const FileSystem& fs = localFileSystem();
  const std::string file = tree.write("music/" + std::string(250, 'l') + ".flac", "song");
  const FileStatus listed = *fs.status(pathFromNative(file));
  const FsResult<TrashedFile> trashed = fs.moveToTrash(pathFromNative(file), listed);
  ASSERT_TRUE(trashed.ok()) << trashed.error.reason.toStdString();
  ASSERT_FALSE(pathExists(file));

  const QList<RestoreOutcome> outcomes =
      restoreTrashed(fs, {TrashedItem{pathFromNative(file), listed, *trashed.value}});
  ASSERT_EQ(outcomes.size(), 1);
  EXPECT_EQ(outcomes[0].status, RestoreStatus::restored) << outcomes[0].reason.toStdString();
  EXPECT_EQ(readText(file), "song");
  EXPECT_FALSE(pathExists(toNativePath(trashed.value->path)));
  EXPECT_FALSE(pathExists(toNativePath(trashed.value->infoPath)));
}

}  // namespace
