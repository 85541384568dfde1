#include "app/src/logic/review/review_report.h"

#include "app/src/logic/scan/hashing.h"
#include "app/src/logic/review/review_check.h"
#include "app/src/logic/review/review_csv.h"
#include "app/src/logic/removal/trash_undo.h"
#include "core/src/platform/native_path.h"
#include "testing/memory_file_system.h"
#include "testing/scoped_mount.h"
#include "testing/temp_tree.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

QString q(const std::string& native) { return pathFromNative(native); }

// A member as the listing saw the file on disk now.
DuplicateFile onDisk(const std::string& path, bool original) {
  const FileStatus status = *localFileSystem().status(q(path));
  return DuplicateFile{q(path), status.size, QDateTime::fromMSecsSinceEpoch(status.modifiedNs / 1000000, Qt::UTC),
                       original, {}, status};
}

std::string digestOf(const std::string& path) {
  return hashOpenFile(*localFileSystem().openForReading(q(path)).value)->toStdString();
}

ReviewReport reportOf(ScanRequest request, QList<DuplicateGroup> groups, QSet<QString> ticked = {}) {
  return ReviewReport{std::move(request), QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7, 8), Qt::UTC),
                      std::move(groups), std::move(ticked)};
}

void expectSameGroups(const QList<DuplicateGroup>& read, const QList<DuplicateGroup>& written) {
  ASSERT_EQ(read.size(), written.size());
  for (int g = 0; g < read.size(); ++g) {
    EXPECT_EQ(read[g].key, written[g].key);
    EXPECT_EQ(read[g].size, written[g].size);
    ASSERT_EQ(read[g].files.size(), written[g].files.size());
    for (int m = 0; m < read[g].files.size(); ++m) {
      const DuplicateFile& a = read[g].files[m];
      const DuplicateFile& b = written[g].files[m];
      EXPECT_EQ(toNativePath(a.path), toNativePath(b.path));
      EXPECT_EQ(a.isOriginal, b.isOriginal) << a.path.toStdString();
      EXPECT_TRUE(a.disk.sameContentStamp(b.disk)) << a.path.toStdString();
      EXPECT_EQ(a.modified, b.modified);
    }
  }
}

// Saved and opened again, a review is the same review: groups, members in
// order with their disk stamps, originals as the user left them (here not the
// oldest), ticks, names that are not UTF-8, each mode's options, and the rest
// of the scan: reference folders, keep rule, exclusions and largest size.
TEST(ReviewReport, SavedAndOpenedAgainIsTheSameReview) {
  TempTree tree;
  const std::string odd = tree.write("d/bad\xff\xfe name.bin", "same");
  const std::string plain = tree.write("d/plain.bin", "same");
  const std::string third = tree.write("e/third \xe6\x97\xa5.bin", "same");
  const std::string other1 = tree.write("d/x.bin", "other");
  const std::string other2 = tree.write("e/x.bin", "other");
  const QList<DuplicateGroup> groups = {
      DuplicateGroup{QString::fromStdString(digestOf(plain)), 4,
                     {onDisk(odd, false), onDisk(plain, true), onDisk(third, false)}},
      // A key holding a path that is not UTF-8, as the similarity modes have.
      DuplicateGroup{q(tree.path("key\xff")), 5, {onDisk(other1, true), onDisk(other2, true)}}};
  const QSet<QString> ticked = {q(odd), q(third)};
  const QStringList roots = {q(tree.path("d")), q(tree.path("e\xff"))};

  AudioScanOptions music{roots};
  music.fields = AudioMatchFields::title;
  music.fuzzy = true;
  music.fuzzyPercent = 70;
  music.tolerance.reset();
  SoundScanOptions sound{roots};
  sound.durationMode = SoundDurationMode::custom;
  sound.duration = Milliseconds(12000);
  sound.threshold = 90;
  const ScanOptions modes[] = {ExactScanOptions{roots, 1}, ImageScanOptions{roots, 5, 2048, 64}, music, sound};
  for (const ScanOptions& options : modes) {
    ScanRequest request{options, {roots[1]}, KeepRule::shortestPath};
    limitsOf(request.options) = ScanLimits{{"*.tmp", q("cache\xff/")}, 4096};
    const ReviewReport written = reportOf(request, groups, ticked);
    const std::string json = reviewReportJson(written);
    EXPECT_TRUE(nlohmann::json::accept(json));  // valid UTF-8 JSON whatever the names
    const ReviewReportRead read = parseReviewReport(json);
    ASSERT_TRUE(read.report) << read.error.toStdString();
    const ScanRequest& back = read.report->request;
    EXPECT_EQ(back.mode(), request.mode());
    EXPECT_EQ(back.roots(), roots);
    EXPECT_EQ(back.referenceFolders, request.referenceFolders);
    EXPECT_EQ(back.keepRule, KeepRule::shortestPath);
    EXPECT_EQ(back.limits().exclusions, request.limits().exclusions);
    EXPECT_EQ(back.limits().maxSize, 4096);
    EXPECT_EQ(reviewReportJson(*read.report), json);  // options, folders and all
    EXPECT_EQ(read.report->scannedAt, written.scannedAt);
    EXPECT_EQ(read.report->ticked, ticked);
    expectSameGroups(read.report->groups, groups);
    EXPECT_TRUE(changedMembers(localFileSystem(), read.report->groups).isEmpty());
  }
}

// A report of the first version has no reference folders, keep rule or
// limits: it reads with none of them, and is written again as this version.
TEST(ReviewReport, AFirstVersionReportReadsWithNoReferenceFoldersOrRule) {
  const FileStatus s = MemoryFileSystem::statusFor("/r/a", 4);
  const QList<DuplicateGroup> groups = {
      DuplicateGroup{"k", 4, {DuplicateFile{"/r/a", 4, {}, true, {}, s}, DuplicateFile{"/r/b", 4, {}, false, {}, s}}}};
  ScanRequest request{ExactScanOptions{{"/r"}, 1}, {"/r"}, KeepRule::newest};
  limitsOf(request.options).maxSize = 9;
  nlohmann::ordered_json first = nlohmann::ordered_json::parse(reviewReportJson(reportOf(request, groups)));
  EXPECT_EQ(first["version"], kReviewReportVersion);
  first["version"] = 1;
  for (const char* added : {"referenceFolders", "exclusions", "maxSize", "keepRule"}) first.erase(added);

  const ReviewReportRead read = parseReviewReport(first.dump());
  ASSERT_TRUE(read.report) << read.error.toStdString();
  const ScanRequest& back = read.report->request;
  EXPECT_EQ(back.roots(), QStringList{"/r"});
  EXPECT_TRUE(back.referenceFolders.isEmpty());
  EXPECT_EQ(back.keepRule, KeepRule::oldest);
  EXPECT_TRUE(back.limits().exclusions.isEmpty());
  EXPECT_EQ(back.limits().maxSize, 0);
  ASSERT_EQ(read.report->groups.size(), 1);
  EXPECT_EQ(read.report->groups[0].files.size(), 2);
}

// Between saving and opening, files go, change or are replaced: each member
// is shown with its own reason. Only the members' status is read, never their
// content: opening a review of large files is as quick as one of small ones.
TEST(ReviewReport, OpeningFindsMembersThatVanishedChangedOrWereReplaced) {
  TempTree tree;
  const std::string kept = tree.write("kept.bin", "same");
  const std::string gone = tree.write("gone.bin", "same");
  const std::string changed = tree.write("changed.bin", "same");
  const std::string replaced = tree.write("replaced.bin", "same");
  const DuplicateGroup group{QString::fromStdString(digestOf(kept)), 4,
                             {onDisk(kept, true), onDisk(gone, false), onDisk(changed, false), onDisk(replaced, false)}};
  const ReviewReportRead read = parseReviewReport(reviewReportJson(reportOf({ExactScanOptions{}}, {group})));
  ASSERT_TRUE(read.report);

  ASSERT_EQ(::unlink(gone.c_str()), 0);
  tree.write("changed.bin", "SAME");  // same size, new content and times
  const std::string newcomer = tree.write("newcomer.bin", "same");
  ASSERT_EQ(::rename(newcomer.c_str(), replaced.c_str()), 0);

  const QHash<QString, MemberChange> expected = {
      {q(gone), MemberChange::vanished}, {q(changed), MemberChange::changed}, {q(replaced), MemberChange::replaced}};
  EXPECT_EQ(changedMembers(localFileSystem(), read.report->groups), expected);
}

// A report names the folders it was made of; a member is within them by
// where its folder really is, not by how its path reads: a link or ".." that
// leads out of them leads out, and a folder given through a link or a bind
// mount holds what is really below it.
TEST(ReviewFolders, HoldWhatIsReallyBelowThemWhateverThePathSays) {
  TempTree tree;
  tree.write("data/sub/deep/in.bin", "x");
  tree.write("data/top.bin", "x");
  tree.write("outside/out.bin", "x");
  tree.write("database/near.bin", "x");  // its name starts like "data"
  ASSERT_EQ(::symlink(tree.path("outside").c_str(), tree.path("data/link").c_str()), 0);
  ASSERT_EQ(::symlink(tree.path("data").c_str(), tree.path("alias").c_str()), 0);
  ASSERT_EQ(::symlink(tree.path("outside/out.bin").c_str(), tree.path("data/file-link").c_str()), 0);
  const struct {
    const char* what;
    QStringList folders;
    std::string path;
    bool held;
  } cases[] = {
      {"a file below", {q(tree.path("data"))}, "data/sub/deep/in.bin", true},
      {"a file at the top", {q(tree.path("data"))}, "data/top.bin", true},
      {"another folder", {q(tree.path("data"))}, "outside/out.bin", false},
      {"a folder whose name starts alike", {q(tree.path("data"))}, "database/near.bin", false},
      {"out through ..", {q(tree.path("data"))}, "data/../outside/out.bin", false},
      {"out through a linked folder", {q(tree.path("data"))}, "data/link/out.bin", false},
      {"in through a linked folder", {q(tree.path("outside"))}, "data/link/out.bin", true},
      {"the folder given as a link", {q(tree.path("alias"))}, "data/sub/deep/in.bin", true},
      {"a member named through the link", {q(tree.path("data"))}, "alias/top.bin", true},
      {"the second of two folders", {q(tree.path("outside")), q(tree.path("data"))}, "data/top.bin", true},
      {"a folder that is gone", {q(tree.path("gone"))}, "data/top.bin", false},
      {"no folder", {}, "data/top.bin", false},
      {"the file system's root", {QStringLiteral("/")}, "outside/out.bin", true},
      // The link itself is in the folder: what it is, is for the status check.
      {"a link to a file outside", {q(tree.path("data"))}, "data/file-link", true},
  };
  for (const auto& c : cases) {
    ReviewFolders folders(localFileSystem(), c.folders);
    EXPECT_EQ(folders.hold(q(tree.path(c.path))), c.held) << c.what;
    EXPECT_EQ(folders.hold(q(tree.path(c.path))), c.held) << c.what << ", asked again";
  }

  // A bind mount of a folder is that folder; one of another folder mounted
  // inside it is part of it, as a scan enters it.
  tree.mkdir("mnt/data");
  tree.mkdir("data/mounted");
  const ScopedMount sameFolder(tree.path("data"), tree.path("mnt/data"), nullptr, MS_BIND);
  const ScopedMount inside(tree.path("outside"), tree.path("data/mounted"), nullptr, MS_BIND);
  if (!sameFolder.ok() || !inside.ok()) GTEST_SKIP() << "no bind mount: " << sameFolder.why() << inside.why();
  ReviewFolders throughMount(localFileSystem(), {q(tree.path("mnt/data"))});
  EXPECT_TRUE(throughMount.hold(q(tree.path("data/top.bin"))));
  EXPECT_TRUE(throughMount.hold(q(tree.path("mnt/data/mounted/out.bin"))));
  ReviewFolders outside(localFileSystem(), {q(tree.path("outside"))});
  EXPECT_FALSE(outside.hold(q(tree.path("mnt/data/top.bin"))));
}

// `json` with `added` put right after the first `after` in it.
std::string withSecondKey(const std::string& json, const std::string& after, const std::string& added) {
  const std::size_t at = json.find(after);
  EXPECT_NE(at, std::string::npos) << after;
  return at == std::string::npos ? json : json.substr(0, at + after.size()) + "," + added + json.substr(at + after.size());
}

// A damaged, hostile or foreign file gives a clear error and no report.
TEST(ReviewReport, ADamagedReportIsRefusedWithAReason) {
  const FileStatus s = MemoryFileSystem::statusFor("/a", 4);
  const QList<DuplicateGroup> groups = {
      DuplicateGroup{"k", 4, {DuplicateFile{"/a", 4, {}, true, {}, s}, DuplicateFile{"/b", 4, {}, false, {}, s}}}};
  const std::string good = reviewReportJson(reportOf({ExactScanOptions{{"/r"}, 1}}, groups));
  ASSERT_TRUE(parseReviewReport(good).report);
  const auto edited = [&](const std::function<void(nlohmann::ordered_json&)>& edit) {
    nlohmann::ordered_json j = nlohmann::ordered_json::parse(good);
    edit(j);
    return j.dump();
  };
  using J = nlohmann::ordered_json;
  const struct {
    const char* what;
    std::string bytes;
    const char* says;
  } cases[] = {
      {"empty", "", "not valid JSON"},
      {"cut short", good.substr(0, good.size() / 2), "not valid JSON"},
      {"not an object", "[1,2]", "not a report"},
      {"another program's JSON", R"({"groups":[]})", "not a review report"},
      {"a later version", edited([](J& j) { j["version"] = 3; }), "version 3"},
      {"version 0", edited([](J& j) { j["version"] = 0; }), "version 0"},
      {"unknown keep rule", edited([](J& j) { j["keepRule"] = "Oldest"; }), "keepRule"},
      {"relative reference folder", edited([](J& j) { j["referenceFolders"] = J::array({J{{"path", "ref"}}}); }), "reference folder 1"},
      {"reference folders as text", edited([](J& j) { j["referenceFolders"] = "/ref"; }), "\"referenceFolders\" is not a list"},
      {"empty exclusion", edited([](J& j) { j["exclusions"] = J::array({J{{"pattern", ""}}}); }), "exclusion 1"},
      {"negative largest size", edited([](J& j) { j["maxSize"] = -1; }), "\"maxSize\""},
      {"unknown mode", edited([](J& j) { j["mode"] = "Exact"; }), "unknown mode"},
      {"nested deep", std::string(10000, '[') + std::string(10000, ']'), "nested deeper"},
      {"size as text", edited([](J& j) { j["groups"][0]["members"][0]["size"] = "4"; }), "\"size\" is not a whole number"},
      {"negative size", edited([](J& j) { j["groups"][0]["members"][0]["size"] = -1; }), "out of range"},
      {"negative inode", edited([](J& j) { j["groups"][0]["members"][1]["inode"] = -3; }), "\"inode\""},
      {"missing ctime", edited([](J& j) { j["groups"][0]["members"][1].erase("changedNs"); }), "\"changedNs\" is missing"},
      {"ticked as 1", edited([](J& j) { j["groups"][0]["members"][1]["ticked"] = 1; }), "\"ticked\""},
      {"hex and text disagree", edited([](J& j) { j["groups"][0]["members"][1]["path"] = "/c"; j["groups"][0]["members"][1]["pathHex"] = "2f62"; }), "does not agree"},
      {"hex of nothing", edited([](J& j) { j["groups"][0]["members"][1]["pathHex"] = ""; }), "does not agree"},
      {"odd hex", edited([](J& j) { j["groups"][0]["members"][1]["pathHex"] = "2f6"; }), "odd length"},
      {"relative path", edited([](J& j) { j["groups"][0]["members"][1]["pathHex"] = "62"; j["groups"][0]["members"][1]["path"] = "b"; }), "absolute"},
      {"NUL in a path", edited([](J& j) { j["groups"][0]["members"][1]["pathHex"] = "2f0062"; j["groups"][0]["members"][1]["path"] = std::string("/\0b", 3); }), "absolute"},
      {"one member", edited([](J& j) { j["groups"][0]["members"].erase(1); }), "at least two"},
      {"no original", edited([](J& j) { j["groups"][0]["members"][0]["original"] = false; }), "original"},
      {"a file twice", edited([](J& j) { j["groups"][0]["members"][1] = j["groups"][0]["members"][0]; }), "listed twice"},
      {"member not an object", edited([](J& j) { j["groups"][0]["members"][1] = 7; }), "not an object"},
      {"bad date", edited([](J& j) { j["scannedAt"] = "yesterday"; }), "scannedAt"},
      {"bad option", edited([](J& j) { j["options"]["minSize"] = 1.5; }), "minSize"},
      // A repeated key: the reader would see only one of its values.
      {"a path twice in a member", withSecondKey(good, R"({"path":"/b")", R"("path":"/elsewhere")"), "\"path\" twice"},
      {"a tick twice in a member", withSecondKey(good, R"("ticked":false)", R"("ticked":true)"), "\"ticked\" twice"},
      {"the mode twice", withSecondKey(good, R"("mode":"exact")", R"("mode":"music")"), "\"mode\" twice"},
      {"an option twice", withSecondKey(good, R"("minSize":1)", R"("minSize":1)"), "\"minSize\" twice"},
      {"a folder's path twice", withSecondKey(good, R"({"path":"/r")", R"("path":"/")"), "\"path\" twice"},
      {"a group's key twice", withSecondKey(good, R"("key":"k")", R"("key":"j")"), "\"key\" twice"},
      {"an object of many keys", edited([](J& j) { for (int i = 0; i < 100; ++i) j["options"]["k" + std::to_string(i)] = i; }), "more keys"},
  };
  for (const auto& c : cases) {
    const ReviewReportRead read = parseReviewReport(c.bytes);
    EXPECT_FALSE(read.report) << c.what;
    EXPECT_NE(read.error.toStdString().find(c.says), std::string::npos) << c.what << ": " << read.error.toStdString();
  }

  // Past the limits, before a large tree is built: smaller limits show it.
  const ReviewReportLimits small{/*maxBytes=*/4 * good.size(), /*maxValues=*/200, /*maxGroups=*/1, /*maxMembers=*/3};
  const struct {
    const char* what;
    std::string bytes;
    const char* says;
  } large[] = {
      {"too many bytes", good + std::string(3 * good.size() + 1, ' '), "too large"},
      {"too many values", [] {
         std::string zeros = "[0";
         for (int i = 0; i < 300; ++i) zeros += ",0";
         return zeros + "]";
       }(), "more values"},
      {"too many groups", edited([](J& j) { j["groups"].push_back(j["groups"][0]); }), "too many"},
      {"too many files", edited([](J& j) { j["groups"][0]["members"].push_back(j["groups"][0]["members"][0]); j["groups"][0]["members"].push_back(j["groups"][0]["members"][0]); }), "too many"},
  };
  for (const auto& c : large) {
    const ReviewReportRead read = parseReviewReport(c.bytes, small);
    EXPECT_FALSE(read.report) << c.what;
    EXPECT_NE(read.error.toStdString().find(c.says), std::string::npos) << c.what << ": " << read.error.toStdString();
  }
}

// Acting on a review removes what it ticked, or with no tick every copy but
// each group's original, as after a scan.
// The groups are read as they stream past, the rest afterwards: the order of
// the keys changes nothing, keys this version does not know are passed over
// whatever they hold, and a damaged group is reported only after the file
// proved to be JSON and a report whose other parts are right.
TEST(ReviewReport, KeyOrderAndUnknownKeysChangeNothingAndTheFirstFaultInReadingOrderIsNamed) {
  const auto member = [](const char* path, std::int64_t size, bool original) {
    const FileStatus s = MemoryFileSystem::statusFor(path, size);
    return DuplicateFile{path, size, QDateTime::fromMSecsSinceEpoch(s.modifiedNs / 1000000, Qt::UTC), original, {}, s};
  };
  const QList<DuplicateGroup> groups = {DuplicateGroup{"k", 4, {member("/a", 4, true), member("/b", 4, false)}},
                                        DuplicateGroup{"m", 9, {member("/c", 9, false), member("/d", 9, true)}}};
  const ReviewReport written = reportOf({ExactScanOptions{{"/r"}, 1}}, groups, {"/b"});
  const std::string good = reviewReportJson(written);
  using J = nlohmann::ordered_json;
  const J parsed = J::parse(good);
  const auto edited = [&](const std::function<void(J&)>& edit) {
    J j = parsed;
    edit(j);
    return j.dump();
  };
  J reversed = J::object();
  std::vector<std::pair<std::string, J>> keys;
  for (const auto& item : parsed.items()) keys.emplace_back(item.key(), item.value());
  for (auto it = keys.rbegin(); it != keys.rend(); ++it) reversed[it->first] = it->second;
  const std::string later = edited([](J& j) {
    j["groups"][0]["note"] = J{{"members", J::array({1, 2})}, {"path", "/x"}};
    j["groups"][1]["members"][0]["tags"] = J::array({"/y", 1});
    j["groups"][1]["members"][0]["extra"] = nullptr;
    j["options"]["groups"] = J::array({7});
  });
  for (const std::string& bytes : {reversed.dump(), later}) {
    const ReviewReportRead read = parseReviewReport(bytes);
    ASSERT_TRUE(read.report) << read.error.toStdString();
    expectSameGroups(read.report->groups, groups);
    EXPECT_EQ(read.report->ticked, QSet<QString>{"/b"});
    EXPECT_EQ(reviewReportJson(*read.report), good);
  }

  const auto badMember = [](J& j) { j["groups"][1]["members"][1]["size"] = "9"; };
  const struct {
    const char* what;
    std::string bytes;
    const char* says;
  } cases[] = {
      {"the second group", edited(badMember), "group 2, member 2: \"size\" is not a whole number"},
      {"the first of two damaged groups", edited([&](J& j) { badMember(j); j["groups"][0]["key"] = 1; }), "group 1: \"key\""},
      {"a group that is a list", edited([](J& j) { j["groups"][1] = J::array({1}); }), "group 2 is not an object"},
      {"members that are an object", edited([](J& j) { j["groups"][0]["members"] = J::object(); }), "group 1: \"members\" is not a list"},
      {"no members", edited([](J& j) { j["groups"][0].erase("members"); }), "group 1: \"members\" is missing"},
      {"a file in two groups", edited([](J& j) { j["groups"][1]["members"][0]["path"] = "/a"; }), "group 2, member 1: the file is listed twice"},
      {"then not JSON", edited(badMember).substr(0, good.size() - 2), "not valid JSON"},
      {"then a key twice", withSecondKey(edited(badMember), R"("version":2)", R"("version":2)"), "\"version\" twice"},
      {"and another format", edited([&](J& j) { badMember(j); j["format"] = "other"; }), "not a review report"},
      {"and an unknown mode", edited([&](J& j) { badMember(j); j["mode"] = "x"; }), "unknown mode"},
      {"and no groups key", edited([](J& j) { j.erase("groups"); }), "\"groups\" is missing"},
      {"and groups as text", edited([](J& j) { j["groups"] = "none"; }), "\"groups\" is not a list"},
  };
  for (const auto& c : cases) {
    const ReviewReportRead read = parseReviewReport(c.bytes);
    EXPECT_FALSE(read.report) << c.what;
    EXPECT_NE(read.error.toStdString().find(c.says), std::string::npos) << c.what << ": " << read.error.toStdString();
  }
  // Past the number of groups, that is what is wrong, whatever the groups hold.
  const ReviewReportRead tooMany = parseReviewReport(edited(badMember), {std::size_t{1} << 20, 10000, 1, 100});
  EXPECT_NE(tooMany.error.toStdString().find("too many entries in \"groups\""), std::string::npos)
      << tooMany.error.toStdString();
}

TEST(ReviewReport, TheTicksOrElseTheCopiesAreWhatAnActionRemoves) {
  const auto member = [](const char* path, bool original) {
    return DuplicateFile{path, 4, {}, original, {}, MemoryFileSystem::statusFor(path, 4)};
  };
  const QList<DuplicateGroup> groups = {DuplicateGroup{"k1", 4, {member("/a", true), member("/b", false), member("/c", false)}},
                                        DuplicateGroup{"k2", 4, {member("/d", true), member("/e", false)}}};
  const QList<RemovalRequest> copies = reviewRequests(reportOf({ExactScanOptions{}}, groups));
  ASSERT_EQ(copies.size(), 2);
  EXPECT_EQ(copies[0].paths, (QStringList{"/b", "/c"}));
  EXPECT_EQ(copies[1].paths, QStringList{"/e"});

  const QList<RemovalRequest> ticked = reviewRequests(reportOf({ExactScanOptions{}}, groups, {"/a", "/c"}));
  ASSERT_EQ(ticked.size(), 1);
  EXPECT_EQ(ticked[0].paths, (QStringList{"/a", "/c"}));
  EXPECT_FALSE(ticked[0].mayRemoveEveryCopy);
}

// Undo puts trashed files back where they were, but never over a file that
// took the path meanwhile.
TEST(TrashUndo, RestoresEachFileUnlessItsPathIsTaken) {
  MemoryFileSystem fs;
  fs.addAll({"/a", "/b", "/c"}, 4);
  QList<TrashedItem> items;
  for (const QString& path : {QStringLiteral("/b"), QStringLiteral("/c")}) {
    const FileStatus status = *fs.status(path);
    const FsResult<TrashedFile> trashed = fs.moveToTrash(path, status);
    ASSERT_TRUE(trashed.ok());
    items.append(TrashedItem{path, status, *trashed.value});
  }
  fs.add("/c", 9);  // a new file where /c was

  const QList<RestoreOutcome> outcomes = restoreTrashed(fs, items);
  ASSERT_EQ(outcomes.size(), 2);
  EXPECT_EQ(outcomes[0].status, RestoreStatus::restored);
  EXPECT_EQ(outcomes[1].status, RestoreStatus::pathTaken);
  EXPECT_TRUE(fs.exists("/b"));
  EXPECT_EQ(fs.status("/c")->size, 9);
  EXPECT_EQ(fs.inTrash().size(), 1);  // the one not restored stays in the trash

  // Listed again: the group as it was, less the file still in the trash.
  const auto member = [&](const char* path, bool original) {
    return DuplicateFile{path, 4, {}, original, {}, MemoryFileSystem::statusFor(path, 4)};
  };
  const QList<DuplicateGroup> before = {DuplicateGroup{"k", 4, {member("/a", true), member("/b", false), member("/c", false)}}};
  const QList<DuplicateGroup> after = groupsAfterRestore(before, items, outcomes);
  ASSERT_EQ(after.size(), 1);
  ASSERT_EQ(after[0].files.size(), 2);
  EXPECT_EQ(after[0].files[0].path, "/a");
  EXPECT_EQ(after[0].files[1].path, "/b");
  // Nothing restored of a pair: no group to list.
  EXPECT_TRUE(groupsAfterRestore({DuplicateGroup{"p", 4, {member("/a", true), member("/c", false)}}}, {items[1]},
                                 {outcomes[1]})
                  .isEmpty());
}

}  // namespace

namespace {

TEST(ReviewCsv, OneRowPerMemberWithFieldsQuotedWhereNeeded) {
  const QDateTime t = QDateTime::fromSecsSinceEpoch(86400, Qt::UTC);
  const QList<DuplicateGroup> groups = {
      DuplicateGroup{"k", 4, {DuplicateFile{"/d/a", 4, t, true, {}}, DuplicateFile{"/d/b, \"c\"\n", 4, t, false, {}}}},
      DuplicateGroup{"m", 2, {DuplicateFile{"=cmd", 2, t, true, {}}, DuplicateFile{q("/d/\xff"), 2, t, false, {}}}}};
  EXPECT_EQ(reviewCsv(groups, {"/d/b, \"c\"\n"}),
            "group,path,size,modified,original,ticked\r\n"
            "1,/d/a,4,1970-01-02T00:00:00Z,yes,no\r\n"
            "1,\"/d/b, \"\"c\"\"\n\",4,1970-01-02T00:00:00Z,no,yes\r\n"
            "2,'=cmd,2,1970-01-02T00:00:00Z,yes,no\r\n"
            "2,/d/\xef\xbf\xbd,2,1970-01-02T00:00:00Z,no,no\r\n");
}

}  // namespace
