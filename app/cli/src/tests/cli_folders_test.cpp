/*
 * Checks folder groups from option parsing through listing to removal, running the scanner against
 * throwaway trees. Albums with known contents and times are written first, then a run's output is
 * compared with exact text or parsed JSON, and after a removal the disk is checked too. Times
 * matter because they decide which of two equal folders is kept. The last test starts the process
 * itself instead of using the shared runner, since it has to change files between the scan and the
 * removal.
 */
#include "app/cli/src/cli_options.h"
#include "app/cli/src/tests/scan_run.h"
#include "testing/temp_tree.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <sstream>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

QString q(const std::string& path) { return QString::fromStdString(path); }

// Looks at the entry itself without following a symbolic link, so a dangling link still counts as
// existing.
bool exists(const std::string& path) { return fs::exists(fs::symlink_status(path)); }

// `tag` tells the contents of albums apart.
void writeAlbum(const TempTree& tree, const std::string& folder, std::int64_t time, const std::string& tag = "") {
  // With an empty tag the album holds three files of 13, 22 and 0 bytes, the 35 bytes that the
  // listing test expects. The empty file and the empty subfolder are there so that both have to be
  // matched and removed as well.
  tree.write(folder + "/a.jpg", "first picture" + tag);
  tree.write(folder + "/b.jpg", "second picture, longer" + tag);
  tree.write(folder + "/notes.txt", "");
  tree.mkdir(folder + "/empty");
  // Times are set after all writing, because a write would renew them.
  for (const char* name : {"/a.jpg", "/b.jpg", "/notes.txt"}) tree.touch(folder + name, time);
}

// Parsing throws on a line that is not JSON, a blank one included, so stray text on standard
// output fails the test.
std::vector<nlohmann::json> jsonLines(const std::string& out) {
  std::vector<nlohmann::json> lines;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

TEST(CliFolders, OptionsNeedAnExactScanAndNoLinks) {
  std::string error;
  const auto ok = parseCliOptions({"--folders", "/data"}, error);
  ASSERT_TRUE(ok);
  EXPECT_TRUE(ok->folders);
  EXPECT_TRUE(std::get<ExactScanOptions>(ok->scan.options).listFolders);
  EXPECT_FALSE(std::get<ExactScanOptions>(parseCliOptions({"/data"}, error)->scan.options).listFolders);
  // Each set adds one thing that does not go with folders: another scan mode, linking, or acting
  // on a saved report. The second argument names the clash when a case fails.
  const std::vector<std::vector<std::string>> refused = {
      {"--folders", "--mode", "images", "/data"},
      {"--folders", "--link-copies", "hard", "/data"},
      {"--folders", "--from", "/r.json", "--trash-copies"},
  };
  for (const auto& args : refused) {
    EXPECT_FALSE(parseCliOptions(args, error)) << args[1];
    EXPECT_NE(error.find("--folders"), std::string::npos) << error;
  }
}

TEST(CliFolders, ListsFolderGroupsWithTheirKindFilesAndSize) {
  TempTree tree;
  writeAlbum(tree, "data/photos", 1000);
  writeAlbum(tree, "data/backup/photos", 2000);
  // Renamed and one file short: contained in the album.
  tree.write("data/old/b-renamed.jpg", "second picture, longer");
  const std::string data = tree.path("data");

  const ScanRun text = runScan({"--folders", q(data)}, tree);
  EXPECT_EQ(text.exitCode, 0) << text.err;
  // One of two 35-byte folders is kept, so the waste is 35 and not 70. The empty subfolder does
  // not count as a file.
  EXPECT_NE(text.out.find("identical folders: 2 folders of 3 files, 35 bytes each, 35 bytes wasted\n"
                          "  * " + data + "/photos  (3 files, 35 bytes)\n"
                          "    " + data + "/backup/photos  (3 files, 35 bytes)\n"),
            std::string::npos)
      << text.out;
  // The match is by content, as b-renamed.jpg shares no name with the album's file. The whole
  // folder is waste, since its 22 bytes are all held elsewhere.
  EXPECT_NE(text.out.find("folder contained in another: 22 bytes wasted\n"
                          "    " + data + "/old  (1 file, 22 bytes)\n"),
            std::string::npos)
      << text.out;

  const ScanRun json = runScan({"--folders", "--json", q(data)}, tree);
  EXPECT_EQ(json.exitCode, 0) << json.err;
  std::vector<nlohmann::json> groups;
  // File groups and the totals are printed as JSON lines too, so the folder groups have to be
  // picked out.
  for (const nlohmann::json& line : jsonLines(json.out)) {
    if (line.contains("folderGroup")) groups.push_back(line["folderGroup"]);
  }
  // Stops here on a wrong count, because the checks below index into both groups.
  ASSERT_EQ(groups.size(), 2u) << json.out;
  EXPECT_EQ(groups[0]["kind"], "identical");
  EXPECT_EQ(groups[0]["wastedBytes"], 35);
  EXPECT_EQ(groups[0]["folders"][0]["path"], data + "/photos");
  EXPECT_EQ(groups[0]["folders"][0]["files"], 3);
  EXPECT_EQ(groups[0]["folders"][0]["size"], 35);
  EXPECT_EQ(groups[0]["folders"][0]["isKept"], true);
  EXPECT_EQ(groups[0]["folders"][1]["isKept"], false);
  EXPECT_EQ(groups[1]["kind"], "containedIn");
  // The contained folder comes first and the kept one second, unlike an identical group, where the
  // kept folder leads.
  EXPECT_EQ(groups[1]["folders"][0]["path"], data + "/old");
  EXPECT_EQ(groups[1]["folders"][1]["isKept"], true);

  // Without --folders nothing about folders is said.
  const std::string plain = runScan({q(data)}, tree).out;
  EXPECT_EQ(plain.find("identical folders"), std::string::npos) << plain;
  EXPECT_EQ(plain.find("contained"), std::string::npos) << plain;
}

TEST(CliFolders, RemovesWholeFoldersKeepingTheFirstByTheKeepRule) {
  const struct {
    const char* name;
    QStringList flags;
    bool gone;
    std::string line;
  } cases[] = {
      {"dry run", {"--delete-copies", "--dry-run"}, false, "would remove folder: "},
      {"delete", {"--delete-copies"}, true, "removed folder: "},
      {"trash", {"--trash-copies"}, true, "removed folder: "},
  };
  for (const auto& c : cases) {
    // Every case builds its own tree, since a real removal would leave nothing for the next one.
    SCOPED_TRACE(c.name);
    TempTree tree;
    tree.mkdir("home");
    writeAlbum(tree, "data/new", 3000);
    writeAlbum(tree, "data/old", 1000);  // the oldest content is kept
    tree.write("data/part/a.jpg", "first picture");
    tree.write("data/loose1.bin", "a file group outside any folder group");
    tree.write("data/loose2.bin", "a file group outside any folder group");
    const std::string data = tree.path("data");
    const ScanRun run = runScan(c.flags + QStringList{"--folders", q(data)}, tree);
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_TRUE(exists(data + "/old/a.jpg"));
    EXPECT_TRUE(exists(data + "/old/empty"));
    // A dry run must leave the folder in place while still printing a line for it.
    EXPECT_EQ(exists(data + "/new"), !c.gone);
    EXPECT_EQ(exists(data + "/part"), !c.gone);
    // The closing newline makes the match exact: the line for new/empty cannot pass for the one
    // for new.
    EXPECT_NE(run.out.find(c.line + data + "/new\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(c.line + data + "/new/empty\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(c.line + data + "/part\n"), std::string::npos) << run.out;
    // Only folders are acted on: a file group alone is left as it is.
    EXPECT_TRUE(exists(data + "/loose1.bin"));
    EXPECT_TRUE(exists(data + "/loose2.bin"));
  }
}

// Runs the scanner and changes the tree once the scan is over and its results
// are being written, before any removal: the output is larger than the pipe,
// so the scanner waits on it until the test reads on.
ScanRun runChangingAfterTheScan(const QStringList& args, const TempTree& tree, const std::function<void()>& change) {
  QProcess process;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("HOME", q(tree.path("home")));
  env.insert("XDG_DATA_HOME", q(tree.path("home/data")));
  env.insert("XDG_CACHE_HOME", q(tree.path("home/cache")));
  process.setProcessEnvironment(env);
  // Standard output and standard error stay separate channels, so the wait below reacts to results
  // only.
  process.start(QStringLiteral(SORVINDE_SCAN_BINARY), args);
  // The first bytes of output come after the scan.
  if (!process.waitForReadyRead(120000)) return {};
  // Nothing reads the pipe while this runs, so the scanner stays blocked in its listing and has
  // not reached the removal.
  change();
  std::string out = process.readAllStandardOutput().toStdString();
  // Waiting also drains the pipe, which lets the scanner go on to the removal; the rest of its
  // output is collected afterwards.
  process.waitForFinished(120000);
  out += process.readAllStandardOutput().toStdString();
  return ScanRun{process.exitCode(), out, process.readAllStandardError().toStdString()};
}

TEST(CliFolders, AFolderThatChangesAfterTheScanKeepsWhatWasNotVerified) {
  TempTree tree;
  tree.mkdir("home");
  writeAlbum(tree, "data/keep/gained", 1000);
  writeAlbum(tree, "data/copy/gained", 2000);
  // The tag keeps the two albums' pictures different, so each folder pairs with its own twin and
  // not with the other album.
  writeAlbum(tree, "data/keep/edited", 1000, " edited");
  writeAlbum(tree, "data/copy/edited", 2000, " edited");
  tree.write("data/keep/unique", "only in keep");
  // Pairs of copies with long names in one folder: their listing fills the pipe.
  for (int i = 0; i < 700; ++i) {
    // Each pair prints two paths of over 200 characters, so 700 pairs give more than 280,000
    // bytes, well above the usual 64 KiB pipe. The number in the content makes every pair a group
    // of its own.
    const std::string name = "data/filler/" + std::to_string(i) + std::string(200, 'n');
    tree.write(name + "a", "filler " + std::to_string(i));
    tree.write(name + "b", "filler " + std::to_string(i));
  }
  const std::string data = tree.path("data");
  // One folder gains a file the scan never saw; in the other a listed file grows from 20 to 21
  // bytes.
  const ScanRun run = runChangingAfterTheScan({"--folders", "--delete-copies", q(data)}, tree, [&] {
    tree.write("data/copy/gained/arrived.txt", "new since the scan");
    tree.write("data/copy/edited/a.jpg", "edited since the scan");
  });
  // Skipped files and folders kept for not being empty are no failures, so the exit code stays 0.
  // Only the last 3000 characters are shown because the filler listing is so long.
  ASSERT_EQ(run.exitCode, 0) << run.out.substr(run.out.size() > 3000 ? run.out.size() - 3000 : 0) << run.err;
  // The folders removed are the copies of keep/gained and keep/edited, not
  // "copy" itself: it never held "unique".
  EXPECT_TRUE(exists(data + "/copy/gained/arrived.txt"));
  // The new file protects only itself and its folder: the copies that still match are removed, and
  // so is the empty subfolder.
  EXPECT_FALSE(exists(data + "/copy/gained/a.jpg"));
  EXPECT_FALSE(exists(data + "/copy/gained/empty"));
  EXPECT_NE(run.out.find("kept folder (Directory not empty): " + data + "/copy/gained\n"), std::string::npos);
  EXPECT_NE(run.out.find("skipped (changed since the scan): " + data + "/copy/edited/a.jpg\n"), std::string::npos);
  EXPECT_TRUE(exists(data + "/copy/edited/a.jpg"));
  // The unchanged neighbour of the edited file still goes, as files are checked one by one.
  EXPECT_FALSE(exists(data + "/copy/edited/b.jpg"));
  EXPECT_NE(run.out.find("kept folder (Directory not empty): " + data + "/copy/edited\n"), std::string::npos);
  // Everything kept is where it was.
  for (const char* name : {"gained/a.jpg", "gained/b.jpg", "gained/notes.txt", "edited/a.jpg", "unique"}) {
    EXPECT_TRUE(exists(data + "/keep/" + name)) << name;
  }
}

}  // namespace
