/*
 * Tests how a keep policy picks the one original of each duplicate group, and which members
 * copiesOf then offers for removal. The policy tests build groups in memory with groupOf, pass
 * them through applyKeepPolicy or withOriginalBy, and expect the chosen original at the front of
 * the files. Two of them hand the result on to copiesOf, which relies on the marks the policy
 * left. Folder sets share one in-memory file system.
 */
#include "app/src/logic/removal/keep_policy.h"

#include "app/src/logic/removal/removal_guard.h"
#include "testing/memory_file_system.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// A function-local static, built at the first call, so the reference stays valid for every folder
// set the tests make.
const MemoryFileSystem& noDisk() {
  static const MemoryFileSystem fs;
  return fs;
}

struct Member {
  const char* path;
  std::int64_t size;
  int minute;  // modification time
  FileInformation info = {};
};

ImageFileInfo picture(int width, int height) { return ImageFileInfo{width, height, QStringLiteral("JPEG"), 0, {}}; }

AudioFileInfo song(std::optional<int> kbps, std::optional<Milliseconds> duration = std::nullopt) {
  AudioFileInfo info;
  info.title = QStringLiteral("t");
  info.bitrateKbps = kbps;
  info.duration = duration;
  return info;
}

// As the engines report it: oldest first and marked.
DuplicateGroup groupOf(const QString& key, const std::vector<Member>& members) {
  // The size comes from the first member, so `members` must not be empty.
  DuplicateGroup group{key, members.front().size, {}};
  for (const Member& m : members) {
    const QDateTime modified = QDateTime::fromSecsSinceEpoch(1700000000 + m.minute * 60, Qt::UTC);
    // The list is empty only when the first member is added, so that one alone is marked as
    // original, whatever its minute; nothing is sorted here.
    group.files.append(DuplicateFile{QString::fromUtf8(m.path), m.size, modified, group.files.isEmpty(), m.info,
                                     MemoryFileSystem::statusFor(QString::fromUtf8(m.path), m.size)});
  }
  return group;
}

QStringList pathsOf(const QList<RemovalRequest>& requests) {
  QStringList paths;
  for (const RemovalRequest& request : requests) paths << request.paths;
  return paths;
}

TEST(KeepPolicy, EachRuleNamesOneOriginalAndTicksTheRest) {
  // Same time and size, other formats: only the rule's own criterion or the
  // fallbacks (oldest, then path) can separate them.
  const DuplicateGroup photos = groupOf(QStringLiteral("photos"), {
      {"/p/Backup/old bmp/a.bmp", 900, 0, picture(1544, 1028)},
      {"/p/Export/a.jpg", 500, 0, picture(3088, 2056)},
      {"/p/a.jpg", 500, 0, picture(3088, 2056)},
      {"/p/Edits/deeper/a.png", 2000, 5, picture(3088, 2056)},
  });
  // For s.ogg, 5000 bytes are 40000 bits, over 0.2 s: 200 kbit/s, below the 256 of s.m4a.
  const DuplicateGroup songs = groupOf(QStringLiteral("songs"), {
      {"/m/old/s.mp3", 3000, 0, song(128)},
      {"/m/s.ogg", 5000, 1, song(std::nullopt, Milliseconds(200))},  // no tag: 200 kbit/s from size and time
      {"/m/rip/s.flac", 4000, 2, song(std::nullopt)},
      {"/m/s.m4a", 4000, 3, song(256)},
  });
  // The order matters to firstFolder: a.png lies below both /p/Edits and /p, the other photos only
  // below /p, so listing the nested folder first lets a.png win. /m/rip does the same for s.flac.
  const QStringList folders = {QStringLiteral("/p/Edits"), QStringLiteral("/m/rip"), QStringLiteral("/p"),
                               QStringLiteral("/m")};
  // Ties decide several rows. For oldest, three photos share minute 0 and the path picks
  // /p/Backup, as "B" sorts before "E" and "a". For shortestPath, s.ogg and s.m4a have 8
  // characters each and the older s.ogg wins.
  const struct {
    KeepRule rule;
    const char* reference;  // reference folders split by "|", or none
    const char* photo;      // the expected originals
    const char* track;
  } cases[] = {
      {KeepRule::oldest, nullptr, "/p/Backup/old bmp/a.bmp", "/m/old/s.mp3"},
      {KeepRule::newest, nullptr, "/p/Edits/deeper/a.png", "/m/s.m4a"},
      {KeepRule::largest, nullptr, "/p/Edits/deeper/a.png", "/m/s.ogg"},
      // Equal pixels (or none, for songs): the larger file, then the older one, then the path.
      {KeepRule::resolution, nullptr, "/p/Edits/deeper/a.png", "/m/s.ogg"},
      // Lossless first; pictures have no bit rate and fall to their size.
      {KeepRule::bitrate, nullptr, "/p/Edits/deeper/a.png", "/m/rip/s.flac"},
      {KeepRule::shortestPath, nullptr, "/p/a.jpg", "/m/s.ogg"},
      {KeepRule::firstFolder, nullptr, "/p/Edits/deeper/a.png", "/m/rip/s.flac"},
      // A reference member comes first whatever the rule says.
      {KeepRule::resolution, "/p/Backup", "/p/Backup/old bmp/a.bmp", "/m/s.ogg"},
      {KeepRule::newest, "/m/old/", "/p/Edits/deeper/a.png", "/m/old/s.mp3"},
      // Two reference members: the rule chooses between them.
      {KeepRule::shortestPath, "/p/Edits|/p/Export", "/p/Export/a.jpg", "/m/s.ogg"},
  };
  for (const auto& c : cases) {
    // Splitting an empty string gives one empty entry, not none, so a row without reference
    // folders gets an empty list instead.
    const QStringList reference = c.reference ? QString::fromUtf8(c.reference).split('|') : QStringList{};
    const KeepPolicy policy{c.rule, FolderSet(noDisk(), reference), FolderSet(noDisk(), folders)};
    const QList<DuplicateGroup> kept = applyKeepPolicy({photos, songs}, policy);
    const std::string name = keepRuleName(c.rule).toStdString() + (c.reference ? std::string(" ") + c.reference : "");
    ASSERT_EQ(kept.size(), 2) << name;
    for (const DuplicateGroup& group : kept) {
      const QString expected = QString::fromUtf8(group.key == QLatin1String("photos") ? c.photo : c.track);
      ASSERT_EQ(group.files.size(), 4) << name;
      EXPECT_EQ(group.files.front().path, expected) << name;
      // The group's size must follow the new original: photos starts at 900 from a.bmp and becomes
      // 2000 once a.png is chosen.
      EXPECT_EQ(group.size, group.files.front().size) << name;
      EXPECT_EQ(std::count_if(group.files.begin(), group.files.end(), [](const DuplicateFile& f) { return f.isOriginal; }),
                1)
          << name;
      EXPECT_TRUE(group.files.front().isOriginal) << name;
    }
    // Ticked: every member but the original and the reference members.
    QStringList ticked = pathsOf(copiesOf(kept, policy.referenceFolders));
    QStringList expectedTicks;
    for (const DuplicateGroup& group : kept) {
      for (const DuplicateFile& f : group.files) {
        if (!f.isOriginal && !policy.referenceFolders.contains(f.path)) expectedTicks << f.path;
      }
    }
    // Comparing lists checks the order too. Of 8 members 2 are originals, which leaves 6; with
    // /p/Edits|/p/Export, a.png is a reference member but not the original, which leaves 5.
    EXPECT_EQ(ticked, expectedTicks) << name;
    // One tick fewer where a reference member is not the original.
    EXPECT_EQ(ticked.size(), c.reference && std::strchr(c.reference, '|') ? 5 : 6) << name;
  }
}

TEST(KeepPolicy, ExactTiesFallToThePathAndAnyInputOrderGivesTheSameOriginal) {
  // Only the text of the path differs. /a/x is in the middle in both orders, and the mark from
  // groupOf stays on /b/x, so neither the position nor the old mark can give the expected answer.
  const std::vector<Member> members = {{"/b/x", 10, 0}, {"/a/x", 10, 0}, {"/c/x", 10, 0}};
  for (KeepRule rule : kKeepRules) {
    const KeepPolicy policy{rule, {}, {}};
    DuplicateGroup forward = groupOf(QStringLiteral("k"), members);
    DuplicateGroup backward = forward;
    std::reverse(backward.files.begin(), backward.files.end());
    EXPECT_EQ(withOriginalBy(forward, policy).files.front().path, QStringLiteral("/a/x")) << keepRuleName(rule).toStdString();
    EXPECT_EQ(withOriginalBy(backward, policy).files.front().path, QStringLiteral("/a/x")) << keepRuleName(rule).toStdString();
  }
}

TEST(KeepPolicy, GroupsFoundOnlyInReferenceFoldersAreDropped) {
  const QList<DuplicateGroup> groups = {
      groupOf(QStringLiteral("inside"), {{"/ref/a", 5, 0}, {"/ref/sub/a", 5, 1}}),
      groupOf(QStringLiteral("mixed"), {{"/ref/b", 5, 1}, {"/data/b", 5, 0}}),
      groupOf(QStringLiteral("outside"), {{"/data/c", 5, 0}, {"/data/d/c", 5, 0}}),
      // "/reference" only shares a prefix of text with "/ref".
      groupOf(QStringLiteral("lookalike"), {{"/reference/e", 5, 0}, {"/ref/e", 5, 0}}),
  };
  const KeepPolicy policy{KeepRule::oldest, FolderSet(noDisk(), {QStringLiteral("/ref/")}), {}};
  const QList<DuplicateGroup> kept = applyKeepPolicy(groups, policy);
  // Stops the test on a wrong count, before the indexes below could run past the end.
  ASSERT_EQ(kept.size(), 3);
  EXPECT_EQ(kept[0].key, QStringLiteral("mixed"));
  EXPECT_EQ(kept[0].files.front().path, QStringLiteral("/ref/b"));  // newer, but in the reference folder
  EXPECT_EQ(kept[2].files.front().path, QStringLiteral("/ref/e"));
  // /data/c and /data/d/c tie on time, so the path keeps /data/c. /reference/e is ticked although
  // groupOf marked it, because /ref/e took over as original.
  EXPECT_EQ(pathsOf(copiesOf(kept, policy.referenceFolders)),
            (QStringList{QStringLiteral("/data/b"), QStringLiteral("/data/d/c"), QStringLiteral("/reference/e")}));
}

TEST(KeepRuleName, RoundTripsAndRejectsUnknownNames) {
  // This would also fail if two rules shared a name, since a name parses to one rule.
  for (KeepRule rule : kKeepRules) EXPECT_EQ(parseKeepRule(keepRuleName(rule)), rule);
  EXPECT_FALSE(parseKeepRule(QStringLiteral("Oldest")));
  EXPECT_FALSE(parseKeepRule(QString()));
}

}  // namespace
