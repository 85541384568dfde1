// What finding duplicate folders adds to an exact scan: 100,000 small files
// (where per-file costs outweigh reading, the worst case for the extra work),
// 250 folders copied whole, each with a subfolder of its own: 500 duplicated
// folders, 250 of them nested in a copied one. The goal: the scan with folder
// groups takes at most 5 % longer than without.
//
// The tree is written once to $SORVINDE_FOLDER_BENCH_TREE (default
// /tmp/sorvinde-folder-bench, about 250 MB) and reused by later runs; the
// first run reads it into the page cache.
//
// folder_groups_bench [--benchmark_repetitions=N ...]
#include "app/src/logic/engines/exact_engine.h"
#include "app/src/logic/grouping/folder_groups.h"
#include "app/src/logic/grouping/group_fold.h"
#include "core/src/platform/native_path.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr int kUniqueTops = 20;
constexpr int kUniqueFolders = 50;      // per top folder
constexpr int kUniqueFiles = 70;        // per folder: 70,000 in all
constexpr int kCopiedFolders = 250;
constexpr int kCopiedFiles = 40;        // per copied folder, and 20 in its subfolder: 30,000 in all

void writeFile(const fs::path& path, std::mt19937_64& rng) {
  std::string bytes(std::uniform_int_distribution<int>(64, 4096)(rng), '\0');
  for (char& c : bytes) c = static_cast<char>(rng());
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string benchTree() {
  const char* given = std::getenv("SORVINDE_FOLDER_BENCH_TREE");
  const fs::path root = given && *given ? given : "/tmp/sorvinde-folder-bench";
  if (fs::exists(root / ".complete")) return root.string();
  fs::remove_all(root);
  std::mt19937_64 rng(35);
  for (int t = 0; t < kUniqueTops; ++t) {
    for (int f = 0; f < kUniqueFolders; ++f) {
      const fs::path folder = root / "unique" / ("t" + std::to_string(t)) / ("f" + std::to_string(f));
      fs::create_directories(folder);
      for (int i = 0; i < kUniqueFiles; ++i) writeFile(folder / ("u" + std::to_string(i) + ".bin"), rng);
    }
  }
  fs::create_directories(root / "backup");
  for (int p = 0; p < kCopiedFolders; ++p) {
    const fs::path folder = root / "projects" / ("p" + std::to_string(p));
    fs::create_directories(folder / "inner");
    for (int i = 0; i < kCopiedFiles; ++i) writeFile(folder / ("c" + std::to_string(i) + ".bin"), rng);
    for (int i = 0; i < kCopiedFiles / 2; ++i) writeFile(folder / "inner" / ("n" + std::to_string(i) + ".bin"), rng);
    fs::copy(folder, root / "backup" / ("p" + std::to_string(p) + "-copy"), fs::copy_options::recursive);
  }
  std::ofstream(root / ".complete") << "done\n";
  return root.string();
}

struct Scan {
  GroupFold groups;
  std::shared_ptr<const FolderTree> tree;
};

Scan scan(const std::string& root, bool folders) {
  ExactScanOptions options;
  options.roots << pathFromNative(root);
  options.minSize = 1;
  options.listFolders = folders;
  Scan result;
  ExactEngine(localFileSystem(), CancelToken()).scan(options, [&](const ScanEvent& event) {
    if (const auto* g = std::get_if<GroupFoundEvent>(&event)) result.groups.add(*g);
    if (const auto* c = std::get_if<CompletedEvent>(&event)) result.tree = c->listing;
  });
  return result;
}

void BM_ExactScan(benchmark::State& state) {
  const std::string root = benchTree();
  scan(root, false);  // into the page cache
  for (auto _ : state) {
    const Scan done = scan(root, false);
    benchmark::DoNotOptimize(done.groups.groups().size());
  }
}

void BM_ExactScanWithFolderGroups(benchmark::State& state) {
  const std::string root = benchTree();
  scan(root, true);
  std::size_t found = 0;
  for (auto _ : state) {
    const Scan done = scan(root, true);
    found = static_cast<std::size_t>(findFolderGroups(*done.tree, done.groups.groups()).size());
  }
  state.counters["folderGroups"] = static_cast<double>(found);
}

// The grouping alone, from a listing and groups already in hand.
void BM_FolderGroupsOnly(benchmark::State& state) {
  const Scan done = scan(benchTree(), true);
  const QList<DuplicateGroup> groups = done.groups.groups();
  for (auto _ : state) benchmark::DoNotOptimize(findFolderGroups(*done.tree, groups).size());
  state.counters["files"] = static_cast<double>(done.tree->files.size());
}

}  // namespace

BENCHMARK(BM_ExactScan)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_ExactScanWithFolderGroups)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_FolderGroupsOnly)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK_MAIN();
