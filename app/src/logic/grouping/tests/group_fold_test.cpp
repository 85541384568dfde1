#include "app/src/logic/grouping/group_fold.h"
#include "app/src/logic/grouping/tests/group_fold_cases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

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
  fold.add({group("e", {member("/e/1", 5, 1), member("/e/2", 5, 2)}), {"a", "c"}});
  (void)fold.groups();
  fold.add({group("d", {member("/d/0", 5, 0)}), {}});
  fold.add({group("b", {member("/b/3", 5, 3)}), {}});
  EXPECT_EQ(described(fold.groups()),
            (QStringList{"b: /b/1*, /b/2, /b/3", "d: /d/0*, /d/1, /d/2", "e: /e/1*, /e/2"}));
}

// A big group reported member by member, in shuffled order and read at
// random moments, lists exactly as one report of all of it would.
TEST(GroupFold, MemberByMemberReportsListAsOneWholeReport) {
  std::mt19937 random(7);
  QList<DuplicateFile> all;
  for (int i = 0; i < 500; ++i) {
    // Repeated times put the path order to work as the tie-break.
    all.append(member(QStringLiteral("/g/%1").arg(i), 9, i % 37));
  }
  GroupFold whole;
  whole.add({group("g", all), {}});
  for (int round = 0; round < 3; ++round) {
    std::shuffle(all.begin(), all.end(), random);
    GroupFold fold;
    fold.add({group("g", {all[0], all[1]}), {}});
    for (qsizetype i = 2; i < all.size(); ++i) {
      fold.add({group("g", {all[i]}), {}});
      if (random() % 16 == 0) (void)fold.groups();
    }
    EXPECT_EQ(described(fold.groups()), described(whole.groups())) << round;
    EXPECT_EQ(fold.groups()[0].size, 9);
  }
}

TEST(GroupFold, AHandedOutListNeverChangesAfterwards) {
  GroupFold fold;
  fold.add({group("a", {member("/a1", 5, 1), member("/a2", 5, 2)}), {}});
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
  fold.applyDeleted({"/p/old", "/q/b", "/P/MID"});
  ASSERT_EQ(fold.groups().size(), 1);
  EXPECT_EQ(describe(fold.groups()[0]), "three: /p/mid*, /p/new");
  EXPECT_EQ(fold.groups()[0].size, 20);
  // The fold stays usable: a later report of the dropped key starts afresh.
  fold.add({group("two", {member("/q/a", 5, 1), member("/q/c", 5, 3)}), {}});
  EXPECT_EQ(fold.groups().size(), 2);
}

}  // namespace
