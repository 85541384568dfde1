// The media readers are a module the scanner loads only for the modes that
// need them: an exact scan maps none of the decoding libraries, and a scanner
// without its module still finds identical files.
#include "app/cli/src/tests/scan_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// The decoding libraries and the graphics part of Qt, as the dynamic loader
// names them.
const char* const kMediaLibraries[] = {"libavcodec", "libavformat", "libtag", "libexiv2", "libfftw3", "libQt6Gui"};

// The libraries the loader mapped for a run, from its own report.
std::string librariesLoaded(const QStringList& args, const TempTree& tree) {
  QProcessEnvironment debug;
  debug.insert("LD_DEBUG", "libs");
  return runScan(args, tree, QStringLiteral(SORVINDE_SCAN_BINARY), debug).err;
}

TEST(CliMediaModule, AnExactScanMapsNoDecodingLibraryAndAnImageScanDoes) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "sanitizer builds link every library named, used or not";
#endif
  TempTree tree;
  tree.mkdir("home");
  tree.write("data/a.bin", "same");
  tree.write("data/b.bin", "same");
  const std::string exact = librariesLoaded({"--no-cache", q(tree.path("data"))}, tree);
  for (const char* library : kMediaLibraries) EXPECT_EQ(exact.find(library), std::string::npos) << library;
  // The check sees what a media mode loads.
  const std::string images = librariesLoaded({"--no-cache", "--mode", "images", q(tree.path("data"))}, tree);
  EXPECT_NE(images.find("libexiv2"), std::string::npos);
  EXPECT_NE(images.find("libQt6Gui"), std::string::npos);
}

TEST(CliMediaModule, WithoutAWorkingModuleTheMediaModesFailAndExactModeWorks) {
  TempTree tree;
  tree.mkdir("home");
  tree.write("data/a.bin", "same");
  tree.write("data/b.bin", "same");
  const std::string program = tree.path("bin/sorvinde-scan");
  tree.mkdir("bin");
  std::filesystem::copy_file(SORVINDE_SCAN_BINARY, program);
  const struct {
    const char* what;
    const char* module;  // the file beside the program; none when null
    const char* says;
  } cases[] = {
      {"missing", nullptr, "the file is missing"},
      {"not a library", "not a shared object", "could not be loaded"},
  };
  for (const auto& c : cases) {
    if (c.module) tree.write("bin/sorvinde-media.so", c.module);
    const ScanRun exact = runScan({"--no-cache", q(tree.path("data"))}, tree, q(program));
    EXPECT_EQ(exact.exitCode, 0) << c.what << ": " << exact.err;
    EXPECT_NE(exact.out.find("b.bin"), std::string::npos) << c.what;
    for (const char* mode : {"images", "music", "sound"}) {
      const ScanRun media = runScan({"--no-cache", "--mode", mode, q(tree.path("data"))}, tree, q(program));
      EXPECT_EQ(media.exitCode, 1) << c.what << ", " << mode;
      EXPECT_NE(media.err.find("the media readers"), std::string::npos) << c.what << ", " << mode << ": " << media.err;
      EXPECT_NE(media.err.find(c.says), std::string::npos) << c.what << ", " << mode << ": " << media.err;
    }
  }
}

}  // namespace
