/*
 * Builds a table of duplicate-group reports, each sequence paired with the list of groups that
 * must remain after it is replayed in order. Small helpers make the members and sort each group
 * oldest first, and describe() turns a resulting group into the text form used in the
 * expectations. A test feeds the reports of a case to its subject, signals completion if the case
 * asks for it, and compares the descriptions in order, since position in the list is part of the
 * result.
 */
#pragma once
// Event sequences and the groups they must leave, shared by the tests of
// the fold itself and of the window's scan controller, so that the command
// line (which prints the fold) and the window agree on every scan.
#include "app/src/logic/scan/models.h"

#include <QStringList>

#include <vector>

namespace group_fold_cases {

// Leaves the original mark false; group() sets it once it has sorted the members.
inline DuplicateFile member(const QString& path, std::int64_t size, qint64 secs) {
  return DuplicateFile{path, size, QDateTime::fromSecsSinceEpoch(secs), false, {}};
}

// Orders by time and then by path, so the order in which a case writes its members does not
// matter. The group takes the size of its oldest member, or 0 when empty.
inline DuplicateGroup group(const QString& key, QList<DuplicateFile> files) {
  std::sort(files.begin(), files.end(), [](const DuplicateFile& a, const DuplicateFile& b) {
    return a.modified != b.modified ? a.modified < b.modified : a.path < b.path;
  });
  // Sets the flag on every member, so exactly one is the original in a group that is not empty.
  for (qsizetype i = 0; i < files.size(); ++i) files[i].isOriginal = i == 0;
  return DuplicateGroup{key, files.isEmpty() ? 0 : files.first().size, files};
}

// In each report the second part lists the absorbed keys. Without `completed` the groups keep the
// order in which the reports left them.
struct Case {
  const char* name;
  std::vector<GroupFoundEvent> reports;
  bool completed;  // sorted by waste at the end
  // Each group as "key: path*, path, ..." with * on the original.
  QStringList expected;
};

// A group "a" with the original /a1 and a copy /a2 reads "a: /a1*, /a2".
inline QString describe(const DuplicateGroup& g) {
  QStringList paths;
  for (const DuplicateFile& f : g.files) paths << f.path + (f.isOriginal ? "*" : "");
  return g.key + ": " + paths.join(", ");
}

// The table is built once, on the first call, and callers share it. In the completion case waste
// is the sum of the sizes without the original: "thirty" has 15 + 15 = 30, and "mixed" has 20
// because its 50-byte file is the oldest, so it ranks second. Members with equal times fall back
// to path order: /a5 joins last at second 30 but lands right after /a3. In the last case /a3 is
// reported again with second 5 instead of 30, so it moves to the front and becomes the original.
inline const std::vector<Case>& cases() {
  static const std::vector<Case> table = {
      {"new keys are listed in the order first reported",
       {{group("a", {member("/a1", 5, 1), member("/a2", 5, 2)}), {}},
        {group("b", {member("/b1", 5, 1), member("/b2", 5, 2)}), {}}},
       false,
       {"a: /a1*, /a2", "b: /b1*, /b2"}},
      {"a grown group keeps its place and its oldest member leads",
       {{group("a", {member("/a1", 5, 10), member("/a2", 5, 20)}), {}},
        {group("b", {member("/b1", 5, 1), member("/b2", 5, 2)}), {}},
        {group("a", {member("/a0", 5, 5), member("/a1", 5, 10)}), {}}},
       false,
       {"a: /a0*, /a1, /a2", "b: /b1*, /b2"}},
      {"absorbed groups leave and the absorbing one is appended",
       {{group("a", {member("/a1", 5, 1), member("/a2", 5, 2)}), {}},
        {group("b", {member("/b1", 5, 1), member("/b2", 5, 2)}), {}},
        {group("c", {member("/c1", 5, 1), member("/c2", 5, 2)}), {}},
        {group("n", {member("/a1", 5, 1), member("/c1", 5, 1)}), {"a", "c"}}},
       false,
       {"b: /b1*, /b2", "n: /a1*, /c1"}},
      {"names differing only in case are two members",
       {{group("k", {member("/m/IMG.jpg", 5, 1), member("/m/x", 5, 2)}), {}},
        {group("k", {member("/m/img.jpg", 5, 1), member("/m/IMG.jpg", 5, 1)}), {}}},
       false,
       {"k: /m/IMG.jpg*, /m/img.jpg, /m/x"}},
      {"completion lists the largest waste first, ties in report order",
       {{group("ten", {member("/t1", 10, 1), member("/t2", 10, 2)}), {}},
        {group("thirty", {member("/h1", 15, 1), member("/h2", 15, 2), member("/h3", 15, 3)}), {}},
        {group("also-ten", {member("/o1", 10, 1), member("/o2", 10, 2)}), {}},
        {group("mixed", {member("/x1", 50, 1), member("/x2", 20, 2)}), {}}},
       true,
       {"thirty: /h1*, /h2, /h3", "mixed: /x1*, /x2", "ten: /t1*, /t2", "also-ten: /o1*, /o2"}},
      {"a report that absorbs its own key moves to the end",
       {{group("a", {member("/a1", 5, 1), member("/a2", 5, 2)}), {}},
        {group("b", {member("/b1", 5, 1), member("/b2", 5, 2)}), {}},
        {group("a", {member("/a3", 5, 3), member("/a4", 5, 4)}), {"a"}}},
       false,
       {"b: /b1*, /b2", "a: /a3*, /a4"}},
      {"later reports bring only the members that joined",
       {{group("a", {member("/a2", 5, 20), member("/a3", 5, 30)}), {}},
        {group("b", {member("/b1", 5, 1), member("/b2", 5, 2)}), {}},
        {group("a", {member("/a4", 5, 40)}), {}},
        {group("a", {member("/a1", 5, 10)}), {}},
        {group("a", {member("/a5", 5, 30)}), {}}},
       false,
       {"a: /a1*, /a2, /a3, /a5, /a4", "b: /b1*, /b2"}},
      {"a fusion brings the absorbed members and the one that linked them",
       {{group("a", {member("/a1", 5, 1), member("/a2", 5, 4)}), {}},
        {group("b", {member("/b1", 5, 2), member("/b2", 5, 5)}), {}},
        {group("c", {member("/c1", 5, 1), member("/c2", 5, 2)}), {}},
        {group("a", {member("/b1", 5, 2), member("/b2", 5, 5), member("/n", 5, 3)}), {"b"}}},
       false,
       {"a: /a1*, /b1, /n, /a2, /b2", "c: /c1*, /c2"}},
      {"a member reported again after joining takes its new record and place",
       {{group("a", {member("/a1", 5, 10), member("/a2", 5, 20)}), {}},
        {group("a", {member("/a3", 5, 30)}), {}},
        {group("a", {member("/a3", 7, 5)}), {}}},
       false,
       {"a: /a3*, /a1, /a2"}},
  };
  return table;
}

}  // namespace group_fold_cases
