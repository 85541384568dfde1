/*
 * Feeds reports to a GroupFold and compares its list, written as text with a star after each
 * original, with what is expected. A report can start a group, add members to the group with its
 * key, and name other keys whose groups it removes. The shared cases run twice, once read only at
 * the end and once after each report; the remaining tests cover lists already handed out and
 * deleted files.
 */
#include "app/src/logic/group_fold.h"
#include "app/src/logic/tests/group_fold_cases.h"

#include <gtest/gtest.h>

namespace {

using namespace group_fold_cases;

QStringList described(const QList<DuplicateGroup>& groups) {
  QStringList out;
  for (const DuplicateGroup& g : groups) out << describe(g);
  return out;
}

TEST(GroupFold, FoldsEveryCaseOfTheSharedTable) {
  for (const Case& c : cases()) {
    GroupFold fold;
    for (const GroupFoundEvent& report : c.reports) fold.add(report);
    if (c.completed) fold.sortByWaste();
    EXPECT_EQ(described(fold.groups()), c.expected) << c.name;
  }
}

// The window reads the list between reports: each read compacts removed
// slots and renumbers the key index, which must not change any outcome.
TEST(GroupFold, ReadingBetweenReportsChangesNothing) {
  for (const Case& c : cases()) {
    GroupFold fold;
    for (const GroupFoundEvent& report : c.reports) {
      fold.add(report);
      (void)fold.groups();
    }
    if (c.completed) fold.sortByWaste();
    EXPECT_EQ(described(fold.groups()), c.expected) << c.name;
  }
  GroupFold fold;
  for (const char* key : {"a", "b", "c", "d"}) {
    fold.add({group(key, {member(QStringLiteral("/%1/1").arg(key), 5, 1), member(QStringLiteral("/%1/2").arg(key), 5, 2)}), {}});
  }
  // Removing a and c leaves gaps before b and d, and the read that follows closes them. The later
  // reports for d and b must then find their groups at the new places.
  fold.add({group("e", {member("/e/1", 5, 1), member("/e/2", 5, 2)}), {"a", "c"}});
  (void)fold.groups();
  fold.add({group("d", {member("/d/0", 5, 0)}), {}});
  fold.add({group("b", {member("/b/3", 5, 3)}), {}});
  EXPECT_EQ(described(fold.groups()),
            (QStringList{"b: /b/1*, /b/2, /b/3", "d: /d/0*, /d/1, /d/2", "e: /e/1*, /e/2"}));
}

TEST(GroupFold, AHandedOutListNeverChangesAfterwards) {
  GroupFold fold;
  fold.add({group("a", {member("/a1", 5, 1), member("/a2", 5, 2)}), {}});
  // The reports below first change group a and then remove it; this list must show neither.
  const QList<DuplicateGroup> before = fold.groups();
  fold.add({group("a", {member("/a0", 5, 0)}), {}});
  fold.add({group("b", {member("/b1", 5, 1), member("/b2", 5, 2)}), {"a"}});
  EXPECT_EQ(described(before), QStringList{"a: /a1*, /a2"});
  EXPECT_EQ(described(fold.groups()), QStringList{"b: /b1*, /b2"});
}

TEST(GroupFold, DeletionPrunesMembersAndGroupsAndRemarksTheOriginal) {
  GroupFold fold;
  fold.add({group("three", {member("/p/old", 30, 1), member("/p/mid", 20, 2), member("/p/new", 20, 3)}), {}});
  fold.add({group("two", {member("/q/a", 5, 1), member("/q/b", 5, 2)}), {}});
  // "/P/MID" differs from "/p/mid" in case and so deletes nothing. Group two is left with one file
  // and goes.
  fold.applyDeleted({"/p/old", "/q/b", "/P/MID"});
  ASSERT_EQ(fold.groups().size(), 1);
  EXPECT_EQ(describe(fold.groups()[0]), "three: /p/mid*, /p/new");
  // The size follows the new leader, 20, not the deleted file's 30.
  EXPECT_EQ(fold.groups()[0].size, 20);
  // The fold stays usable: a later report of the dropped key starts afresh.
  fold.add({group("two", {member("/q/a", 5, 1), member("/q/c", 5, 3)}), {}});
  EXPECT_EQ(fold.groups().size(), 2);
}

}  // namespace
