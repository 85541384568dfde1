/*
 * Checks the scanner in layers: how arguments become an options record, how groups, counts and odd
 * names are printed, and what whole runs of the program do to temporary folders. The run tests
 * read stdout as text or as one JSON object per line and hold it against the exit code and the
 * files left on disk. A saved report is written by one run, at times edited, and acted on by a
 * later one, so file times and inodes must not change in between unless the test means them to.
 * The exit codes expected here are 0 for done, 1 for a failed removal and 2 for a usage error.
 */
#include "app/cli/src/cli_options.h"
#include "app/cli/src/cli_output.h"

#include "core/src/platform/native_path.h"
#include "app/cli/src/tests/scan_run.h"
#include "app/src/logic/cache/scan_cache.h"
#include "testing/scoped_env.h"
#include "testing/temp_tree.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <nlohmann/json.hpp>

#include <sqlite3.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

// An empty result means the arguments were refused. The message is copied out on success too, so a
// caller that passes errorOut can check it either way.
std::optional<CliOptions> parse(std::vector<std::string> args, std::string* errorOut = nullptr) {
  std::string error;
  auto result = parseCliOptions(args, error);
  if (errorOut) *errorOut = error;
  return result;
}

TEST(CliOptions, BuildsTheOptionsRecordOfEachModeWithWindowDefaults) {
  const auto exact = parse({"/data"});
  ASSERT_TRUE(exact);
  EXPECT_EQ(std::get<ExactScanOptions>(exact->scan.options).minSize, 1);
  EXPECT_EQ(exact->scan.roots(), QStringList{"/data"});

  const auto images = parse({"--mode", "images", "/p"});
  ASSERT_TRUE(images);
  // A reference into the named result, which must outlive it. The one-line checks further down may
  // use a temporary only because they finish with it in the same expression.
  const auto& io = std::get<ImageScanOptions>(images->scan.options);
  EXPECT_EQ(io.maxDistance, 3);  // 95 %
  EXPECT_EQ(io.minSize, 10240);
  EXPECT_EQ(io.minDimension, 64);

  const auto music = parse({"--mode=music", "--match", "title", "--fuzzy", "70", "--tolerance=3", "/m"});
  ASSERT_TRUE(music);
  const auto& mo = std::get<AudioScanOptions>(music->scan.options);
  EXPECT_EQ(mo.fields, AudioMatchFields::title);
  EXPECT_TRUE(mo.fuzzy);
  EXPECT_EQ(mo.fuzzyPercent, 70);
  // The flag is given in seconds and stored in milliseconds: 3 becomes 3000. The 12 of --duration
  // below becomes 12000 in the same way.
  EXPECT_EQ(mo.tolerance, Milliseconds(3000));
  // Without the flag the tolerance is absent, which is not the same as a tolerance of zero.
  EXPECT_FALSE(std::get<AudioScanOptions>(parse({"--mode", "music", "/m"})->scan.options).tolerance.has_value());

  const auto sound = parse({"--mode", "sound", "--duration", "12", "--threshold", "90", "/s"});
  ASSERT_TRUE(sound);
  const auto& so = std::get<SoundScanOptions>(sound->scan.options);
  EXPECT_EQ(so.durationMode, SoundDurationMode::custom);
  EXPECT_EQ(so.duration, Milliseconds(12000));
  EXPECT_EQ(so.threshold, 90);
  EXPECT_EQ(std::get<SoundScanOptions>(parse({"--mode", "sound", "/s"})->scan.options).durationMode, SoundDurationMode::autoMode);
}

TEST(CliOptions, RejectsWhatItCannotUse) {
  const std::vector<std::vector<std::string>> bad = {
      {},                                      // no folder
      {"--bogus", "/x"},                       // unknown option
      {"--min-size", "-5", "/x"},              // negative size
      {"--min-size", "12k", "/x"},             // not a number
      {"--threads", "0", "/x"},                // no thread at all
      {"--mode", "Images", "/x"},              // modes are lower case
      {"--similarity", "90", "/x"},            // images option in exact mode
      {"--mode", "music", "--fuzzy", "20", "/x"},  // below the range
      {"--mode", "sound", "--duration", "soon", "/x"},
      {"--json"},
      {"--dry-run", "/x"},                     // a dry run of nothing
      {"--trash-copies", "--delete-copies", "/x"},
      {"--link-copies", "copy", "/x"},         // no such link kind
      {"--link-copies", "hard", "--delete-copies", "/x"},
      {"--mode", "images", "--link-copies", "hard", "/x"},  // similar files are not the same bytes
      {"--mode", "music", "--link-copies=reflink", "/x"},
      {"--no-cache", "--cache", "/c.sqlite3", "/x"},
      {"--no-cache", "--clear-cache", "/x"},
      {"--cache", "", "/x"},
      {"--clear-cache", "--trash-copies"},     // removing needs a scan
      {"--save", "/x"},                        // no file name left for it... nor a folder
      {"--from", "r.json"},                    // acting on a report needs an action
      {"--from", "r.json", "--trash-copies", "/x"},  // a report brings its own folders
      {"--from", "r.json", "--trash-copies", "--keep-in", "/k", "/x"},
      {"--from", "r.json", "--trash-copies", "--mode", "images"},
  };
  for (const auto& args : bad) {
    std::string error;
    // The first row has no arguments at all, so args[0] may be read only after the check for
    // empty.
    EXPECT_FALSE(parse(args, &error)) << (args.empty() ? "" : args[0]);
    // A refusal without a message would leave the user with no reason, so every row must also give
    // one.
    EXPECT_FALSE(error.empty());
  }
}

TEST(CliOptions, KeepRulesReferenceFoldersExclusionsAndTheMaximumSize) {
  // Mixes both spellings, "--flag value" and "--flag=value", and puts a plain folder between two
  // reference folders, so that the order of the roots can be checked. The slash at the end of
  // /ref/ is dropped.
  const auto cli = parse({"--mode", "music", "--keep", "bitrate", "--keep-in", "/ref/", "/data", "--keep-in=/more",
                          "--exclude", "*.tmp", "--exclude=*/cache/*", "--max-size", "5000"});
  ASSERT_TRUE(cli);
  EXPECT_EQ(cli->scan.keepRule, KeepRule::bitrate);
  // Reference folders are scanned too, in command-line order.
  EXPECT_EQ(cli->scan.roots(), (QStringList{"/ref", "/data", "/more"}));
  EXPECT_EQ(cli->scan.referenceFolders, (QStringList{"/ref", "/more"}));
  EXPECT_EQ(cli->scan.limits().exclusions, (QStringList{"*.tmp", "*/cache/*"}));
  EXPECT_EQ(cli->scan.limits().maxSize, 5000);
  EXPECT_EQ(parse({"/data"})->scan.keepRule, KeepRule::oldest);
  // Acting on a review, --keep-in adds reference folders and scans nothing.
  const auto from = parse({"--from", "r.json", "--delete-copies", "--keep-in", "/keep"});
  ASSERT_TRUE(from);
  EXPECT_TRUE(from->scan.roots().isEmpty());
  EXPECT_EQ(from->scan.referenceFolders, QStringList{"/keep"});
  // With no --max-size the limit is 0, and the table below refuses 0 as an argument, so 0 can only
  // mean that none was given.
  EXPECT_EQ(parse({"/data"})->scan.limits().maxSize, 0);

  // In the row with only --keep and /x, the folder is taken as the name of the rule and refused as
  // such. The last row has a range that holds no size at all, from 100 up to 99.
  const std::vector<std::vector<std::string>> bad = {
      {"--keep", "best", "/x"},          {"--keep", "/x"},    {"--keep-in", ""},
      {"--max-size", "0", "/x"},         {"--exclude", "", "/x"},
      {"--min-size", "100", "--max-size", "99", "/x"},
  };
  for (const auto& args : bad) {
    std::string error;
    // Reads args[1] without a check, so each row of this table needs at least two arguments.
    EXPECT_FALSE(parse(args, &error)) << args[0] << " " << args[1];
    EXPECT_FALSE(error.empty());
  }
}

TEST(CliOptions, CacheFlags) {
  const auto defaults = parse({"/x"});
  ASSERT_TRUE(defaults);
  EXPECT_FALSE(defaults->noCache);
  EXPECT_FALSE(defaults->cacheFile);
  EXPECT_TRUE(parse({"--no-cache", "/x"})->noCache);
  const auto other = parse({"--cache=rel/c.sqlite3", "/x"});
  // Both the parse and the optional file name are checked before the next line looks through the
  // two of them.
  ASSERT_TRUE(other && other->cacheFile);
  // A relative name is made absolute against the current folder, so only its start and its end can
  // be checked here.
  EXPECT_TRUE(other->cacheFile->startsWith('/') && other->cacheFile->endsWith("/rel/c.sqlite3"));
  // Clearing alone is a whole run; with folders it comes first.
  const auto clearOnly = parse({"--clear-cache"});
  ASSERT_TRUE(clearOnly);
  EXPECT_TRUE(clearOnly->clearCache);
  EXPECT_TRUE(clearOnly->scan.roots().isEmpty());
  EXPECT_EQ(parse({"--clear-cache", "/x"})->scan.roots(), QStringList{"/x"});
}

TEST(CliOptions, RelativeAndDashedFoldersBecomeAbsoluteRoots) {
  // After the bare -- nothing is an option any more, so -odd is taken as a folder name.
  const auto cli = parse({"--", "-odd", "rel/"});
  ASSERT_TRUE(cli);
  const QStringList roots = cli->scan.roots();
  ASSERT_EQ(roots.size(), 2);
  EXPECT_TRUE(roots[0].startsWith('/') && roots[0].endsWith("/-odd"));
  EXPECT_TRUE(roots[1].endsWith("/rel"));
}

TEST(CliOutput, OddNamesStayOneLineAndJsonStaysValid) {
  // Holds a byte that is not valid UTF-8, a newline, a tab and a backslash. Printed raw, the
  // newline would split one file over two lines of output.
  const QString bad = pathFromNative(std::string("/d/bad\xff\nname\t\\"));
  EXPECT_EQ(escapedPath(bad), "/d/bad\\xff\\nname\\t\\\\");
  // Valid UTF-8 beyond ASCII is printed as it is; only what would break the line or cannot be
  // decoded is escaped.
  EXPECT_EQ(escapedPath(QString::fromUtf8("/d/日本 😀")), "/d/日本 😀");

  const QDateTime t = QDateTime::fromSecsSinceEpoch(0);
  const DuplicateGroup group{"k", 4,
                             {DuplicateFile{"/d/ok", 4, t, true, {}},
                              DuplicateFile{bad, 4, t, false, AudioFileInfo{Milliseconds(61000), "Song", QString("Art")}}}};
  const auto json = nlohmann::json::parse(groupAsJson(group));
  // One member besides the original, of 4 bytes, so 4 bytes are wasted.
  EXPECT_EQ(json["wastedBytes"], 4);
  // The exact bytes, two hex digits each: 2f642f626164 is /d/bad, then come ff, 0a for the
  // newline, the name, 09 for the tab and 5c for the backslash. A JSON string must be valid
  // Unicode and cannot carry the byte ff, so this field is what keeps the name exact.
  EXPECT_EQ(json["members"][1]["pathHex"], "2f642f626164ff0a6e616d65095c");
  // A path whose text already equals its bytes gets no hex form, so a reader must expect the field
  // to be absent.
  EXPECT_FALSE(json["members"][0].contains("pathHex"));
  EXPECT_EQ(json["members"][1]["info"]["durationMs"], 61000);
  const std::string text = groupAsText(group);
  EXPECT_NE(text.find("  * /d/ok\n"), std::string::npos);
  EXPECT_NE(text.find("Art - Song"), std::string::npos);
}

TEST(CliOutput, TheHeaderGivesTheSizeRangeWhenMembersDiffer) {
  const QDateTime t = QDateTime::fromSecsSinceEpoch(0);
  const DuplicateGroup equal{"k", 4, {DuplicateFile{"/d/a", 4, t, true, {}}, DuplicateFile{"/d/b", 4, t, false, {}}}};
  EXPECT_EQ(groupAsText(equal).substr(0, groupAsText(equal).find('\n')), "2 files, 4 bytes each, 4 bytes wasted");
  const DuplicateGroup differing{"k", 160514,
                                 {DuplicateFile{"/d/a", 160514, t, true, {}}, DuplicateFile{"/d/b", 3200, t, false, {}},
                                  DuplicateFile{"/d/c", 900000, t, false, {}}}};
  const std::string text = groupAsText(differing);
  // The range runs from the smallest to the largest member, whatever their order. Wasted is the
  // sum of the members that are not the original: 3200 + 900000 = 903200, without the 160514 of
  // the first file.
  EXPECT_EQ(text.substr(0, text.find('\n')), "3 files, 3200 to 900000 bytes, 903200 bytes wasted");
}

// Every count in the text output agrees with its number.
TEST(CliOutput, CountsOfOneAreSingular) {
  const struct {
    ScanStats stats;
    const char* text;
  } cases[] = {
      {{1, 1, 1, 1, 1, 1},
       "1 folder, 1 file checked, 1 file processed, 1 byte read, 1 file skipped (too large to decode), "
       "1 file from the scan cache\n"},
      {{2, 3, 4, 5, 6, 7},
       "2 folders, 3 files checked, 4 files processed, 5 bytes read, 6 files skipped (too large to decode), "
       "7 files from the scan cache\n"},
      {{0, 0, 0, 0}, "0 folders, 0 files checked, 0 files processed, 0 bytes read\n"},
  };
  // The last row sets only four of the six counts. The other two stay zero, and the parts about
  // skipped and cached files are then left out instead of being printed as 0.
  for (const auto& c : cases) EXPECT_EQ(statsAsText(c.stats), c.text);

  const QDateTime t = QDateTime::fromSecsSinceEpoch(0);
  const DuplicateGroup oneByte{"k", 1, {DuplicateFile{"/d/a", 1, t, true, {}}, DuplicateFile{"/d/b", 1, t, false, {}}}};
  EXPECT_EQ(groupAsText(oneByte), "2 files, 1 byte each, 1 byte wasted\n  * /d/a\n    /d/b\n");
  const DuplicateGroup fromZero{"k", 0, {DuplicateFile{"/d/a", 0, t, true, {}}, DuplicateFile{"/d/b", 1, t, false, {}}}};
  // A range takes the plural even when it ends in 1, while the wasted count beside it is singular.
  EXPECT_EQ(groupAsText(fromZero).substr(0, groupAsText(fromZero).find('\n')), "2 files, 0 to 1 bytes, 1 byte wasted");

  const RemovalTally tally{1, 1, 1};
  // The last argument asks for the wording of a dry run, which changes only the first of the three
  // counts.
  EXPECT_EQ(removalSummaryAsText(tally, RemovalMethod::permanent, true), "1 would be deleted, 1 skipped, 1 failed\n");
}

// The group lines of a --json run, and its stats object.
std::pair<std::vector<std::string>, nlohmann::json> groupsAndStats(const std::string& out) {
  // Group lines are kept as raw text, so two runs compare equal only if they match byte for byte
  // and in the same order. Any line without stats counts as a group, so this suits runs that only
  // scan; the lines of a removal would be counted too.
  std::vector<std::string> groups;
  nlohmann::json stats;
  std::istringstream lines(out);
  for (std::string text; std::getline(lines, text);) {
    const auto j = nlohmann::json::parse(text);
    if (j.contains("stats")) stats = j["stats"];
    else groups.push_back(text);
  }
  return {groups, stats};
}

std::string integrityOf(const std::string& file) {
  sqlite3* db = nullptr;
  std::string result = "cannot open";
  // Opened read-only, so a missing file gives "cannot open" instead of being created empty and
  // then found whole.
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    // The callback runs once for each row and keeps the last. A whole database gives the single
    // row "ok"; one with faults gives rows that describe them. A lambda passed to a C function
    // cannot capture, so the result travels through the void pointer.
    sqlite3_exec(db, "PRAGMA integrity_check", [](void* out, int, char** values, char**) {
      *static_cast<std::string*>(out) = values[0] ? values[0] : "";
      return 0;
    }, &result, nullptr);
  }
  // SQLite may hand back a handle even when opening fails, and it has to be closed as well;
  // closing a null one does nothing.
  sqlite3_close(db);
  return result;
}

// Follows symbolic links, so a link whose target is gone counts as missing.
bool exists(const std::string& path) { return ::access(path.c_str(), F_OK) == 0; }

// What a user reads first: the version, the help, the summary line.
TEST(CliRun, VersionHelpAndTheSummaryReadRight) {
  TempTree tree;
  tree.mkdir("home");
  const ScanRun version = runScan({"--version"}, tree);
  EXPECT_EQ(version.exitCode, 0);
  // regex_match has to cover the whole output, so an extra line or a missing newline fails here.
  EXPECT_TRUE(std::regex_match(version.out, std::regex("sorvinde-scan [0-9]+\\.[0-9]+\\.[0-9]+\n"))) << version.out;
  EXPECT_EQ(version.out, cliVersion());

  const ScanRun help = runScan({"--help"}, tree);
  EXPECT_EQ(help.exitCode, 0);
  ASSERT_FALSE(help.out.empty());
  EXPECT_EQ(help.out.back(), '\n');
  EXPECT_NE(help.out.find("--version"), std::string::npos);
  const ScanRun misuse = runScan({"--bogus"}, tree);
  EXPECT_EQ(misuse.exitCode, 2);
  ASSERT_FALSE(misuse.err.empty());
  EXPECT_EQ(misuse.err.back(), '\n');

  // Two files of more than the first digest's 64 KiB, read in two steps:
  // each counts once.
  const std::string content(100000, 'q');
  tree.write("data/one.bin", content);
  tree.write("data/two.bin", content);
  const QString data = QString::fromStdString(tree.path("data"));
  const ScanRun text = runScan({"--no-cache", data}, tree);
  EXPECT_EQ(text.exitCode, 0);
  // Each file is 100000 bytes, so the total is 200000. If the first 64 KiB were read again for the
  // second step, the line would show 2 * 65536 more, 331072. The cache is off, since otherwise the
  // bytes could come from it and not be counted.
  EXPECT_NE(text.out.find("\n1 folder, 2 files checked, 2 files processed, 200000 bytes read\n"), std::string::npos)
      << text.out;
  EXPECT_EQ(groupsAndStats(runScan({"--json", "--no-cache", data}, tree).out).second["filesProcessed"], 2);
}

// A root that is empty (an unset variable), missing, not a folder or a kernel
// file system is a usage error before anything is scanned or removed; above
// all, "" is never the current folder.
TEST(CliRoots, ABadRootIsAUsageErrorAndNothingIsRemoved) {
  TempTree tree;
  tree.mkdir("home");
  tree.write("cwd/a/one.bin", "same content");
  tree.touch("cwd/a/one.bin", 1000);
  const std::string copy = tree.write("cwd/b/one.bin", "same content");
  const std::string file = tree.write("plain.txt", "not a folder");
  // Opening a named pipe that has no writer blocks, so a scanner that tried to read it would hang
  // here until the wait below runs out.
  ASSERT_EQ(::mkfifo(tree.path("fifo").c_str(), 0600), 0);
  const struct {
    QString root;
    std::string says;
  } cases[] = {
      {QString(), "empty folder name"},
      {QString::fromStdString(tree.path("missing")), "no such folder"},
      {QString::fromStdString(file), "not a folder"},
      {QString::fromStdString(tree.path("fifo")), "not a folder"},
      {QStringLiteral("/dev/null"), "not a folder"},
      {QStringLiteral("/proc"), "kernel file system"},
      {QStringLiteral("/sys"), "kernel file system"},
  };
  for (const auto& c : cases) {
    // Started directly, because the case of the empty name depends on the working directory.
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", QString::fromStdString(tree.path("home")));
    process.setProcessEnvironment(env);
    // The current folder holds a real pair of duplicates, so an empty name read as "here" would
    // have something to delete.
    process.setWorkingDirectory(QString::fromStdString(tree.path("cwd")));
    // The good folder comes first and the bad one last: a program that handled its roots one by
    // one would have removed the copy before it met the error.
    process.start(QStringLiteral(SORVINDE_SCAN_BINARY),
                  {"--delete-copies", QString::fromStdString(tree.path("cwd")), c.root});
    ASSERT_TRUE(process.waitForFinished(60000));
    const std::string err = process.readAllStandardError().toStdString();
    EXPECT_EQ(process.exitCode(), 2) << c.says;
    EXPECT_NE(err.find(c.says), std::string::npos) << err;
    EXPECT_TRUE(process.readAllStandardOutput().isEmpty()) << c.says;
    // Stops the whole test, as the remaining cases would prove nothing once the copy is gone.
    ASSERT_TRUE(exists(copy)) << c.says;
  }
}

TEST(CliRemoval, RemovesEveryCopyButTheOriginalThroughTheGuard) {
  const struct {
    const char* name;
    QStringList flags;
    bool copiesGone;
    bool trashed;
    std::string line;
  } cases[] = {
      {"dry run", {"--delete-copies", "--dry-run"}, false, false, "would delete: "},
      {"delete", {"--delete-copies"}, true, false, "deleted: "},
      {"trash", {"--trash-copies"}, true, true, "trashed: "},
  };
  for (const auto& c : cases) {
    // A new tree for each case, because a case that removes the copies leaves nothing for the
    // next.
    TempTree tree;
    tree.mkdir("home");
    const std::string original = tree.write("data/a/one.bin", "same content");
    const std::string copy = tree.write("data/b/one.bin", "same content");
    const std::string copy2 = tree.write("data/c/one.bin", "same content");
    tree.touch("data/a/one.bin", 1000);  // the oldest is the original
    const ScanRun run = runScan(c.flags + QStringList{QString::fromStdString(tree.path("data"))}, tree);
    EXPECT_EQ(run.exitCode, 0) << c.name << run.out;
    EXPECT_TRUE(exists(original)) << c.name;
    EXPECT_EQ(exists(copy), !c.copiesGone) << c.name;
    EXPECT_EQ(exists(copy2), !c.copiesGone) << c.name;
    EXPECT_NE(run.out.find(c.line + copy), std::string::npos) << c.name << run.out;
    // Both copies are called one.bin and only one can have that name in the trash. The check asks
    // for that first name alone and leaves open what the other is called.
    EXPECT_EQ(exists(tree.path("home/data/Trash/files/one.bin")), c.trashed) << c.name;
    if (c.trashed) {
      // Each trashed file says where it went.
      EXPECT_NE(run.out.find("\tto: " + tree.path("home/data/Trash/files/one.bin")), std::string::npos) << run.out;
    }
  }
}

TEST(CliRemoval, AFailedRemovalExitsWithOneAndSaysWhy) {
  TempTree tree;
  // The trash's place is taken by a file: nothing can be moved there.
  tree.write("home/data/Trash", "not a folder");
  tree.write("data/a/one.bin", "same content");
  tree.touch("data/a/one.bin", 1000);
  const std::string copy = tree.write("data/b/one.bin", "same content");
  const ScanRun run = runScan({"--json", "--trash-copies", QString::fromStdString(tree.path("data"))}, tree);
  // A removal that fails makes the run exit with 1. Files that are merely skipped do not, as the
  // report tests below show.
  EXPECT_EQ(run.exitCode, 1) << run.out;
  EXPECT_TRUE(exists(copy));
  // Stays null until a line with a status is found, so the check after the loop tells a missing
  // line from a wrong one.
  nlohmann::json line;
  std::istringstream lines(run.out);
  for (std::string text; std::getline(lines, text);) {
    const auto j = nlohmann::json::parse(text);
    if (j.contains("status")) line = j;
  }
  ASSERT_FALSE(line.is_null()) << run.out;
  EXPECT_EQ(line["path"], copy);
  EXPECT_EQ(line["status"], "failed");
  EXPECT_EQ(line["action"], "trash");
  EXPECT_FALSE(line["reason"].get<std::string>().empty());
  // Compared as text, which fixes the order of the keys as well as the counts.
  EXPECT_NE(run.out.find("\"removal\":{\"action\":\"trash\",\"dryRun\":false,\"removed\":0,\"skipped\":0,\"failed\":1}"),
            std::string::npos)
      << run.out;
}

TEST(CliRemoval, NothingInAReferenceFolderIsListedForRemovalAndTheRuleChoosesTheOriginal) {
  TempTree tree;
  tree.mkdir("home");
  // The reference copies are the newest: the oldest rule alone would remove them.
  const std::string kept1 = tree.write("reference/one.bin", "same content");
  const std::string kept2 = tree.write("reference/sub/one.bin", "same content");
  const std::string copy = tree.write("data/x/one.bin", "same content");
  const std::string shortest = tree.write("data/one.bin", "same content");
  // These dates make the files under data older than the reference files, which keep the time they
  // were just written.
  tree.touch("data/x/one.bin", 1000);
  tree.touch("data/one.bin", 2000);
  tree.write("reference/only/two.bin", "found only in the reference folder");  // a group only in the reference folder: not listed
  tree.write("reference/only/two-again.bin", "found only in the reference folder");
  const QString a = QString::fromStdString(tree.path("reference"));
  const QString data = QString::fromStdString(tree.path("data"));

  const ScanRun run = runScan({"--json", "--keep-in", a, "--delete-copies", "--dry-run", data}, tree);
  EXPECT_EQ(run.exitCode, 0) << run.out;
  std::vector<nlohmann::json> groups;
  std::vector<std::string> wouldRemove;
  std::istringstream lines(run.out);
  for (std::string text; std::getline(lines, text);) {
    const auto j = nlohmann::json::parse(text);
    if (j.contains("members")) groups.push_back(j);
    if (j.contains("status")) wouldRemove.push_back(j["path"]);
  }
  // Only the group of "same content" remains. The two files under reference/only also match each
  // other, but with both protected there is nothing to remove.
  ASSERT_EQ(groups.size(), 1u) << run.out;
  EXPECT_EQ(groups[0]["members"][0]["path"], kept1);
  EXPECT_TRUE(groups[0]["members"][0]["isOriginal"]);
  // The order is checked too: copy, dated 1000, comes before shortest, dated 2000. The second
  // reference file is missing from the list although it is not the original.
  EXPECT_EQ(wouldRemove, (std::vector<std::string>{copy, shortest})) << run.out;
  // rfind from position 0 can match only at the very start, so this is a test for the prefix.
  for (const std::string& path : wouldRemove) EXPECT_NE(path.rfind(tree.path("reference/"), 0), 0u) << path;

  // Without a reference folder the rule alone chooses; the copies really go.
  const ScanRun byPath = runScan({"--keep", "shortest-path", "--delete-copies", data, a}, tree);
  EXPECT_EQ(byPath.exitCode, 0) << byPath.out;
  EXPECT_NE(byPath.out.find("  * " + shortest + "\n"), std::string::npos) << byPath.out;
  EXPECT_TRUE(exists(shortest));
  EXPECT_FALSE(exists(copy) || exists(kept1) || exists(kept2));
}

// Waits until files just written count as settled for the scan cache: their
// entries are kept from then on.
void waitUntilSettled() { std::this_thread::sleep_for(std::chrono::nanoseconds(kSettledNs) + std::chrono::milliseconds(100)); }

// The default database, the flags, and two runs at once on one database.
TEST(CliCache, RescansReadFromTheCacheAndTwoRunsAtOnceLeaveItIntact) {
  TempTree tree;
  tree.mkdir("home");
  for (int i = 0; i < 300; ++i) {
    // Files i, i + 100 and i + 200 get the same content, which makes 100 groups of three. The run
    // of x grows with i % 100, so the contents differ in length as well as in number.
    const std::string content = "content " + std::to_string(i % 100) + std::string(100 + i % 100, 'x');
    // Spreads the copies over seven folders: files 0, 100 and 200 land in d0, d2 and d4.
    tree.write("data/d" + std::to_string(i % 7) + "/f" + std::to_string(i), content);
  }
  waitUntilSettled();
  const QString data = QString::fromStdString(tree.path("data"));
  const auto [expected, plain] = groupsAndStats(runScan({"--json", "--no-cache", data}, tree).out);
  ASSERT_EQ(expected.size(), 100u);
  // A run with --no-cache must not even create the database.
  EXPECT_FALSE(exists(tree.path("home/cache/sorvinde/scan-cache.sqlite3")));

  // The default place, then a rescan from it.
  EXPECT_EQ(groupsAndStats(runScan({"--json", data}, tree).out).first, expected);
  EXPECT_TRUE(exists(tree.path("home/cache/sorvinde/scan-cache.sqlite3")));
  const auto [again, againStats] = groupsAndStats(runScan({"--json", data}, tree).out);
  EXPECT_EQ(again, expected);
  EXPECT_EQ(againStats["filesFromCache"], 300);
  // No bytes at all: with 300 files found in the cache, none of them is opened again for its
  // content.
  EXPECT_EQ(againStats["bytesProcessed"], 0);

  EXPECT_EQ(runScan({"--clear-cache"}, tree).exitCode, 0);
  // Zero hits show that the clearing worked.
  EXPECT_EQ(groupsAndStats(runScan({"--json", data}, tree).out).second["filesFromCache"], 0);

  // Two runs on one new database at once: both right, the database whole.
  const std::string shared = tree.path("shared/cache.sqlite3");
  const QStringList args{"--json", "--cache", QString::fromStdString(shared), data};
  ScanRun first, second;
  std::thread other([&] { second = runScan(args, tree); });
  first = runScan(args, tree);
  // second is written by the other thread and may be read only after this join.
  other.join();
  for (const ScanRun* run : {&first, &second}) {
    EXPECT_EQ(run->exitCode, 0) << run->err;
    EXPECT_EQ(groupsAndStats(run->out).first, expected);
  }
  EXPECT_EQ(integrityOf(shared), "ok");
  // A later run finds all 300 files in the shared database, so neither run lost entries to the
  // other.
  EXPECT_EQ(groupsAndStats(runScan(args, tree).out).second["filesFromCache"], 300);
}

TEST(CliCache, ADamagedDatabaseIsMovedAsideUnderAFreeNameAndTheResultsStand) {
  TempTree tree;
  tree.mkdir("home");
  tree.write("data/a", "same");
  tree.write("data/b", "same");
  // Entries for files written a moment ago are not kept, so without the wait the last run could
  // not count 2 files from the cache.
  waitUntilSettled();
  const QString data = QString::fromStdString(tree.path("data"));
  const std::string file = tree.path("c/cache.sqlite3");
  ASSERT_EQ(runScan({"--cache", QString::fromStdString(file), data}, tree).exitCode, 0);
  tree.write("c/cache.sqlite3.damaged", "an older one");
  {
    // Page 1 past its header: the schema can no longer be read.
    std::fstream damage(file, std::ios::in | std::ios::out | std::ios::binary);
    // The first 100 bytes are the SQLite header and stay whole, so the file still begins as a
    // database. The block closes the stream, which writes the damage out before the next run
    // starts.
    damage.seekp(100);
    damage << std::string(3000, 'z');
  }
  const ScanRun run = runScan({"--cache", QString::fromStdString(file), data}, tree);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_NE(run.out.find("2 files, 4 bytes each"), std::string::npos) << run.out;
  // The name ending in .damaged is already taken, so the number 1 is added. The space at the end
  // of the searched text keeps .damaged.10 from matching.
  EXPECT_NE(run.err.find("moved aside to " + file + ".damaged.1 "), std::string::npos) << run.err;
  EXPECT_EQ(readText(file + ".damaged"), "an older one");
  const ScanRun again = runScan({"--cache", QString::fromStdString(file), data}, tree);
  // No message the second time: the run before has put a new database in place and stored both
  // files in it.
  EXPECT_TRUE(again.err.empty()) << again.err;
  EXPECT_NE(again.out.find("2 files from the scan cache"), std::string::npos) << again.out;
}

// A file named by --cache that is not this program's cache: refused before
// anything is scanned, and left exactly as it was.
TEST(CliCache, AFileThatIsNotACacheIsRefusedAndLeftAsItWas) {
  TempTree tree;
  tree.mkdir("home");
  tree.write("data/a", "same");
  tree.write("data/b", "same");
  const QString data = QString::fromStdString(tree.path("data"));
  const std::string text = tree.write("notes.txt", "my notes\n");
  const std::string other = tree.path("other.sqlite3");
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(other.c_str(), &db), SQLITE_OK);
  // A valid SQLite database with a table of its own, so it takes more than the file format to pass
  // as a cache.
  ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE entries(path, kind); INSERT INTO entries VALUES('mine', 1);", nullptr,
                         nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  for (const std::string& file : {text, other}) {
    const std::string before = readText(file);
    // Both a scan and a clearing are tried, since either could write to the file: one to add
    // entries, the other to empty it.
    for (const QStringList& args : {QStringList{data}, QStringList{"--clear-cache"}}) {
      const ScanRun run = runScan(QStringList{"--cache", QString::fromStdString(file)} + args, tree);
      EXPECT_EQ(run.exitCode, 2) << file;
      EXPECT_EQ(run.out, "");
      EXPECT_NE(run.err.find(file + " is not a scan cache of this program"), std::string::npos) << run.err;
    }
    EXPECT_EQ(readText(file), before);
    // Besides its bytes, nothing may appear beside the file: no copy moved aside, and no -wal or
    // -shm file, which SQLite makes when it opens a database in WAL mode.
    for (const char* suffix : {".damaged", "-wal", "-shm"}) EXPECT_FALSE(exists(file + suffix)) << file << suffix;
  }
}

// Scan and save, then act on the saved report in a later run: exactly what
// it ticked, or every copy but the originals when nothing is ticked; files
// that differ from the report are skipped with their reason.
std::string hexOf(const std::string& bytes) {
  std::string hex;
  char buf[3];
  // unsigned char matters here: a signed 0x8a would widen to ffffff8a, and the buffer, with room
  // for two digits and the null, would keep "ff" instead of "8a".
  for (const unsigned char c : bytes) {
    std::snprintf(buf, sizeof buf, "%02x", c);
    hex += buf;
  }
  return hex;
}

// Fixture for the tests that act on a saved report. Each test gets a new tree with one original
// dated 1000 and three copies of it, already scanned into review.json, and may then change the
// report or the files before it runs the scanner again.
class CliReport : public ::testing::Test {
 protected:
  CliReport() {
    tree_.mkdir("home");
    original_ = tree_.write("data/a/one.bin", "same content");
    tree_.touch("data/a/one.bin", 1000);
    // The first copy has a byte in its name that is not valid UTF-8, so the report tests also
    // cover paths that JSON text cannot hold exactly.
    copies_ = {tree_.write("data/b/one\xff.bin", "same content"), tree_.write("data/c/one.bin", "same content"),
               tree_.write("data/d/one.bin", "same content")};
    report_ = tree_.path("review.json");
    const ScanRun saved = runScan({"--save", q(report_), q(tree_.path("data"))}, tree_);
    // EXPECT, because the ASSERT macros return from the function and cannot be used in a
    // constructor.
    EXPECT_EQ(saved.exitCode, 0) << saved.out;
  }

  // Converts native bytes, not UTF-8 text, so that the odd name survives the way into a QString.
  static QString q(const std::string& native) { return pathFromNative(native); }

  nlohmann::json report() const {
    // Read from disk on each call, so edits made by rewrite() or by a later --save are seen.
    std::ifstream in(report_);
    return nlohmann::json::parse(in);
  }
  // The temporary stream is closed at the end of the statement, so the whole file is on disk
  // before a run reads it. dump() throws on text that is not valid UTF-8, so paths put into the
  // JSON must be.
  void rewrite(const nlohmann::json& j) const { std::ofstream(report_) << j.dump(1); }
  // A report member for the file at `path` as it is on disk now.
  static nlohmann::json memberFor(const std::string& path, bool original, bool ticked) {
    struct stat st {};
    // stat follows links, so a path through a linked folder gets the identity of the real file.
    // With the true size, inode and times, the member does not look changed since the report.
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return {{"path", path},
            {"size", static_cast<std::int64_t>(st.st_size)},
            {"device", static_cast<std::uint64_t>(st.st_dev)},
            {"inode", static_cast<std::uint64_t>(st.st_ino)},
            {"modifiedNs", static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec},
            {"changedNs", static_cast<std::int64_t>(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec},
            {"original", original},
            {"ticked", ticked}};
  }
  // Ticks the members whose path ends with one of `names`.
  void tick(const std::vector<std::string>& names) const {
    // Looks only at the first group, which is the only one the fixture's files form.
    nlohmann::json j = report();
    for (auto& member : j["groups"][0]["members"]) {
      const std::string path = member["path"];
      for (const std::string& name : names) {
        // The length check has to come first: for a path shorter than the name the subtraction
        // would wrap and compare would throw.
        if (path.size() >= name.size() && path.compare(path.size() - name.size(), name.size(), name) == 0) {
          member["ticked"] = true;
        }
      }
    }
    rewrite(j);
  }

  TempTree tree_;
  std::string original_;
  std::vector<std::string> copies_;
  std::string report_;
};

TEST_F(CliReport, TheSavedReportHoldsTheScanWithExactNames) {
  const nlohmann::json j = report();
  EXPECT_EQ(j["format"], "sorvinde-review");
  EXPECT_EQ(j["mode"], "exact");
  ASSERT_EQ(j["groups"].size(), 1u);
  const auto& members = j["groups"][0]["members"];
  ASSERT_EQ(members.size(), 4u);
  EXPECT_EQ(members[0]["path"], original_);
  EXPECT_FALSE(members[0].contains("pathHex"));  // its text is its bytes
  EXPECT_TRUE(members[0]["original"].get<bool>());
  bool oddNameKept = false;
  for (const auto& m : members) oddNameKept = oddNameKept || m["pathHex"] == hexOf(copies_[0]);
  EXPECT_TRUE(oddNameKept);
}

TEST_F(CliReport, ActsOnTheTickedFilesInADryRunAndForReal) {
  // The slash and folder in the first name matter: a plain one.bin would also tick the original
  // and the last copy.
  tick({"/c/one.bin", "one\xef\xbf\xbd.bin"});  // the odd name's display text ends in U+FFFD
  const ScanRun dry = runScan({"--from", q(report_), "--trash-copies", "--dry-run"}, tree_);
  EXPECT_EQ(dry.exitCode, 0) << dry.out;
  EXPECT_NE(dry.out.find("would trash: " + copies_[1]), std::string::npos) << dry.out;
  // The text output shows the odd byte as the four characters \xff, so the expected path spells
  // them out with a doubled backslash.
  EXPECT_NE(dry.out.find("would trash: " + tree_.path("data/b/one\\xff.bin")), std::string::npos) << dry.out;
  EXPECT_EQ(dry.out.find(copies_[2]), std::string::npos) << dry.out;
  for (const std::string& copy : copies_) EXPECT_TRUE(exists(copy));

  // The dry run touched neither the files nor the report, so the same report still fits and can be
  // used for the real run.
  const ScanRun real = runScan({"--from", q(report_), "--trash-copies"}, tree_);
  EXPECT_EQ(real.exitCode, 0) << real.out;
  EXPECT_TRUE(exists(original_));
  EXPECT_FALSE(exists(copies_[0]));
  EXPECT_FALSE(exists(copies_[1]));
  EXPECT_TRUE(exists(copies_[2]));  // not ticked
  // The other ticked file has a different name, so this one gets the plain one.bin in the trash.
  EXPECT_NE(real.out.find("trashed: " + copies_[1] + "\tto: " + tree_.path("home/data/Trash/files/one.bin")),
            std::string::npos)
      << real.out;
  EXPECT_NE(real.out.find("2 trashed, 0 skipped, 0 failed"), std::string::npos) << real.out;
}

TEST_F(CliReport, WithoutTicksEveryCopyGoesButChangedFilesAreSkipped) {
  ASSERT_EQ(::unlink(copies_[0].c_str()), 0);
  // Both texts are 12 bytes long, so the size alone would not show the change.
  tree_.write("data/c/one.bin", "other bytes!");  // same size, new content and times
  const ScanRun run = runScan({"--from", q(report_), "--delete-copies"}, tree_);
  // Skipped files are no failure, so the run still exits with 0.
  EXPECT_EQ(run.exitCode, 0) << run.out;
  EXPECT_NE(run.out.find("skipped (vanished since the report): " + tree_.path("data/b/one\\xff.bin")),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("skipped (changed since the report): " + copies_[1]), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("deleted: " + copies_[2]), std::string::npos) << run.out;
  EXPECT_TRUE(exists(original_));
  EXPECT_TRUE(exists(copies_[1]));
  EXPECT_FALSE(exists(copies_[2]));
}

// A report that claims a file of other content (same size) belongs to the
// group: the guard compares the bytes before anything goes.
TEST_F(CliReport, AReportThatLiesAboutContentRemovesNothing) {
  const std::string stranger = tree_.write("data/e/stranger.bin", "SAME CONTENT");
  nlohmann::json j = report();
  // Ticked while the fixture's copies are not, so this file is the only one the run would act on.
  // It lies under data/ and its stamps are true, which leaves its content as the only thing wrong.
  j["groups"][0]["members"].push_back(memberFor(stranger, false, true));
  rewrite(j);
  const ScanRun run = runScan({"--from", q(report_), "--delete-copies"}, tree_);
  EXPECT_EQ(run.out.find("deleted: " + stranger), std::string::npos) << run.out;
  EXPECT_TRUE(exists(stranger));
}

// An edited report that names a file outside the folders it was made of: the
// file is refused with its reason, however its path reaches it.
TEST_F(CliReport, MembersOutsideTheReportsFoldersAreRefused) {
  const std::string outside = tree_.write("outside/one.bin", "same content");
  ASSERT_EQ(::symlink(tree_.path("outside").c_str(), tree_.path("data/link").c_str()), 0);
  const struct {
    const char* what;
    std::string path;
  } cases[] = {
      {"another folder", outside},
      {"out through ..", tree_.path("data/../outside/one.bin")},
      {"out through a linked folder", tree_.path("data/link/one.bin")},
  };
  for (const auto& c : cases) {
    nlohmann::json j = report();
    // Not ticked, and neither is anything else, so the run acts on every member but the original.
    // Since the report is read back in each round, the members added earlier are still in it.
    j["groups"][0]["members"].push_back(memberFor(c.path, false, false));
    rewrite(j);
    const ScanRun run = runScan({"--from", q(report_), "--delete-copies"}, tree_);
    // The first round really deletes the three copies. In later rounds they are missing, which is
    // only a skip, so the exit code stays 0.
    EXPECT_EQ(run.exitCode, 0) << c.what << run.err;
    // The path is printed as the report spells it, not resolved, so each of the three spellings
    // can be told apart in the output.
    EXPECT_NE(run.out.find("skipped (outside the report's folders): " + c.path + "\n"), std::string::npos)
        << c.what << "\n" << run.out;
    ASSERT_TRUE(exists(outside)) << c.what;
  }
  // The copies inside went, as the report says; the refusal as JSON.
  for (const std::string& copy : copies_) EXPECT_FALSE(exists(copy));
  const ScanRun json = runScan({"--json", "--from", q(report_), "--delete-copies", "--dry-run"}, tree_);
  std::istringstream lines(json.out);
  nlohmann::json refused;
  for (std::string text; std::getline(lines, text);) {
    const auto line = nlohmann::json::parse(text);
    // Lines without a path, such as the summary, give an empty string here and do not match.
    if (line.value("path", "") == tree_.path("data/link/one.bin")) refused = line;
  }
  EXPECT_EQ(refused["status"], "outsideReportFolders") << json.out;
  EXPECT_EQ(refused["action"], "delete");
  EXPECT_TRUE(exists(outside));
}

// A folder scanned through a link is the folder it leads to: the files found
// below it are within the report's folders.
TEST_F(CliReport, AFolderScannedThroughALinkHoldsItsFiles) {
  ASSERT_EQ(::symlink(tree_.path("data").c_str(), tree_.path("alias").c_str()), 0);
  // Overwrites the fixture's report with one made through the link.
  const ScanRun saved = runScan({"--save", q(report_), q(tree_.path("alias"))}, tree_);
  ASSERT_EQ(saved.exitCode, 0) << saved.err;
  // The report keeps the folder as it was typed, so the later run has to resolve the link before
  // it can tell what lies inside.
  EXPECT_EQ(report()["folders"][0]["path"], tree_.path("alias"));
  const ScanRun run = runScan({"--from", q(report_), "--delete-copies", "--dry-run"}, tree_);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  // All three copies count as inside; had the link been compared as plain text with resolved
  // paths, they would have been skipped.
  EXPECT_NE(run.out.find("3 would be deleted, 0 skipped, 0 failed"), std::string::npos) << run.out;
}

// A forged report in a similarity mode groups two unrelated files: the one
// whose content exists nowhere else stays. (The removal guard decides, by
// the files' own content, when it acts.)
TEST_F(CliReport, AForgedMusicGroupOfUnrelatedFilesRemovesNothing) {
  const std::string kept = tree_.write("notes/a.txt", "a note about the weekend");
  const std::string unique = tree_.write("notes/b.txt", "a different note, kept nowhere else");
  nlohmann::json j = report();
  j["mode"] = "music";
  // Replaces the options of the exact scan, since the report now claims another mode; a null
  // tolerance means none was set.
  j["options"] = {{"fields", "titleArtist"}, {"fuzzy", false}, {"fuzzyPercent", 85}, {"toleranceMs", nullptr}};
  // Names the folder that holds the two files, so they are not refused as lying outside the
  // report's folders before their content matters.
  j["folders"] = nlohmann::json::array({{{"path", tree_.path("notes")}}});
  j["groups"] = nlohmann::json::array(
      {{{"key", "song"}, {"size", 24}, {"members", nlohmann::json::array({memberFor(kept, true, false), memberFor(unique, false, true)})}}});
  rewrite(j);
  const ScanRun run = runScan({"--from", q(report_), "--delete-copies"}, tree_);
  EXPECT_TRUE(exists(unique)) << run.out;
  EXPECT_TRUE(exists(kept));
}

TEST_F(CliReport, ADamagedReportIsAUsageErrorAndNothingIsRemoved) {
  // Written without spaces and with sorted keys, so each member starts with its changedNs field.
  // The marker below relies on both.
  const std::string text = report().dump();
  // A repeated key: the second "path" of a member would name another file.
  const std::string firstCopy = "{\"changedNs\":";
  // The second case is edited as text, because a JSON object in memory can hold a key only once.
  // It splices a path naming another copy in right after the member's opening brace, ahead of the
  // member's own path.
  const struct {
    const char* what;
    std::string bytes;
    std::string says;
  } cases[] = {
      {"cut short", text.substr(0, text.size() / 2), "not valid JSON"},
      {"a key twice", text.substr(0, text.find(firstCopy) + 1) + "\"path\":\"" + copies_[1] + "\"," +
                          text.substr(text.find(firstCopy) + 1),
       "\"path\" twice"},
  };
  for (const auto& c : cases) {
    // Without the marker, find would return npos and adding 1 would wrap to 0: the splice would
    // land at the start of the text and the case would test something else.
    ASSERT_NE(text.find(firstCopy), std::string::npos);
    std::ofstream(report_) << c.bytes;
    QProcess process;
    process.start(QStringLiteral(SORVINDE_SCAN_BINARY), {"--from", q(report_), "--delete-copies"});
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 2) << c.what;
    EXPECT_NE(process.readAllStandardError().toStdString().find(c.says), std::string::npos) << c.what;
    // No output at all, so the report was refused as a whole and no member was acted on.
    EXPECT_TRUE(process.readAllStandardOutput().isEmpty()) << c.what;
    for (const std::string& copy : copies_) EXPECT_TRUE(exists(copy)) << c.what;
  }
}

// A review saved by a scan with reference folders keeps them: acting on it
// later never removes a file in one (two copies there, so one is not the
// original), and --keep-in protects more.
TEST(CliReportReferenceFolders, ActingOnAReviewHonoursTheScansReferenceFoldersAndKeepIn) {
  TempTree tree;
  tree.mkdir("home");
  const std::string ref1 = tree.write("ref/one.bin", "same content");
  const std::string ref2 = tree.write("ref/sub/one.bin", "same content");
  const std::string copy = tree.write("data/one.bin", "same content");
  // Protected only by the second run's --keep-in; the saved review knows nothing of this folder.
  const std::string kept = tree.write("data/keep/one.bin", "same content");
  const QString report = QString::fromStdString(tree.path("r.json"));
  const QString ref = QString::fromStdString(tree.path("ref"));
  const ScanRun saved =
      runScan({"--keep-in", ref, "--keep", "shortest-path", "--save", report, QString::fromStdString(tree.path("data"))},
              tree);
  ASSERT_EQ(saved.exitCode, 0) << saved.err;
  std::ifstream in(tree.path("r.json"));
  const nlohmann::json j = nlohmann::json::parse(in);
  // The plain data folder must not be listed here, or its files would be protected later on as
  // well.
  ASSERT_EQ(j["referenceFolders"].size(), 1u);
  EXPECT_EQ(j["referenceFolders"][0]["path"], tree.path("ref"));
  EXPECT_EQ(j["keepRule"], "shortest-path");

  // Names only data/keep, so the protection of ref can come from nowhere but the saved review.
  const ScanRun acted = runScan({"--from", report, "--delete-copies", "--keep-in",
                                 QString::fromStdString(tree.path("data/keep"))}, tree);
  EXPECT_EQ(acted.exitCode, 0) << acted.out << acted.err;
  EXPECT_TRUE(exists(ref1));
  EXPECT_TRUE(exists(ref2)) << acted.out;
  EXPECT_TRUE(exists(kept)) << acted.out;
  // The one file that is neither the original nor in a protected folder, which shows that the run
  // did act.
  EXPECT_FALSE(exists(copy)) << acted.out;
}

}  // namespace
