/*
 * Checks the selection behind the results area without any widgets: ticked paths, held per group
 * key in the order they were picked. Ticks enter one at a time through toggle, or as a whole
 * through replace with a selection computed from the group list. When that list changes,
 * syncSelection drops the ticks that no longer fit it. collectPaths then flattens what is left
 * into the paths an action works on, following the order of the groups it is given.
 */
#include "app/src/ui/results_state.h"

#include <gtest/gtest.h>

namespace {

// Makes a group whose first path is the original and whose files are each one second newer than
// the one before: a0 at 08:00:00, a1 at 08:00:01 and so on. Every file is 10 bytes.
DuplicateGroup group(const QString& key, const QStringList& paths) {
  DuplicateGroup g;
  g.key = key;
  g.size = 10;
  const QDateTime base(QDate(2024, 1, 1), QTime(8, 0));
  for (int i = 0; i < paths.size(); ++i) g.files.append({paths[i], 10, base.addSecs(i), i == 0, {}});
  return g;
}

// Groups of 2, 3 and 4 files have 1 + 2 + 3 = 6 copies; with their three originals that makes 9.
TEST(ResultsAreaState, SelectCopiesKeepsEveryOriginal) {
  const QList<DuplicateGroup> groups{group("a", {"a0", "a1"}), group("b", {"b0", "b1", "b2"}),
                                     group("c", {"c0", "c1", "c2", "c3"})};
  ResultsAreaState state;
  state.replace(ResultsAreaState::selectionOf(copiesOf(groups)));
  EXPECT_EQ(state.selectedCount(), 6);
  for (const DuplicateGroup& g : groups) {
    EXPECT_FALSE(state.isSelected(g.key, g.files[0].path)) << g.key.toStdString();
    EXPECT_EQ(state.selection().value(g.key).size(), g.files.size() - 1);
  }
  EXPECT_EQ(state.collectPaths(groups, std::nullopt),
            QStringList({"a1", "b1", "b2", "c1", "c2", "c3"}));

  // Selecting everything includes the originals, which the copies' selection left out.
  state.replace(ResultsAreaState::everythingSelection(groups));
  EXPECT_EQ(state.selectedCount(), 9);
  EXPECT_TRUE(state.isSelected("b", "b0"));
}

// Paths keep the order of their first tick, and a group whose last tick goes loses its entry, so
// an empty selection really has no keys.
TEST(ResultsAreaState, ToggleKeepsOrderAndLeavesNoEmptySet) {
  ResultsAreaState state;
  state.toggle("g", "z", true);
  state.toggle("g", "a", true);
  state.toggle("g", "z", true);  // again: no repeat
  EXPECT_EQ(state.selection().value("g").paths(), QStringList({"z", "a"}));
  state.toggle("g", "z", false);
  EXPECT_EQ(state.selection().value("g").paths(), QStringList({"a"}));
  state.toggle("g", "a", false);
  EXPECT_FALSE(state.selection().contains("g"));
  // Must not create an empty set for h on the way, as a plain operator[] lookup would.
  state.toggle("h", "x", false);  // unselecting in an unknown group
  EXPECT_TRUE(state.selection().isEmpty());
  EXPECT_FALSE(state.hasSelectionIn("g"));
}

// Each case starts from the same four ticks and hands over another group list.
TEST(ResultsAreaState, SyncFollowsTheGroupList) {
  const QList<DuplicateGroup> before{group("a", {"a0", "a1", "a2"}), group("b", {"b0", "b1"}),
                                     group("c", {"c0", "c1"})};
  const struct {
    const char* name;
    QList<DuplicateGroup> after;
  } cases[] = {
      {"group grows: old picks stay, the newcomer is unselected",
       {group("a", {"a0", "a1", "a2", "a3"}), group("b", {"b0", "b1"}), group("c", {"c0", "c1"})}},
      {"re-sorted list: picks move with their groups",
       {group("c", {"c0", "c1"}), group("b", {"b0", "b1"}), group("a", {"a0", "a1", "a2"})}},
      {"absorbed groups lose their picks", {group("n", {"b0", "b1", "c1"}), group("a", {"a0", "a1", "a2"})}},
      {"member gone", {group("a", {"a0", "a2"}), group("b", {"b0", "b1"})}},
      {"new scan", {}},
  };
  // The expected selections, case by case.
  Selection grown, sorted, absorbed, gone;
  // a2 goes in before a1 because the ticks are made in that order; growing or re-sorting must not
  // change it.
  for (Selection* s : {&grown, &sorted}) {
    (*s)["a"].insert("a2");
    (*s)["a"].insert("a1");
    (*s)["b"].insert("b1");
    (*s)["c"].insert("c1");
  }
  // b1 and c1 are still listed, now under n, but ticks belong to a group key and do not follow a
  // file into another group.
  absorbed["a"].insert("a2");
  absorbed["a"].insert("a1");
  // a1 is no longer a member and group c has vanished, so both of those ticks go.
  gone["a"].insert("a2");
  gone["b"].insert("b1");
  // Matched to the cases by index; the last one, a new scan, expects nothing.
  const Selection expected[] = {grown, sorted, absorbed, gone, {}};

  for (size_t i = 0; i < std::size(cases); ++i) {
    ResultsAreaState state;
    state.toggle("a", "a2", true);
    state.toggle("a", "a1", true);
    state.toggle("b", "b1", true);
    state.toggle("c", "c1", true);
    state.syncSelection(cases[i].after);
    // The loop below looks at expected keys alone, so a leftover group would show up just in this
    // count.
    ASSERT_EQ(state.selection().keys().size(), expected[i].keys().size()) << cases[i].name;
    for (auto it = expected[i].cbegin(); it != expected[i].cend(); ++it) {
      EXPECT_EQ(state.selection().value(it.key()).paths(), it.value().paths()) << cases[i].name;
    }
  }
}

TEST(ResultsAreaState, CollectPathsSkipsOtherGroupsAndStalePaths) {
  ResultsAreaState state;
  state.toggle("b", "b2", true);
  state.toggle("b", "gone", true);  // no longer a member when the action runs
  state.toggle("b", "b1", true);
  state.toggle("a", "a1", true);
  const QList<DuplicateGroup> groups{group("a", {"a0", "a1"}), group("b", {"b0", "b1", "b2"})};
  // Group a comes first although it was ticked last, since groups follow the list; within b the
  // order of ticking holds, b2 before b1.
  EXPECT_EQ(state.collectPaths(groups, std::nullopt), QStringList({"a1", "b2", "b1"}));
  // A key narrows the result to that group, and an unknown key gives an empty list rather than
  // everything.
  EXPECT_EQ(state.collectPaths(groups, QString("b")), QStringList({"b2", "b1"}));
  EXPECT_TRUE(state.collectPaths(groups, QString("zzz")).isEmpty());
  // Paths are compared exactly: another letter case is another file.
  ResultsAreaState other;
  other.toggle("a", "A1", true);
  EXPECT_TRUE(other.collectPaths(groups, std::nullopt).isEmpty());
}

}  // namespace
