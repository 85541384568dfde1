// Where the window's dialogs start: never in the folder the program was
// started from, and in the last folder used once there is one.
#include "app/src/ui/dialog_folders.h"

#include <QDir>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {

TEST(DialogFolders, StartInTheDocumentsFolderThenWhereTheUserWentLast) {
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  const QString first = documents.isEmpty() ? QDir::homePath() : documents;
  EXPECT_EQ(dialogStartFolder(DialogKind::reviews), first);
  EXPECT_EQ(dialogStartFolder(DialogKind::folders), first);
  EXPECT_NE(dialogStartFolder(DialogKind::reviews), QDir::currentPath());
  EXPECT_EQ(dialogStartPath(DialogKind::reviews, "review.json"), first + "/review.json");

  // A review file remembers its folder; a chosen folder itself. Each kind
  // keeps its own.
  rememberDialogChoice(DialogKind::reviews, "/home/me/Reviews/june.json");
  rememberDialogChoice(DialogKind::folders, "/home/me/Music");
  EXPECT_EQ(dialogStartFolder(DialogKind::reviews), "/home/me/Reviews");
  EXPECT_EQ(dialogStartPath(DialogKind::reviews, "review.csv"), "/home/me/Reviews/review.csv");
  EXPECT_EQ(dialogStartFolder(DialogKind::folders), "/home/me/Music");
  rememberDialogChoice(DialogKind::folders, "");  // a cancelled dialog changes nothing
  EXPECT_EQ(dialogStartFolder(DialogKind::folders), "/home/me/Music");
}

}  // namespace
