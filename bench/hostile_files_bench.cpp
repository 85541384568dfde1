// How long each mode takes over the folder of hostile files that the engines'
// table test scans (playlists named .mp3 pointing at /dev/zero and a FIFO, a
// 36-megapixel PNG pair, a pixel bomb, TIFF and SVG under image names, pairs
// at a 5,000-byte path, FIFOs swapped in after listing). The test checks the
// groups; this measures the bound: every mode should finish in a few seconds,
// far from a hang or a run through an endless device.
//
// `hostile_files_bench --write-traps DIR` only writes the files aimed at the
// parsers (and sixteen GIF screen bombs) into DIR, for bench/parser_traps.sh.
#include "app/src/logic/engines/engine_factory.h"
#include "app/src/logic/engines/tests/hostile_folder.h"
#include "core/src/platform/native_path.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>

namespace {

struct Fixture {
  TempTree tree;
  HostileFolder folder{tree};
};

Fixture& fixture() {
  static Fixture f;
  return f;
}

void scanMode(benchmark::State& state, const ScanOptions& options) {
  Fixture& f = fixture();
  for (auto _ : state) {
    state.PauseTiming();
    f.folder.restoreSwapped();
    state.ResumeTiming();
    bool swapped = false;
    bool completed = false;
    runEngineFor(localFileSystem(), options, CancelToken(), [&](const ScanEvent& e) {
      if (!swapped && std::holds_alternative<EnumeratingEvent>(e)) {
        f.folder.swapInFifos();
        swapped = true;
      }
      completed = completed || std::holds_alternative<CompletedEvent>(e);
    });
    if (!completed) state.SkipWithError("the scan did not complete");
  }
}

QStringList roots() { return {pathFromNative(fixture().tree.root())}; }

void BM_Exact(benchmark::State& state) { scanMode(state, ExactScanOptions{roots(), 1}); }
void BM_Images(benchmark::State& state) { scanMode(state, ImageScanOptions{roots(), 3, 0, 64}); }
void BM_Music(benchmark::State& state) { scanMode(state, AudioScanOptions{roots()}); }
void BM_Sound(benchmark::State& state) { scanMode(state, SoundScanOptions{roots()}); }

BENCHMARK(BM_Exact)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Images)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Music)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Sound)->Unit(benchmark::kMillisecond)->UseRealTime();

void writeFile(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

void writeTraps(const std::filesystem::path& dir) {
  writeFile(dir / "moov/nested.m4a", nestedMoovM4a(200'000));
  writeFile(dir / "scans/scans.jpg", manyScanJpeg(30'000));
  std::filesystem::create_directories(dir / "exif");
  writeWebpWithExif(dir / "exif/exif.webp", std::int64_t{100} << 20);
  std::filesystem::create_directories(dir / "text");
  writePngWithText(dir / "text/text.png", std::int64_t{100} << 20);
  writeFile(dir / "chunks/chunks.wav", manyChunkWav(1'000'000));
  // A 14142 x 14142 screen is just inside the 200-megapixel limit; each side
  // differs a little so that no two files are alike.
  for (int i = 0; i < 16; ++i) writeFile(dir / ("gifs/bomb" + std::to_string(i) + ".gif"), gifScreenBomb(14142 - i));
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc == 3 && std::strcmp(argv[1], "--write-traps") == 0) {
    writeTraps(argv[2]);
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
