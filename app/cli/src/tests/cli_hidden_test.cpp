/*
 * Runs the scanner end to end against a cache that already holds hidden entries and checks what
 * text, JSON and removal output do with them. A first JSON scan supplies the group keys, a store
 * opened on the same cache file then records one hidden group and one hidden member, and the later
 * scans read them back. The order matters: the keys are known only after the first scan, and the
 * entries must be stored before the runs that are judged by them.
 */
#include "app/cli/src/tests/scan_run.h"
#include "app/src/logic/cache/hidden_group_store.h"
#include "core/src/platform/native_path.h"
#include "testing/temp_tree.h"

#include <nlohmann/json.hpp>

#include <sstream>

#include <gtest/gtest.h>

namespace {

QString q(const std::string& path) { return QString::fromStdString(path); }

DuplicateGroup groupOf(const QString& key, const QStringList& paths) {
  DuplicateGroup group;
  group.key = key;
  // Size 1, the null date and the false flag just fill the record, so a group made here is no use
  // where real sizes or dates count.
  for (const QString& path : paths) group.files.append(DuplicateFile{path, 1, QDateTime(), false, {}, {}});
  return group;
}

// What the window's "Not duplicates" hid is left out; --show-hidden lists it
// marked, in text and JSON; a removal never takes it.
TEST(CliHidden, LeavesOutWhatTheWindowHidUnlessAskedToShowIt) {
  TempTree tree;
  const std::string licence = tree.write("data/a/LICENSE", "licence text");
  tree.write("data/b/COPYING", "licence text");
  const std::string one = tree.write("data/one.bin", "other bytes");
  const std::string two = tree.write("data/two.bin", "other bytes");
  tree.write("data/three.bin", "other bytes");
  const std::string data = tree.path("data");
  // A first scan makes the cache file; the digests come from its JSON.
  const ScanRun first = runScan({"--json", q(data)}, tree);
  ASSERT_EQ(first.exitCode, 0) << first.err;
  std::vector<nlohmann::json> groups;
  std::istringstream lines(first.out);
  for (std::string line; std::getline(lines, line);) {
    const nlohmann::json j = nlohmann::json::parse(line);
    if (j.contains("members")) groups.push_back(j);
  }
  ASSERT_EQ(groups.size(), 2u);
  // Tells the two groups apart by member count alone: LICENSE and COPYING make the one with 2, the
  // three .bin files the one with 3. A count that fits no group gives a null QString.
  const auto keyOf = [&](std::size_t members) {
    for (const nlohmann::json& g : groups) {
      if (g["members"].size() == members) return QString::fromStdString(g["key"].get<std::string>());
    }
    return QString();
  };
  // This has to be the database the runs open by default; entries put in another file would leave
  // the later scans unchanged.
  const HiddenGroupStore store(localFileSystem(), q(tree.path("home/cache/sorvinde/scan-cache.sqlite3")));
  const QDateTime now = QDateTime::currentDateTimeUtc();
  ASSERT_TRUE(store.add(hiddenGroupOf(ScanMode::exact, groupOf(keyOf(2), {q(licence)}), now)));
  ASSERT_TRUE(store.add(hiddenMemberOf(ScanMode::exact, groupOf(keyOf(3), {}), q(two), now)));

  const ScanRun hidden = runScan({"--trash-copies", "--dry-run", q(data)}, tree);
  EXPECT_EQ(hidden.exitCode, 0) << hidden.err;
  EXPECT_EQ(hidden.out.find("LICENSE"), std::string::npos) << hidden.out;
  EXPECT_EQ(hidden.out.find("two.bin"), std::string::npos) << hidden.out;
  // Three files of 11 bytes less two.bin leave an original and one copy, so 11 bytes are wasted,
  // not 22.
  EXPECT_NE(hidden.out.find("2 files, 11 bytes each, 11 bytes wasted\n"), std::string::npos) << hidden.out;

  const ScanRun text = runScan({"--show-hidden", "--trash-copies", "--dry-run", q(data)}, tree);
  EXPECT_EQ(text.exitCode, 0) << text.err;
  EXPECT_NE(text.out.find("2 files, 12 bytes each, 12 bytes wasted, hidden\n"), std::string::npos) << text.out;
  EXPECT_NE(text.out.find(two + "  (hidden)\n"), std::string::npos) << text.out;
  // Listed, never acted on.
  EXPECT_EQ(text.out.find("would trash: " + tree.path("data/b/COPYING")), std::string::npos) << text.out;
  EXPECT_EQ(text.out.find("would trash: " + two), std::string::npos) << text.out;

  const ScanRun json = runScan({"--show-hidden", "--json", q(data)}, tree);
  int hiddenGroups = 0;
  int hiddenMembers = 0;
  std::istringstream out(json.out);
  for (std::string line; std::getline(out, line);) {
    const nlohmann::json j = nlohmann::json::parse(line);
    // A missing mark counts as false. The files of the hidden group are not marked one by one, so
    // the single hidden member is two.bin.
    hiddenGroups += j.value("hidden", false) ? 1 : 0;
    for (const nlohmann::json& m : j.value("members", nlohmann::json::array())) {
      hiddenMembers += m.value("hidden", false) ? 1 : 0;
    }
  }
  EXPECT_EQ(hiddenGroups, 1) << json.out;
  EXPECT_EQ(hiddenMembers, 1) << json.out;
}

}  // namespace
