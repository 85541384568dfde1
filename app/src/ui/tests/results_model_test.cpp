// The groups' model: each new group list must reach views as the row changes
// a scan makes (inserted, removed, changed rows; one layout change for the
// final sort), and the model must then read exactly like the list. Qt's model
// tester checks every signal against the model's answers.
#include "app/src/ui/results_model.h"

#include "app/src/l10n/app_strings.h"
#include "app/src/ui/results_state.h"

#include <QAbstractItemModelTester>

#include <gtest/gtest.h>

namespace {

// Builds a group without touching the disk. The first path is the original and each later one is a
// day newer: paths[0] is dated 7 March 2024, paths[1] 8 March. Both follow from the position, so
// "/b1" is a copy in {"/b0", "/b1"} but the original, with an earlier date, in {"/b1", "/b2"}.
DuplicateGroup group(const QString& key, const QStringList& paths, std::int64_t size = 100) {
  DuplicateGroup g;
  g.key = key;
  g.size = size;
  const QDateTime base(QDate(2024, 3, 7), QTime(10, 0));
  for (int i = 0; i < paths.size(); ++i) g.files.append({paths[i], size, base.addDays(i), i == 0, {}});
  return g;
}

// The model's signals as short texts: "+0..1" rows inserted at the top
// level, "+g0:2..2" members inserted into group 0, "-" removed, "~0..0"
// changed groups, "layout", "reset".
class SignalLog {
 public:
  // The lambdas copy `where`, which is local to the constructor, and hold this log's pointer. The
  // connections have no receiver object to end them, so the model must not signal after the log is
  // gone.
  explicit SignalLog(ResultsModel& model) {
    // An invalid parent is the top level and adds nothing; a group's index adds its row. Row 2
    // inserted under group 1 thus reads "+g1:2..2", and a third group "+2..2".
    const auto where = [](const QModelIndex& parent) {
      return parent.isValid() ? QStringLiteral("g%1:").arg(parent.row()) : QString();
    };
    QObject::connect(&model, &QAbstractItemModel::rowsInserted, [=](const QModelIndex& p, int a, int b) {
      log_ << QStringLiteral("+%1%2..%3").arg(where(p)).arg(a).arg(b);
    });
    QObject::connect(&model, &QAbstractItemModel::rowsRemoved, [=](const QModelIndex& p, int a, int b) {
      log_ << QStringLiteral("-%1%2..%3").arg(where(p)).arg(a).arg(b);
    });
    QObject::connect(&model, &QAbstractItemModel::dataChanged, [=](const QModelIndex& a, const QModelIndex& b) {
      // Changes to member rows are left out, so the expected texts name changed groups alone.
      if (!a.parent().isValid()) log_ << QStringLiteral("~%1..%2").arg(a.row()).arg(b.row());
    });
    QObject::connect(&model, &QAbstractItemModel::layoutChanged, [=] { log_ << QStringLiteral("layout"); });
    QObject::connect(&model, &QAbstractItemModel::modelReset, [=] { log_ << QStringLiteral("reset"); });
  }
  // Hands over the log and empties it, so each step sees just its own signals.
  QStringList take() { return std::exchange(log_, {}); }

 private:
  QStringList log_;
};

// What Qt's model tester reported (it warns under the "qt.modeltest" category).
QStringList& complaints() {
  static QStringList all;
  return all;
}
// Returns the complaints since the last call and empties the list. The first call installs the
// message handler, so it must come before the model is exercised; earlier warnings would be
// missed.
QStringList testerComplaints() {
  static const bool installed = [] {
    // Qt takes a plain function here, so the lambda cannot capture; a static lets it reach the
    // earlier handler. Messages of other categories go on to that handler.
    static const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext& context, const QString& text) {
          if (context.category && QByteArray(context.category) == "qt.modeltest") {
            complaints() << text;
          } else if (previous) {
            previous(type, context, text);
          }
        });
    return true;
  }();
  (void)installed;
  return std::exchange(complaints(), {});
}

// Compares the model with the list by group, by member and in its totals. A failed ASSERT leaves
// just this helper, which stops it from indexing groups or members that are not there.
void expectModelReads(const ResultsModel& model, const QList<DuplicateGroup>& groups) {
  ASSERT_EQ(model.rowCount(), groups.size());
  std::int64_t duplicates = 0, wasted = 0;
  for (int g = 0; g < groups.size(); ++g) {
    const QModelIndex parent = model.index(g, 0);
    EXPECT_EQ(parent.data(ResultsModel::KeyRole).toString(), groups[g].key);
    // The lookup by key must follow the rows, also after groups were removed or sorted.
    EXPECT_EQ(model.rowOfKey(groups[g].key), g);
    ASSERT_EQ(model.rowCount(parent), groups[g].files.size()) << groups[g].key.toStdString();
    for (int f = 0; f < groups[g].files.size(); ++f) {
      EXPECT_EQ(model.index(f, 0, parent).data(ResultsModel::PathRole).toString(), groups[g].files[f].path);
    }
    // One member of each group is not counted as a duplicate. Groups of 2, 3 and 2 files give 1 +
    // 2 + 1 = 4.
    duplicates += groups[g].files.size() - 1;
    wasted += groups[g].wastedBytes();
  }
  EXPECT_EQ(model.totals().duplicates, duplicates);
  EXPECT_EQ(model.totals().wastedBytes, wasted);
}

TEST(ResultsModel, EachListReachesViewsAsTheRowsThatChanged) {
  const DuplicateGroup a = group("a", {"/a0", "/a1"});
  const DuplicateGroup b = group("b", {"/b0", "/b1"});
  const DuplicateGroup b3 = group("b", {"/b0", "/b1", "/b2"});
  const DuplicateGroup bAgain = group("b", {"/b1", "/b2"});
  const DuplicateGroup bMiddle = group("b", {"/b1", "/b15", "/b2"});
  const DuplicateGroup c = group("c", {"/c0", "/c1"}, 900);
  const DuplicateGroup d = group("d", {"/d0", "/d1", "/d2", "/d3"}, 50);
  // The order of the steps matters, since each list is compared with the one before it. Additions,
  // removals and a pure reordering arrive as such, while a list that both reorders and adds groups
  // is a reset, as is going from or to an empty list.
  const struct Step {
    const char* name;
    QList<DuplicateGroup> groups;
    // Rows are numbered as they stand when each signal is sent. With a, b, c, d listed, removing a
    // is "-0..0"; c has then moved up from row 2 to row 1, so its removal is "-1..1".
    QStringList changes;
  } steps[] = {
      {"the first groups", {a, b}, {"reset"}},
      {"appended", {a, b, c}, {"+2..2"}},
      {"the same list again", {a, b, c}, {}},
      {"a member joins b", {a, b3, c}, {"+g1:2..2", "~1..1"}},
      {"b's oldest member leaves, another group appended", {a, bAgain, c, d}, {"-g1:0..0", "~1..1", "+3..3"}},
      {"a and c absorbed", {bAgain, d}, {"-0..0", "-1..1"}},
      {"a member joins b in the middle", {bMiddle, d}, {"+g0:1..1", "~0..0"}},
      {"sorted by waste", {d, bMiddle}, {"layout"}},
      {"not a scan's order: a listed group moved and another added", {bMiddle, d, a}, {"reset"}},
      {"everything gone", {}, {"reset"}},
  };
  testerComplaints();  // starts listening
  ResultsAreaState selection;
  ResultsModel model(selection);
  // In Warning mode the tester logs a broken rule instead of aborting, which lets the message
  // handler collect it for the check at the end.
  QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
  SignalLog log(model);
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    model.setGroups(step.groups);
    // The repeated list expects no signal at all, so views do no work for an update that changes
    // nothing.
    EXPECT_EQ(log.take(), step.changes);
    expectModelReads(model, step.groups);
  }
  EXPECT_EQ(testerComplaints(), QStringList());
}

TEST(ResultsModel, ViewsKeepTheirPlaceThroughTheFinalSort) {
  ResultsAreaState selection;
  ResultsModel model(selection);
  const DuplicateGroup a = group("a", {"/a0", "/a1"});
  const DuplicateGroup b = group("b", {"/b0", "/b1", "/b2"});
  model.setGroups({a, b});
  // Persistent indexes stand for what a view holds on to, such as its current row. They survive a
  // layout change if the model updates them, whereas a reset would invalidate them.
  const QPersistentModelIndex member = model.fileIndex(1, 2);
  const QPersistentModelIndex header = model.groupIndex(0);
  model.setGroups({b, a});
  EXPECT_EQ(member.data(ResultsModel::PathRole).toString(), "/b2");
  // Group b moved from row 1 to row 0 and its third file went along: (1, 2) became (0, 2).
  EXPECT_EQ(ResultsModel::position(member), (std::pair{0, 2}));
  EXPECT_EQ(header.data(ResultsModel::KeyRole).toString(), "a");
}

// The ticks live in the selection state, which the model reads when asked. setData does not stand
// for the change itself: it sends tickChanged with key, path and the wanted state, for a listener
// to carry out.
TEST(ResultsModel, TicksAreCheckStatesAndSetDataAsksForTheChange) {
  ResultsAreaState selection;
  ResultsModel model(selection);
  model.setStrings(appStringsFor(TovrelLocale::en));
  model.setGroups({group("a", {"/m/a0.bin", "/m/a1.bin"})});
  std::vector<std::tuple<QString, QString, bool>> asked;
  QObject::connect(&model, &ResultsModel::tickChanged,
                   [&](const QString& key, const QString& path, bool on) { asked.emplace_back(key, path, on); });
  const QModelIndex copy = model.fileIndex(0, 1);
  EXPECT_TRUE(model.flags(copy).testFlag(Qt::ItemIsUserCheckable));
  EXPECT_EQ(copy.data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
  EXPECT_FALSE(model.groupIndex(0).data(ResultsModel::TickedRole).toBool());
  // Changed in the selection alone, with no new list given to the model. The file reads as checked
  // at once, and one ticked member is enough for its group to read as ticked.
  selection.toggle("a", "/m/a1.bin", true);
  EXPECT_EQ(copy.data(Qt::CheckStateRole).toInt(), Qt::Checked);
  EXPECT_TRUE(model.groupIndex(0).data(ResultsModel::TickedRole).toBool());

  EXPECT_TRUE(model.setData(copy, Qt::Unchecked, Qt::CheckStateRole));
  EXPECT_TRUE(model.setData(copy, Qt::PartiallyChecked, Qt::CheckStateRole));  // counts as unticked
  // A group row takes no tick, so the call is refused and no third request appears in the list
  // below.
  EXPECT_FALSE(model.setData(model.groupIndex(0), Qt::Checked, Qt::CheckStateRole));
  EXPECT_EQ(asked, (std::vector<std::tuple<QString, QString, bool>>{{"a", "/m/a1.bin", false},
                                                                   {"a", "/m/a1.bin", false}}));
  // Read aloud as name, folder, size and role. The no-break space keeps the number and its unit on
  // one line.
  EXPECT_EQ(model.fileIndex(0, 0).data(Qt::AccessibleTextRole).toString(),
            QString::fromUtf8("a0.bin, /m, 100\u00a0B, original"));
  EXPECT_EQ(model.groupIndex(0).data(Qt::DisplayRole).toString(), QString::fromUtf8("2 identical files · 100\u00a0B each"));
}

// The audio details sit on the last member of the second group, where a look at first members
// alone would miss them. Keys, paths and sizes stay the same between the lists, so the count must
// follow the details too, down as well as up.
TEST(ResultsModel, AudioCountLooksAtEveryMember) {
  ResultsAreaState selection;
  ResultsModel model(selection);
  QList<DuplicateGroup> groups{group("a", {"a0", "a1"}), group("b", {"b0", "b1"})};
  model.setGroups(groups);
  EXPECT_EQ(model.totals().audioGroups, 0);
  groups[1].files[1].info = AudioFileInfo{};
  model.setGroups(groups);
  EXPECT_EQ(model.totals().audioGroups, 1);
  groups[1].files[1].info = ImageFileInfo{};
  model.setGroups(groups);
  EXPECT_EQ(model.totals().audioGroups, 0);
}

// A similar group's line shows the range of its members' sizes, and one size
// when both ends read the same ("39.7 KB", not "39.7 KB – 39.7 KB").
TEST(ResultsModel, TheSizeRangeShowsOneSizeWhenBothEndsReadTheSame) {
  // Sizes are divided by 1024 and shown with three digits. 40650 gives 39.697 and 40700 gives
  // 39.746, both "39.7 KB", so one size is shown though the bytes differ. 56422 and 617472 give
  // 55.1 and 603, which stay a range. 900 is below 1024 and remains in bytes.
  const struct {
    std::int64_t smaller;
    std::int64_t larger;
    const char* line;
  } cases[] = {
      {40650, 40700, "2 similar files · 39.7\u00a0KB each"},
      {56422, 617472, "2 similar files · 55.1\u00a0KB – 603\u00a0KB each"},
      {900, 900, "2 similar files · 900\u00a0B each"},
  };
  for (const auto& c : cases) {
    ResultsAreaState selection;
    ResultsModel model(selection);
    model.setStrings(appStringsFor(TovrelLocale::en));
    DuplicateGroup g = group("a", {"/m/a.wav", "/m/b.wav"}, c.larger);
    // The group's own size is the larger one, so the lower end of the range has to come from the
    // members.
    g.files[0].size = c.smaller;
    // Audio details make this a similar group; without any details the line would say "identical",
    // as in the tick test above.
    for (DuplicateFile& f : g.files) f.info = AudioFileInfo{};
    model.setGroups({g});
    EXPECT_EQ(model.groupIndex(0).data(Qt::DisplayRole).toString(), QString::fromUtf8(c.line));
  }
}

}  // namespace
