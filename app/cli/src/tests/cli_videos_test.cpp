/*
 * Tests the scanner's videos mode at two levels. The first test parses argument lists in-process
 * and inspects the resulting options. The second makes two short clips with ffmpeg, adds a text
 * file posing as a video, runs the scanner as a separate process over the folder and reads the
 * JSON lines it prints.
 */
#include "app/cli/src/cli_options.h"
#include "app/cli/src/tests/scan_run.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>

namespace {

// Drops the error text, so callers learn only whether the arguments were accepted: an empty
// optional means they were refused.
std::optional<CliOptions> parseArgs(const std::vector<std::string>& args) {
  std::string error;
  return parseCliOptions(args, error);
}

TEST(CliVideos, OptionsOfTheVideosMode) {
  const auto defaults = parseArgs({"--mode", "videos", "/v"});
  ASSERT_TRUE(defaults);
  const auto& d = std::get<VideoScanOptions>(defaults->scan.options);
  EXPECT_EQ(d.similarity, 90);
  EXPECT_EQ(d.minSize, 1048576);
  EXPECT_EQ(d.durationTolerance, 10);

  // Covers the joined `--mode=videos` form too. A minimum size of 0 is valid, and `ignore` leaves
  // the tolerance optional empty rather than zero.
  const auto given = parseArgs({"--mode=videos", "--similarity", "75", "--min-size", "0", "--duration-tolerance",
                                "ignore", "/v"});
  ASSERT_TRUE(given);
  const auto& g = std::get<VideoScanOptions>(given->scan.options);
  EXPECT_EQ(g.similarity, 75);
  EXPECT_EQ(g.minSize, 0);
  EXPECT_FALSE(g.durationTolerance);
  EXPECT_EQ(std::get<VideoScanOptions>(parseArgs({"--mode", "videos", "--duration-tolerance", "25", "/v"})->scan.options)
                .durationTolerance,
            25);

  const std::vector<std::vector<std::string>> bad = {
      {"--mode", "videos", "--similarity", "69", "/v"},      // below the videos range
      {"--mode", "images", "--similarity", "75", "/v"},      // within it, below the images range
      {"--mode", "videos", "--duration-tolerance", "101", "/v"},
      {"--mode", "videos", "--duration-tolerance", "auto", "/v"},
      {"--duration-tolerance", "10", "/v"},                  // not an option of the exact mode
      {"--mode", "videos", "--threshold", "90", "/v"},       // the sound mode's
  };
  // The path comes last, so `size() - 2` prints the rejected value, such as "69" for the first
  // list. New entries must keep that order.
  for (const auto& args : bad) EXPECT_FALSE(parseArgs(args)) << args[args.size() - 2];
}

TEST(CliVideos, JsonCarriesEachMembersDetailsAndTheFilesLeftOut) {
  TempTree tree;
  // False if ffmpeg can't start, runs past 120 seconds or exits non-zero, which stops the test at
  // the ASSERT.
  const auto ffmpeg = [](const QStringList& args) {
    QProcess p;
    p.start("ffmpeg", QStringList{"-nostdin", "-loglevel", "error", "-y"} + args);
    return p.waitForFinished(120000) && p.exitCode() == 0;
  };
  const QString a = QString::fromStdString(tree.path("v/a.mp4"));
  tree.mkdir("v");
  ASSERT_TRUE(ffmpeg({"-f", "lavfi", "-i", "testsrc2=s=160x90:r=25:d=8", "-c:v", "libx264", "-preset", "ultrafast", a}));
  // Re-encodes the first clip at twice its size, so both show the same content and should land in
  // one group despite differing codec and container.
  ASSERT_TRUE(ffmpeg({"-i", a, "-vf", "scale=320:180", "-c:v", "libvpx-vp9", "-deadline", "realtime", "-cpu-used", "8",
                      QString::fromStdString(tree.path("v/b.webm"))}));
  tree.write("v/broken.mkv", "not a video at all");

  // The default minimum of 1048576 would shut out the 18-byte `broken.mkv`, hence `--min-size 0`.
  const ScanRun run = runScan({"--mode", "videos", "--min-size", "0", "--json", "--no-cache",
                               QString::fromStdString(tree.path("v"))},
                              tree);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // Expects the single group on the first line and the stats on the second.
  std::istringstream lines(run.out);
  std::string group, stats;
  std::getline(lines, group);
  std::getline(lines, stats);
  const auto g = nlohmann::json::parse(group);
  ASSERT_EQ(g["members"].size(), 2u);
  for (const auto& member : g["members"]) {
    const auto& info = member["info"];
    EXPECT_NEAR(info["durationMs"].get<double>(), 8000, 100);
    EXPECT_NEAR(info["frameRate"].get<double>(), 25, 0.01);
    EXPECT_TRUE(info.contains("bitrateKbps"));
    EXPECT_EQ(info["crop"]["top"], 0);
    // The extension picks the expected values, so member order doesn't matter.
    const bool webm = member["path"].get<std::string>().ends_with(".webm");
    EXPECT_EQ(info["codec"], webm ? "vp9" : "h264");
    EXPECT_EQ(info["width"], webm ? 320 : 160);
  }
  const auto s = nlohmann::json::parse(stats)["stats"];
  ASSERT_EQ(s["unreadable"].size(), 1u);
  EXPECT_EQ(s["unreadable"][0]["path"], tree.path("v/broken.mkv"));
  // Both clips plus `broken.mkv`: an unreadable file still counts as checked.
  EXPECT_EQ(s["filesChecked"], 3);
}

}  // namespace
