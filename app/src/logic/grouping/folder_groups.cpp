#include "app/src/logic/grouping/folder_groups.h"

#include <QCryptographicHash>
#include <QHash>

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace {

using Index = std::int32_t;
constexpr Index kNone = -1;
// Candidate containers tried per folder: copies of its rarest content looked
// at, and folders climbed from each. Bounds the work on huge groups.
constexpr std::size_t kCopiesTried = 16;
constexpr int kLevelsClimbed = 64;

// Items listed per owner, in item order (a counting sort).
struct Lists {
  std::vector<std::size_t> start;  // owners + 1
  std::vector<std::size_t> items;

  template <typename OwnerFn>
  Lists(std::size_t owners, std::size_t count, OwnerFn ownerOf) : start(owners + 1, 0), items(count) {
    for (std::size_t i = 0; i < count; ++i) {
      const Index owner = ownerOf(i);
      if (owner != kNone) ++start[static_cast<std::size_t>(owner) + 1];
    }
    for (std::size_t o = 0; o < owners; ++o) start[o + 1] += start[o];
    std::vector<std::size_t> next(start.begin(), start.end() - 1);
    for (std::size_t i = 0; i < count; ++i) {
      const Index owner = ownerOf(i);
      if (owner != kNone) items[next[static_cast<std::size_t>(owner)]++] = i;
    }
    items.resize(start.back());
  }
  const std::size_t* begin(std::size_t owner) const { return items.data() + start[owner]; }
  const std::size_t* end(std::size_t owner) const { return items.data() + start[owner + 1]; }
};

QStringView nameOf(const QString& path) { return QStringView(path).mid(path.lastIndexOf(QLatin1Char('/')) + 1); }

std::uint64_t mix(std::uint64_t x) {
  x ^= x >> 33;
  x *= 0xff51afd7ed558ccdULL;
  x ^= x >> 33;
  x *= 0xc4ceb9fe1a85ec53ULL;
  x ^= x >> 33;
  return x;
}

std::uint64_t identityOf(QStringView name, std::uint64_t what) {
  return mix(qHash(name, 0x5eed) ^ mix(what + 0x9e3779b97f4a7c15ULL));
}

std::uint64_t identityOf(const FileId& id) { return mix(id.device) ^ (id.inode * 0x9e3779b97f4a7c15ULL); }

// What the pass up the tree knows of a folder.
struct Summary {
  bool comparable = false;  // complete, and every file below matches another
  QByteArray signature;     // when comparable
  std::uint64_t identity = 0;  // order-free mix of names and file identities
  std::int64_t files = 0;
  std::int64_t bytes = 0;
  QDateTime oldest;
  bool holdsBytes = false;  // some file below, or a further name of one, is not empty
};

struct Entry {
  QStringView name;
  char kind;  // 'f' file, 'd' folder
  const QByteArray* digest;
};

class FolderGrouping {
 public:
  FolderGrouping(const FolderTree& tree, const QList<DuplicateGroup>& fileGroups)
      : tree_(tree),
        folderCount_(tree.folders.size()),
        children_(folderCount_, folderCount_, [&](std::size_t f) { return tree.folders[f].parent; }),
        filesIn_(folderCount_, tree.files.size(), [&](std::size_t i) { return tree.folderOf[i]; }),
        namesIn_(folderCount_, tree.otherNames.size(), [&](std::size_t i) { return tree.otherNames[i].folder; }) {
    // Subfolders in name order: the pass down meets folders in path order.
    for (std::size_t f = 0; f < folderCount_; ++f) {
      std::sort(children_.items.begin() + static_cast<std::ptrdiff_t>(children_.start[f]),
                children_.items.begin() + static_cast<std::ptrdiff_t>(children_.start[f + 1]),
                [&](std::size_t a, std::size_t b) { return tree.folders[a].name < tree.folders[b].name; });
    }
    assignContents(fileGroups);
    walkOrder();
  }

  QList<FolderGroup> groups() {
    summarise();
    QList<FolderGroup> result = identicalGroups();
    result.append(containedGroups());
    std::stable_sort(result.begin(), result.end(), [](const FolderGroup& a, const FolderGroup& b) {
      if (a.wastedBytes() != b.wastedBytes()) return a.wastedBytes() > b.wastedBytes();
      return a.folders.front().path < b.folders.front().path;
    });
    return result;
  }

 private:
  // Content ids: the index of a file's group; one more for empty files; none
  // for a file that matches no other.
  void assignContents(const QList<DuplicateGroup>& fileGroups) {
    QHash<QString, Index> groupOf;
    for (qsizetype g = 0; g < fileGroups.size(); ++g) {
      digests_.push_back(QByteArray::fromHex(fileGroups[g].key.toLatin1()));
      for (const DuplicateFile& member : fileGroups[g].files) groupOf.insert(member.path, static_cast<Index>(g));
    }
    emptyContent_ = static_cast<Index>(digests_.size());
    digests_.push_back(QCryptographicHash::hash(QByteArray(), QCryptographicHash::Sha256));
    contentOfFile_.resize(tree_.files.size(), kNone);
    for (std::size_t i = 0; i < tree_.files.size(); ++i) contentOfFile_[i] = groupOf.value(tree_.files[i].path, kNone);
  }

  Index contentOfName(const ListedName& name) const {
    return name.sameAs < 0 ? emptyContent_ : contentOfFile_[static_cast<std::size_t>(name.sameAs)];
  }

  // Pre-order of every root's tree: tin/tout number each folder's range of
  // descendants, depth counts from its root.
  void walkOrder() {
    tin_.assign(folderCount_, 0);
    tout_.assign(folderCount_, 0);
    depth_.assign(folderCount_, 0);
    std::vector<std::pair<std::size_t, const std::size_t*>> stack;
    for (std::size_t root = 0; root < folderCount_; ++root) {
      if (tree_.folders[root].parent != kNone) continue;
      tin_[root] = preorder_.size();
      preorder_.push_back(root);
      stack.push_back({root, children_.begin(root)});
      while (!stack.empty()) {
        auto& [folder, next] = stack.back();
        if (next == children_.end(folder)) {
          tout_[folder] = preorder_.size();
          stack.pop_back();
          continue;
        }
        const std::size_t child = *next++;
        tin_[child] = preorder_.size();
        depth_[child] = depth_[folder] + 1;
        preorder_.push_back(child);
        stack.push_back({child, children_.begin(child)});
      }
    }
  }

  bool inside(std::size_t folder, std::size_t around) const {
    return tin_[around] <= tin_[folder] && tin_[folder] < tout_[around];
  }

  // The pass up: children before their parents.
  // A further name of a file counts in the folders that do not also hold its
  // first name: from its own folder up to below the first folder holding both.
  void countOnceBelowSharedFolder(std::size_t folder, std::size_t first, Summary& own,
                                  std::vector<Summary>& extra) const {
    const FoundFile& file = tree_.files[first];
    const std::size_t firstFolder = static_cast<std::size_t>(tree_.folderOf[first]);
    if (inside(firstFolder, folder)) return;
    ++own.files;
    own.bytes += file.size;
    for (Index up = tree_.folders[folder].parent; up != kNone; up = tree_.folders[static_cast<std::size_t>(up)].parent) {
      if (inside(firstFolder, static_cast<std::size_t>(up))) {
        --extra[static_cast<std::size_t>(up)].files;
        extra[static_cast<std::size_t>(up)].bytes -= file.size;
        return;
      }
    }
  }

  void summarise() {
    summaries_.assign(folderCount_, Summary());
    // Corrections for further names of files, carried up with the totals.
    std::vector<Summary> extra(folderCount_);
    std::vector<Entry> entries;
    // The folder's file paths, built from the listing's table: the entries'
    // names point into them.
    std::vector<QString> paths;
    for (auto it = preorder_.rbegin(); it != preorder_.rend(); ++it) {
      const std::size_t folder = *it;
      Summary& s = summaries_[folder];
      s.files += extra[folder].files;
      s.bytes += extra[folder].bytes;
      bool comparable = tree_.folders[folder].complete;
      entries.clear();
      paths.clear();
      for (const std::size_t* f = filesIn_.begin(folder); f != filesIn_.end(folder); ++f) {
        const FoundFile& file = tree_.files[*f];
        const Index content = contentOfFile_[*f];
        paths.push_back(file.path);
        const QStringView name = nameOf(paths.back());
        ++s.files;
        s.bytes += file.size;
        if (file.size > 0) s.holdsBytes = true;
        if (!s.oldest.isValid() || file.modified < s.oldest) s.oldest = file.modified;
        s.identity += identityOf(name, identityOf(file.disk.id));
        if (content == kNone) comparable = false;
        else entries.push_back(Entry{name, 'f', &digests_[static_cast<std::size_t>(content)]});
      }
      for (const std::size_t* n = namesIn_.begin(folder); n != namesIn_.end(folder); ++n) {
        const ListedName& other = tree_.otherNames[*n];
        const Index content = contentOfName(other);
        if (other.sameAs < 0) ++s.files;
        else countOnceBelowSharedFolder(folder, static_cast<std::size_t>(other.sameAs), s, extra);
        if (other.sameAs >= 0 && tree_.files[static_cast<std::size_t>(other.sameAs)].size > 0) s.holdsBytes = true;
        s.identity += identityOf(other.name, identityOf(other.disk.id));
        if (content == kNone) comparable = false;
        else entries.push_back(Entry{other.name, 'f', &digests_[static_cast<std::size_t>(content)]});
      }
      for (const std::size_t* c = children_.begin(folder); c != children_.end(folder); ++c) {
        const Summary& child = summaries_[*c];
        s.files += child.files;
        s.bytes += child.bytes;
        s.holdsBytes = s.holdsBytes || child.holdsBytes;
        if (child.oldest.isValid() && (!s.oldest.isValid() || child.oldest < s.oldest)) s.oldest = child.oldest;
        s.identity += identityOf(tree_.folders[*c].name, child.identity);
        if (!child.comparable) comparable = false;
        else entries.push_back(Entry{tree_.folders[*c].name, 'd', &child.signature});
      }
      s.comparable = comparable;
      if (!comparable) continue;
      std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        const int order = a.name.compare(b.name);
        return order != 0 ? order < 0 : a.kind < b.kind;
      });
      QCryptographicHash hash(QCryptographicHash::Sha256);
      for (const Entry& e : entries) {
        const std::uint32_t length = static_cast<std::uint32_t>(e.name.size());
        hash.addData(QByteArrayView(&e.kind, 1));
        hash.addData(QByteArrayView(reinterpret_cast<const char*>(&length), sizeof length));
        hash.addData(QByteArrayView(reinterpret_cast<const char*>(e.name.utf16()),
                                    static_cast<qsizetype>(e.name.size() * 2)));
        hash.addData(*e.digest);
      }
      s.signature = hash.result();
    }
  }

  FolderGroupMember memberOf(std::size_t folder) const {
    const Summary& s = summaries_[folder];
    return FolderGroupMember{tree_.folders[folder].path, s.files, s.bytes, s.oldest};
  }

  QList<FolderGroup> identicalGroups() {
    // Signatures in first-seen order, each with its folders.
    std::unordered_map<std::string, std::size_t> listOf;
    std::vector<std::vector<std::size_t>> lists;
    std::vector<std::pair<std::size_t, std::size_t>> sameFilesAgain;  // (folder, list)
    for (const std::size_t folder : preorder_) {
      const Summary& s = summaries_[folder];
      if (!s.comparable || !s.holdsBytes) continue;
      const auto [at, isNew] = listOf.emplace(s.signature.toStdString(), lists.size());
      if (isNew) lists.emplace_back();
      std::vector<std::size_t>& list = lists[at->second];
      // The same files again (hard links, a folder met twice) are not a copy.
      const bool again = std::any_of(list.begin(), list.end(),
                                     [&](std::size_t f) { return summaries_[f].identity == s.identity; });
      if (again) sameFilesAgain.push_back({folder, at->second});
      else list.push_back(folder);
    }
    groupOf_.assign(folderCount_, kNone);
    for (std::size_t l = 0; l < lists.size(); ++l) {
      if (lists[l].size() < 2) continue;
      for (const std::size_t folder : lists[l]) groupOf_[folder] = static_cast<Index>(l);
    }
    for (const auto& [folder, list] : sameFilesAgain) {
      if (lists[list].size() >= 2) groupOf_[folder] = static_cast<Index>(list);
    }
    QList<FolderGroup> result;
    for (std::vector<std::size_t>& list : lists) {
      if (list.size() < 2 || foldedIntoParents(list)) continue;
      std::sort(list.begin(), list.end(), [&](std::size_t a, std::size_t b) {
        if (summaries_[a].oldest != summaries_[b].oldest) return summaries_[a].oldest < summaries_[b].oldest;
        return tree_.folders[a].path < tree_.folders[b].path;
      });
      FolderGroup group{FolderGroupKind::identical, {}};
      for (const std::size_t folder : list) group.folders.append(memberOf(folder));
      result.append(group);
    }
    return result;
  }

  // True when each folder sits in another folder of one identical group: the
  // pair is part of the pair around it. Two copies in the same folder are not.
  bool foldedIntoParents(const std::vector<std::size_t>& list) const {
    std::vector<Index> parents;
    for (const std::size_t folder : list) parents.push_back(tree_.folders[folder].parent);
    const Index around = parents.front() == kNone ? kNone : groupOf_[static_cast<std::size_t>(parents.front())];
    if (around == kNone) return false;
    for (const Index parent : parents) {
      if (parent == kNone || groupOf_[static_cast<std::size_t>(parent)] != around) return false;
    }
    std::sort(parents.begin(), parents.end());
    return std::adjacent_find(parents.begin(), parents.end()) == parents.end();
  }

  // Where each content lies: the pre-order numbers of the folders holding it, sorted.
  void locateContents() {
    places_.assign(digests_.size(), {});
    for (std::size_t i = 0; i < tree_.files.size(); ++i) {
      const Index content = contentOfFile_[i];
      if (content == kNone) continue;
      places_[static_cast<std::size_t>(content)].push_back(tin_[static_cast<std::size_t>(tree_.folderOf[i])]);
    }
    // A further name of a file is not a copy of it; an empty file is.
    for (const ListedName& name : tree_.otherNames) {
      const Index content = contentOfName(name);
      if (content == kNone || name.sameAs >= 0) continue;
      places_[static_cast<std::size_t>(content)].push_back(tin_[static_cast<std::size_t>(name.folder)]);
    }
    for (std::vector<std::size_t>& list : places_) std::sort(list.begin(), list.end());
  }

  std::size_t countWithin(Index content, std::size_t from, std::size_t to) const {
    const std::vector<std::size_t>& list = places_[static_cast<std::size_t>(content)];
    return static_cast<std::size_t>(std::lower_bound(list.begin(), list.end(), to) -
                                    std::lower_bound(list.begin(), list.end(), from));
  }

  // Distinct contents below `folder`, rarest outside it first; empty when one
  // exists nowhere else.
  std::vector<Index> contentsToFind(std::size_t folder) {
    std::vector<Index> found;
    const auto add = [&](Index content) {
      if (seenFor_[static_cast<std::size_t>(content)] == folder + 1) return;
      seenFor_[static_cast<std::size_t>(content)] = folder + 1;
      found.push_back(content);
    };
    for (std::size_t t = tin_[folder]; t < tout_[folder]; ++t) {
      const std::size_t below = preorder_[t];
      for (const std::size_t* f = filesIn_.begin(below); f != filesIn_.end(below); ++f) add(contentOfFile_[*f]);
      for (const std::size_t* n = namesIn_.begin(below); n != namesIn_.end(below); ++n) {
        add(contentOfName(tree_.otherNames[*n]));
      }
    }
    std::vector<std::pair<std::size_t, Index>> byCopies;
    for (const Index content : found) {
      const std::size_t outside = places_[static_cast<std::size_t>(content)].size() -
                                  countWithin(content, tin_[folder], tout_[folder]);
      if (outside == 0) return {};
      byCopies.push_back({outside, content});
    }
    std::sort(byCopies.begin(), byCopies.end());
    std::vector<Index> ordered;
    for (const auto& [copies, content] : byCopies) ordered.push_back(content);
    return ordered;
  }

  // The smallest folder outside `folder` and not around it that holds every one of `contents`.
  Index containerOf(std::size_t folder, const std::vector<Index>& contents) const {
    const auto holdsAll = [&](std::size_t candidate) {
      return std::all_of(contents.begin(), contents.end(), [&](Index content) {
        return countWithin(content, tin_[candidate], tout_[candidate]) > 0;
      });
    };
    Index best = kNone;
    std::size_t tried = 0;
    for (const std::size_t place : places_[static_cast<std::size_t>(contents.front())]) {
      if (place >= tin_[folder] && place < tout_[folder]) continue;
      if (++tried > kCopiesTried) break;
      Index up = static_cast<Index>(preorder_[place]);
      for (int level = 0; up != kNone && level < kLevelsClimbed; ++level) {
        const std::size_t candidate = static_cast<std::size_t>(up);
        if (inside(folder, candidate)) break;
        if (!inListedContained(candidate) && holdsAll(candidate)) {
          if (best == kNone || depth_[candidate] > depth_[static_cast<std::size_t>(best)]) best = up;
          break;
        }
        up = tree_.folders[candidate].parent;
      }
    }
    return best;
  }

  // Bytes below each folder that no identical group already covers.
  std::vector<std::int64_t> uncoveredBytes() const {
    std::vector<std::int64_t> bytes(folderCount_, 0);
    for (auto it = preorder_.rbegin(); it != preorder_.rend(); ++it) {
      const std::size_t folder = *it;
      if (groupOf_[folder] != kNone) continue;
      for (const std::size_t* f = filesIn_.begin(folder); f != filesIn_.end(folder); ++f) bytes[folder] += tree_.files[*f].size;
      for (const std::size_t* c = children_.begin(folder); c != children_.end(folder); ++c) bytes[folder] += bytes[*c];
    }
    return bytes;
  }

  // The pass down, in path order: the outermost folder contained in another;
  // nothing inside a listed folder, nothing that only repeats listed groups,
  // and no container that is itself listed as contained (of two folders
  // holding the same files, the first is the one listed).
  QList<FolderGroup> containedGroups() {
    locateContents();
    seenFor_.assign(digests_.size(), 0);
    const std::vector<std::int64_t> uncovered = uncoveredBytes();
    QList<FolderGroup> result;
    std::size_t skipUntil = 0;
    for (std::size_t t = 0; t < preorder_.size(); ++t) {
      if (t < skipUntil) continue;
      const std::size_t folder = preorder_[t];
      if (groupOf_[folder] != kNone) {
        skipUntil = tout_[folder];
        continue;
      }
      const Summary& s = summaries_[folder];
      if (!s.comparable || !s.holdsBytes || uncovered[folder] == 0) continue;
      const std::vector<Index> contents = contentsToFind(folder);
      if (contents.empty()) continue;
      const Index container = containerOf(folder, contents);
      if (container == kNone) continue;
      result.append(FolderGroup{FolderGroupKind::containedIn,
                                {memberOf(folder), memberOf(static_cast<std::size_t>(container))}});
      listedFrom_.push_back(tin_[folder]);
      skipUntil = tout_[folder];
    }
    return result;
  }

  // Whether `folder` is, or lies in, a folder already listed as contained.
  bool inListedContained(std::size_t folder) const {
    // Listed folders never nest and come in pre-order: the last one starting
    // at or before the folder is the only one that can hold it.
    const auto after = std::upper_bound(listedFrom_.begin(), listedFrom_.end(), tin_[folder]);
    if (after == listedFrom_.begin()) return false;
    const std::size_t listed = preorder_[*(after - 1)];
    return inside(folder, listed);
  }

  const FolderTree& tree_;
  std::size_t folderCount_;
  Lists children_;
  Lists filesIn_;
  Lists namesIn_;
  std::vector<QByteArray> digests_;  // per content id
  Index emptyContent_ = 0;
  std::vector<Index> contentOfFile_;
  std::vector<std::size_t> preorder_;
  std::vector<std::size_t> tin_, tout_, depth_;
  std::vector<Summary> summaries_;
  std::vector<Index> groupOf_;  // the identical group (index of its list) of each folder in one
  std::vector<std::vector<std::size_t>> places_;
  std::vector<std::size_t> seenFor_;
  std::vector<std::size_t> listedFrom_;  // pre-order numbers of the folders listed as contained
};

}  // namespace

std::int64_t FolderGroup::wastedBytes() const {
  if (folders.isEmpty()) return 0;
  if (kind == FolderGroupKind::containedIn) return folders.front().bytes;
  return folders.front().bytes * (folders.size() - 1);
}

QList<FolderGroup> findFolderGroups(const FolderTree& tree, const QList<DuplicateGroup>& fileGroups) {
  return FolderGrouping(tree, fileGroups).groups();
}
