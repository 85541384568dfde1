/*
 * Checks which folders are reported as copies of each other or as contained in another, by running
 * a real scan over temporary trees and passing its listing and duplicate groups to
 * findFolderGroups. Generated trees are compared with a slow reference that reads the disk again
 * and shares no code with the scan. Named cases spell out their expected groups by hand, including
 * links, which the reference handles more simply. The last test covers counts, sizes and the order
 * of groups. Paths are compared relative to a canonical root.
 */
#include "app/src/logic/grouping/folder_groups.h"

#include "app/src/logic/engines/exact_engine.h"
#include "app/src/logic/grouping/group_fold.h"
#include "core/src/platform/native_path.h"
#include "testing/temp_tree.h"

#include <QCryptographicHash>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>

#include <unistd.h>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// Both halves must come from the same scan, since findFolderGroups relates the duplicate groups to
// the folders of the listing.
struct Scanned {
  std::shared_ptr<const FolderTree> tree;
  QList<DuplicateGroup> groups;
};

// A real exact scan of `roots` that hands over its folder listing.
Scanned scanFolders(const std::vector<std::string>& roots, const QStringList& exclusions = {}) {
  ExactScanOptions options;
  for (const std::string& root : roots) options.roots << pathFromNative(root);
  // The one-byte minimum keeps empty files out of the duplicate groups. The cases below still
  // expect an empty file to tell folders apart, so that knowledge has to come from the listing.
  options.minSize = 1;
  options.limits.exclusions = exclusions;
  options.listFolders = true;
  GroupFold fold;
  Scanned scanned;
  ExactEngine(localFileSystem(), CancelToken(), 1).scan(options, [&](const ScanEvent& event) {
    if (const auto* g = std::get_if<GroupFoundEvent>(&event)) fold.add(*g);
    // The tree stays null unless the scan completes with a listing, so the tests assert it before
    // they dereference it.
    if (const auto* c = std::get_if<CompletedEvent>(&event)) scanned.tree = c->listing;
  });
  scanned.groups = fold.groups();
  return scanned;
}

// Group members as paths relative to `root`, each group sorted, for comparing.
using PathSets = std::set<std::vector<std::string>>;

// Cuts the root by length, so `path` must be the root or lie below it, and `root` must have no
// trailing slash. With root "/t/r", "/t/r/a/b" becomes "a/b"; the 1 skips the slash.
std::string relativeTo(const std::string& root, const QString& path) {
  const std::string native = toNativePath(path);
  return native == root ? "." : native.substr(root.size() + 1);
}

// Sorting the members and collecting the groups in a set removes the order in which they were
// reported, so a comparison says nothing about order.
PathSets identicalOf(const QList<FolderGroup>& groups, const std::string& root) {
  PathSets sets;
  for (const FolderGroup& group : groups) {
    if (group.kind != FolderGroupKind::identical) continue;
    std::vector<std::string> members;
    for (const FolderGroupMember& m : group.folders) members.push_back(relativeTo(root, m.path));
    std::sort(members.begin(), members.end());
    sets.insert(members);
  }
  return sets;
}

// (contained, container) pairs.
std::set<std::pair<std::string, std::string>> containedOf(const QList<FolderGroup>& groups, const std::string& root) {
  std::set<std::pair<std::string, std::string>> pairs;
  for (const FolderGroup& group : groups) {
    if (group.kind == FolderGroupKind::containedIn) {
      // In a containedIn group the first folder is the contained one and the second its container.
      pairs.insert({relativeTo(root, group.folders[0].path), relativeTo(root, group.folders[1].path)});
    }
  }
  return pairs;
}

// ---- The reference: each folder's content read straight from the disk ----

std::string digestOf(const fs::path& file) {
  // Loads the whole file into memory, which suits the small files these tests write.
  std::ifstream in(file, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  const std::string content = bytes.str();
  return QCryptographicHash::hash(QByteArray::fromStdString(content), QCryptographicHash::Sha256).toHex().toStdString();
}

// `signature` decides whether folders are identical, names and empty folders included. `contents`
// decides containment, where names do not matter and repeated content counts once.
struct RefFolder {
  bool complete = true;       // nothing below is left out
  std::string signature;      // sorted "relative path<TAB>digest" of files, "relative path/" of folders
  std::set<std::string> contents;  // digests below
  std::int64_t bytes = 0;
  std::vector<std::pair<std::string, std::int64_t>> files;  // relative path, size
};

// Every folder under `root` (relative path, "." for the root), not following
// links; files whose name ends with one of `excludedSuffixes` are left out.
std::map<std::string, RefFolder> referenceFolders(const std::string& root, const std::string& excludedSuffix = "") {
  // Each folder walks its entire subtree again instead of building on its subfolders. That is
  // quadratic, but it leaves no shortcut that could hide the same mistake as the code under test.
  std::map<std::string, RefFolder> folders;
  std::vector<fs::path> all{fs::path(root)};
  // The iterator does not descend into linked folders by default, but is_directory() looks through
  // a link, so links have to be ruled out separately.
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(root)) {
    if (e.is_directory() && !e.is_symlink()) all.push_back(e.path());
  }
  for (const fs::path& dir : all) {
    RefFolder f;
    std::vector<std::string> lines;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(dir)) {
      const std::string rel = fs::relative(e.path(), dir).string();
      const std::string name = e.path().filename().string();
      // The length is tested first because the subtraction in compare() would wrap around for a
      // name shorter than the suffix.
      const bool excluded = !excludedSuffix.empty() && name.size() > excludedSuffix.size() &&
                            name.compare(name.size() - excludedSuffix.size(), excludedSuffix.size(), excludedSuffix) == 0;
      // Since each folder walks everything below it, one left-out entry makes all the folders
      // above it incomplete as well. The link test comes first because the type tests would
      // describe the link's target.
      if (e.is_symlink() || (!e.is_regular_file() && !e.is_directory()) || (e.is_regular_file() && excluded)) {
        f.complete = false;
      } else if (e.is_directory()) {
        // The trailing slash tells an empty folder from an empty file of the same name, whose line
        // carries a tab and a digest.
        lines.push_back(rel + "/");
      } else {
        const std::string digest = digestOf(e.path());
        lines.push_back(rel + "\t" + digest);
        // An empty file's digest goes in too, so a container must hold an empty file if the
        // contained folder does.
        f.contents.insert(digest);
        f.bytes += static_cast<std::int64_t>(e.file_size());
        f.files.push_back({rel, static_cast<std::int64_t>(e.file_size())});
      }
    }
    // Directory iteration has no defined order; without sorting, two equal folders could get
    // different signatures.
    std::sort(lines.begin(), lines.end());
    for (const std::string& line : lines) f.signature += line + "\n";
    const std::string rel = dir == fs::path(root) ? "." : fs::relative(dir, root).string();
    folders[rel] = f;
  }
  return folders;
}

// Gives "a" for "a/b", "." for "a" and "" for ".". The empty result is no folder's key, so a climb
// towards the root finds nothing there and can stop.
std::string parentOf(const std::string& rel) {
  const std::size_t slash = rel.rfind('/');
  return rel == "." ? "" : slash == std::string::npos ? "." : rel.substr(0, slash);
}

// Strictly below: a folder is not below itself. The slash test keeps "a/xy" from counting as below
// "a/x".
bool isBelow(const std::string& rel, const std::string& folder) {
  return folder == "." ? rel != "." : rel.size() > folder.size() && rel.compare(0, folder.size(), folder) == 0 &&
                                         rel[folder.size()] == '/';
}

// Holds no container for a contained folder, because several may qualify. The test checks the
// reported container by its properties instead.
struct Expected {
  PathSets identical;
  std::set<std::string> contained;  // the contained folders
};

// Identical: equal signatures, something to free; a group whose folders sit
// each in a different folder of one other group is part of that group.
// Contained: from the top down, outside every grouped or contained folder.
Expected expectedFrom(const std::map<std::string, RefFolder>& folders) {
  std::map<std::string, std::vector<std::string>> bySignature;
  for (const auto& [rel, f] : folders) {
    // Folders that are incomplete or hold no bytes cannot be in an identical group.
    if (f.complete && f.bytes > 0) bySignature[f.signature].push_back(rel);
  }
  // Maps a folder to its signature, which doubles as the group's name. Folders without a twin are
  // absent, so a lookup also tells whether a folder is grouped at all.
  std::map<std::string, std::string> groupOf;
  for (const auto& [signature, members] : bySignature) {
    if (members.size() >= 2) {
      for (const std::string& m : members) groupOf[m] = signature;
    }
  }
  Expected expected;
  for (const auto& [signature, members] : bySignature) {
    if (members.size() < 2) continue;
    // A group is folded away when its members' parents all belong to one group and are all
    // different. If "a" and "b" are copies, "a/x" and "b/x" fold into them. With "a/y" and "b/y"
    // also equal there are four members but two parents, so the group stays, as the pairs inside
    // "a" are not explained by "a" and "b".
    std::set<std::string> parents;
    bool folded = true;
    const auto first = groupOf.find(parentOf(members.front()));
    for (const std::string& m : members) {
      const auto around = groupOf.find(parentOf(m));
      // One member whose parent is in no group, such as a loose copy, is enough to keep the whole
      // group listed.
      folded = folded && around != groupOf.end() && first != groupOf.end() && around->second == first->second;
      parents.insert(parentOf(m));
    }
    if (!(folded && parents.size() == members.size())) expected.identical.insert(members);
  }
  // Folders in path order (names here never hold a byte below '/').
  const auto join = [](const std::string& folder, const std::string& rel) {
    return folder == "." ? rel : folder + "/" + rel;
  };
  // `skipped` holds folders already settled, grouped or contained, whose subfolders need no look.
  // `listed` holds just the contained ones, which may not serve as containers.
  std::vector<std::string> skipped;
  std::vector<std::string> listed;
  for (const auto& [rel, f] : folders) {
    if (std::any_of(skipped.begin(), skipped.end(), [&](const std::string& s) { return isBelow(rel, s); })) continue;
    // Tested before containment, so a folder with an identical twin is not also reported as
    // contained.
    if (groupOf.count(rel)) {
      skipped.push_back(rel);
      continue;
    }
    // Something below that no identical group covers.
    const bool uncovered = std::any_of(f.files.begin(), f.files.end(), [&](const auto& file) {
      // An empty file frees nothing, so it cannot be the reason to list a folder.
      if (file.second == 0) return false;
      // Climbs from the file's folder up to and including `rel`. For "old" and the file
      // "partial/b.jpg" it visits "old/partial" and "old", then stops at ".".
      for (std::string up = parentOf(join(rel, file.first)); up != parentOf(rel); up = parentOf(up)) {
        if (groupOf.count(up)) return false;
      }
      return true;
    });
    // Something left out might exist nowhere else, so an incomplete folder is not called
    // contained. It may still be a container, as the test of `other` below does not ask for
    // completeness.
    if (!f.complete || f.bytes == 0 || !uncovered) continue;
    const bool hasContainer = std::any_of(folders.begin(), folders.end(), [&](const auto& other) {
      const std::string& y = other.first;
      // A folder above `rel` trivially holds all its contents and one below is part of it, so
      // neither says anything about a second copy.
      if (y == rel || isBelow(y, rel) || isBelow(rel, y)) return false;
      // Keeps two folders with the same contents from being contained in each other. The first in
      // path order is listed, and the second then finds that one barred as its container.
      if (std::any_of(listed.begin(), listed.end(), [&](const std::string& l) { return y == l || isBelow(y, l); })) {
        return false;
      }
      // std::includes needs sorted ranges, which the std::set members provide.
      return std::includes(other.second.contents.begin(), other.second.contents.end(), f.contents.begin(),
                           f.contents.end());
    });
    if (hasContainer) {
      expected.contained.insert(rel);
      listed.push_back(rel);
      skipped.push_back(rel);
    }
  }
  return expected;
}

// The temporary directory may be reached through a link. relativeTo() cuts by length, so the root
// has to be spelled the way resolved paths are.
std::string canonical(const std::string& path) { return fs::canonical(path).string(); }

// ---- Generated trees ----

class TreeMaker {
 public:
  // Keeps a reference to the tree, so the TempTree must outlive the maker. The pool has ten
  // contents in three sizes, 40, 47 and 54 bytes.
  TreeMaker(const TempTree& tree, unsigned seed) : tree_(tree), rng_(seed) {
    // Several contents of one size, so that sizes alone never decide.
    for (int i = 0; i < 10; ++i) pool_.push_back(std::string(40 + (i % 3) * 7, static_cast<char>('a' + i)));
  }

  // Gives 0 to n - 1, so `n` must be at least 1. The standard fixes the generator's sequence but
  // not the distribution's, so a seed may build a different tree with another standard library.
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

  // A folder of a few files drawn from the pool, maybe an empty file, an
  // empty folder and a subfolder of its own.
  void fill(const std::string& folder, int depth) {
    tree_.mkdir(folder);
    // At least one file, so "f0" exists in a freshly filled folder and change() has something to
    // work on.
    const int files = 1 + pick(4);
    for (int f = 0; f < files; ++f) tree_.write(folder + "/f" + std::to_string(f), pool_[pick(static_cast<int>(pool_.size()))]);
    if (pick(4) == 0) tree_.write(folder + "/empty", "");
    if (pick(5) == 0) tree_.mkdir(folder + "/nothing");
    // Recursion stops at depth 2, so a tree started at 0 has at most three levels.
    if (depth < 2 && pick(2) == 0) fill(folder + "/sub", depth + 1);
  }

  void copy(const std::string& from, const std::string& to) {
    // fs::copy does not create missing parents, needed for targets such as "copies/c3/deep/x".
    // copy_symlinks keeps a link as a link; by default the copy would hold a plain file and count
    // as complete.
    fs::create_directories(fs::path(tree_.path(to)).parent_path());
    fs::copy(tree_.path(from), tree_.path(to), fs::copy_options::recursive | fs::copy_options::copy_symlinks);
  }

  // One change that a copy may have had since.
  void change(const std::string& folder) {
    const std::string file = tree_.path(folder + "/f0");
    // A copy of a changed copy may have lost its f0 already.
    if (!fs::exists(file)) tree_.write(folder + "/f0", pool_[0]);
    // Renames, additions and edits change the signature, while an excluded file or a link makes
    // the folder incomplete instead. Some of these leave the contents unchanged, so the folder can
    // still be contained.
    switch (pick(8)) {
      case 0: fs::rename(file, tree_.path(folder + "/renamed")); break;
      case 1: tree_.write(folder + "/added", pool_[pick(static_cast<int>(pool_.size()))]); break;
      case 2: fs::remove(file); break;  // now contained in its original, unless that was its only file
      case 3: tree_.write(folder + "/f0", "changed bytes"); break;
      case 4: tree_.write(folder + "/empty2", ""); break;
      case 5: tree_.mkdir(folder + "/nothing2"); break;
      case 6: tree_.write(folder + "/left.tmp", "excluded"); break;
      default: fs::create_symlink(file, tree_.path(folder + "/link")); break;
    }
  }

 private:
  const TempTree& tree_;
  std::mt19937 rng_;
  std::vector<std::string> pool_;
};

TEST(FolderGroups, GeneratedTreesMatchTheReadOfEveryFolderFromDisk) {
  for (unsigned seed = 1; seed <= 8; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    TempTree tree;
    TreeMaker maker(tree, seed);
    for (int t = 0; t < 5; ++t) maker.fill("src/t" + std::to_string(t), 0);
    // Whole-tree copies (nested pairs fold into them), copies of one folder,
    // changed copies, copies inside copies.
    maker.copy("src", "mirror/src");
    // Each copy gets its own target, since fs::copy fails on files that exist. About half lie
    // under "deep/x", which adds outer folders with nothing else in them and tests that the
    // outermost is reported.
    for (int c = 0; c < 8; ++c) {
      const std::string from = "src/t" + std::to_string(maker.pick(5));
      const std::string to = "copies/c" + std::to_string(c) + (maker.pick(2) ? "/deep/x" : "");
      maker.copy(from, to);
      if (maker.pick(2) == 0) maker.change(to);
    }
    maker.copy("copies", "mirror/again");
    // "c0" may hold just "deep/x"; change() then writes an "f0" beside "deep" first.
    if (maker.pick(2) == 0) maker.change("mirror/again/c0");

    const std::string root = canonical(tree.root());
    const Scanned scanned = scanFolders({root}, {QStringLiteral("*.tmp")});
    ASSERT_TRUE(scanned.tree);
    const QList<FolderGroup> groups = findFolderGroups(*scanned.tree, scanned.groups);
    // The suffix must match the "*.tmp" exclusion given to the scan, or the two sides would judge
    // different files.
    const Expected expected = expectedFrom(referenceFolders(root, ".tmp"));
    EXPECT_EQ(identicalOf(groups, root), expected.identical);
    const auto contained = containedOf(groups, root);
    std::set<std::string> containedFolders;
    const std::map<std::string, RefFolder> folders = referenceFolders(root, ".tmp");
    for (const auto& [x, y] : contained) {
      containedFolders.insert(x);
      // at() throws for a path the reference does not know, so a reported folder that is not on
      // disk fails the test.
      const RefFolder& inner = folders.at(x);
      const RefFolder& outer = folders.at(y);
      EXPECT_TRUE(std::includes(outer.contents.begin(), outer.contents.end(), inner.contents.begin(),
                                inner.contents.end()))
          << x << " in " << y;
      EXPECT_FALSE(isBelow(x, y) || isBelow(y, x)) << x << " in " << y;
    }
    // The contained folders must match exactly, neither missing nor extra, whereas the containers
    // were checked one by one above.
    EXPECT_EQ(containedFolders, expected.contained);
  }
}

// An empty `roots` function means the canonical root of the tree. The members in `identical` must
// be written in sorted order, as identicalOf() sorts what it compares them with.
struct Case {
  const char* name;
  std::function<void(const TempTree&)> make;
  std::function<std::vector<std::string>(const TempTree&)> roots;  // below the tree's root by default
  PathSets identical;
  std::set<std::pair<std::string, std::string>> contained;
};

// Has two files with bytes, an empty file and an empty folder, so two albums are identical only if
// all of these match. The bytes come to 13 + 14 = 27.
void writeAlbum(const TempTree& tree, const std::string& folder) {
  tree.write(folder + "/a.jpg", "first picture");
  tree.write(folder + "/b.jpg", "second picture");
  tree.write(folder + "/notes.txt", "");
  tree.mkdir(folder + "/empty");
}

TEST(FolderGroups, NamedCases) {
  const std::vector<Case> cases = {
      {"only the outermost of nested copies is shown",
       [](const TempTree& t) {
         writeAlbum(t, "photos/2019");
         writeAlbum(t, "backup/photos/2019");
         // A copy of the inner folder alone stays listed with it.
         writeAlbum(t, "loose/2019");
         // Without this file "loose" would hold nothing but the album and could be reported as
         // contained. Its content exists nowhere else, which rules that out.
         t.write("loose/readme", "only here");
       },
       {},
       {{"backup/photos", "photos"}, {"backup/photos/2019", "loose/2019", "photos/2019"}},
       {}},
      {"two copies inside one folder of a pair are still a pair",
       [](const TempTree& t) {
         // The parents "a" and "b" cover four albums, two in each, so the inner group is not
         // folded into the outer pair.
         for (const char* f : {"a/x", "a/y", "b/x", "b/y"}) writeAlbum(t, f);
       },
       {},
       {{"a", "b"}, {"a/x", "a/y", "b/x", "b/y"}},
       {}},
      {"an excluded file keeps its folder from being identical",
       [](const TempTree& t) {
         writeAlbum(t, "a");
         writeAlbum(t, "b");
         // The excluded file makes "b" incomplete, yet "b" still holds everything in "a", so "a"
         // is listed as contained in it.
         t.write("b/cache.tmp", "left out");
       },
       {},
       {},
       {{"a", "b"}}},
      {"a link or a special file keeps its folder from being identical",
       [](const TempTree& t) {
         // The pipe makes "a" incomplete and the link does the same to "b", so neither can be
         // identical or contained.
         writeAlbum(t, "a");
         writeAlbum(t, "b");
         ::symlink("a.jpg", t.path("b/link").c_str());
         ::mkfifo(t.path("a/pipe").c_str(), 0600);
       },
       {},
       {},
       {}},
      {"an empty file tells folders apart",
       [](const TempTree& t) {
         writeAlbum(t, "a");
         writeAlbum(t, "b");
         // Both folders already hold an empty file, so their sets of contents stay equal. "a"
         // comes first in path order and is the one listed.
         t.write("b/more.txt", "");
       },
       {},
       {},
       {{"a", "b"}}},
      {"an empty folder tells folders apart; of two with the same files, the first is listed",
       [](const TempTree& t) {
         writeAlbum(t, "a");
         writeAlbum(t, "c");
         t.mkdir("c/more");
       },
       {},
       {},
       {{"a", "c"}}},
      {"a folder missing a file, another renamed, is contained in its original",
       [](const TempTree& t) {
         writeAlbum(t, "orig/album");
         // The whole of "old" is reported, not "old/partial", because the search goes from the top
         // down and "old" holds nothing more. "orig" is not contained, as its first picture has no
         // other copy.
         t.write("old/partial/b-renamed.jpg", "second picture");
         t.write("old/partial/notes.txt", "");
       },
       {},
       {},
       {{"old", "orig/album"}}},
      {"a folder reached again through a link and an overlapping root counts once",
       [](const TempTree& t) {
         writeAlbum(t, "a/album");
         writeAlbum(t, "b/album");
         ::symlink(t.path("a").c_str(), t.path("via-link").c_str());
       },
       [](const TempTree& t) {
         // Three roots lead to "a/album": the tree, the link and the folder itself. If it were
         // counted more than once, it would appear as a copy of itself.
         return std::vector<std::string>{canonical(t.root()), t.path("via-link"), canonical(t.path("a/album"))};
       },
       {{"a", "b"}},
       {}},
      {"hard links are the same files, not copies",
       [](const TempTree& t) {
         writeAlbum(t, "a/album");
         writeAlbum(t, "c/album");
         // Creates the folder the links go into and the empty subfolder, so "b/album" looks the
         // same as the others by name and content. It is still expected in no group, because
         // deleting one name of a hard-linked file frees nothing.
         fs::create_directories(t.path("b/album/empty"));
         for (const char* name : {"a.jpg", "b.jpg", "notes.txt"}) {
           ::link(t.path(std::string("a/album/") + name).c_str(), t.path(std::string("b/album/") + name).c_str());
         }
       },
       {},
       {{"a", "c"}},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh tree for each case, so files of one cannot become copies or containers in the next.
    TempTree tree;
    c.make(tree);
    const std::string root = canonical(tree.root());
    const Scanned scanned = scanFolders(c.roots ? c.roots(tree) : std::vector<std::string>{root}, {"*.tmp"});
    ASSERT_TRUE(scanned.tree);
    const QList<FolderGroup> groups = findFolderGroups(*scanned.tree, scanned.groups);
    EXPECT_EQ(identicalOf(groups, root), c.identical);
    EXPECT_EQ(containedOf(groups, root), c.contained);
  }
}

TEST(FolderGroups, CountsEachFileOnceAndPutsTheMostWasteFirst) {
  TempTree tree;
  writeAlbum(tree, "small/a");
  writeAlbum(tree, "small/b");
  tree.write("big/a/data", std::string(5000, 'x'));
  tree.write("big/b/data", std::string(5000, 'x'));
  tree.write("big/b/empty", "");
  tree.write("big/a/empty", "");
  // A second name of a file already found adds no file and no byte.
  ::link(tree.path("small/a/a.jpg").c_str(), tree.path("small/a/a-again.jpg").c_str());
  ::link(tree.path("small/b/a.jpg").c_str(), tree.path("small/b/a-again.jpg").c_str());
  const std::string root = canonical(tree.root());
  const Scanned scanned = scanFolders({root});
  const QList<FolderGroup> groups = findFolderGroups(*scanned.tree, scanned.groups);
  // Stops the test here if the count is off, since the lines below index both groups. The pairs do
  // not fold, because each has both its folders in one parent.
  ASSERT_EQ(groups.size(), 2);
  EXPECT_EQ(relativeTo(root, groups[0].folders[0].path), "big/a");
  EXPECT_EQ(groups[0].folders[0].files, 2);
  EXPECT_EQ(groups[0].folders[0].bytes, 5000);
  // One of the two folders can go, so the waste is one copy: 5000 bytes.
  EXPECT_EQ(groups[0].wastedBytes(), 5000);
  const FolderGroupMember& album = groups[1].folders[0];
  // Four names but three files: "a-again.jpg" is a hard link to "a.jpg", so the size stays at 27
  // bytes too.
  EXPECT_EQ(album.files, 3);
  EXPECT_EQ(album.bytes, std::int64_t(std::string("first picture").size() + std::string("second picture").size()));
}

}  // namespace
