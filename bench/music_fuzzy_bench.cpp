// The music mode's fuzzy pass at its cap: 8,000 leftover songs, every pair
// compared (31,996,000 pairs). Titles are drawn from a fixed vocabulary with a
// fixed seed, so runs compare like with like; every fifth is a near copy.
#include "app/src/logic/grouping/audio_match.h"
#include "app/src/logic/engines/audio_engine.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

// The input of one fuzzy pass: the tags by path, and one bucket per song holding that single file.
struct Library {
  AudioInfos infos;
  std::vector<AudioKeyBucket> buckets;
};

// Builds the same songs on every run. All draws share one generator, so adding or reordering a
// draw changes every song after it.
Library makeLibrary(std::size_t count, AudioMatchFields fields) {
  std::mt19937 random(12345);
  std::vector<QString> words;
  // The number in base 36 keeps the 3,000 words distinct: 35 gives "wzx" and 36 gives "w10x".
  for (int i = 0; i < 3000; ++i) words.push_back(QStringLiteral("w%1x").arg(i, 0, 36));
  std::uniform_int_distribution<std::size_t> word(0, words.size() - 1);
  std::uniform_int_distribution<int> titleLength(1, 6);
  std::uniform_int_distribution<int> seconds(120, 420);

  Library library;
  // Title and artist live outside the loop because a near copy builds on the previous song's
  // values.
  QStringList title;
  QString artist;
  for (std::size_t i = 0; i < count; ++i) {
    // Every fifth song is its predecessor with one more word: a remix.
    if (i % 5 == 4) {
      // Song 4 keeps song 3's artist and whole title and gains one word, so a title can reach
      // seven words.
      title << words[word(random)];
    } else {
      title.clear();
      for (int n = titleLength(random); n > 0; --n) title << words[word(random)];
      // Only the first 400 words serve as artists, so many songs share one.
      artist = words[word(random) % 400];
    }
    AudioFileInfo info;
    info.title = title.join(u' ');
    info.artist = artist;
    // Drawn afresh for near copies too, so few lie within two seconds of their predecessor: at
    // most 5 of the 301 possible lengths do.
    info.duration = std::chrono::seconds(seconds(random));
    const QString path = QStringLiteral("/library/%1.mp3").arg(i);
    library.infos.insert(path, info);
    library.buckets.push_back(
        {audioMatchKey(info.artist, fields, info.title), {FoundFile{path, 4000000, QDateTime::fromSecsSinceEpoch(0)}}});
  }
  return library;
}

// Calls fuzzyGroups directly on a library built before the timed loop, so neither a scan nor
// making the songs counts towards the time.
void runPass(benchmark::State& state, std::optional<Milliseconds> tolerance) {
  const Library library = makeLibrary(AudioEngine::kMaxFuzzyPool, AudioMatchFields::titleArtist);
  AudioScanOptions options;
  options.fields = AudioMatchFields::titleArtist;
  options.fuzzy = true;
  options.fuzzyPercent = 60;
  options.tolerance = tolerance;
  const AudioEngine engine(localFileSystem(), CancelToken{}, 1);
  std::int64_t groups = 0;
  for (auto _ : state) {
    // Starts at zero in each iteration, whereas groups adds up over all of them and is divided by
    // their number below.
    std::int64_t events = 0;
    engine.fuzzyGroups(
        options, library.infos, library.buckets, {}, [&](const ScanEvent&) { ++events; },
        [&](const DuplicateGroup&) { ++groups; });
    benchmark::DoNotOptimize(events);
  }
  // Each unordered pair counted once, 31,996,000 in all. The 8,000 is written out here, so it must
  // change together with kMaxFuzzyPool.
  const double pairs = 8000.0 * 7999.0 / 2.0;
  state.counters["pairs/s"] = benchmark::Counter(pairs * state.iterations(), benchmark::Counter::kIsRate);
  state.counters["groups"] = static_cast<double>(groups) / state.iterations();
}

void BM_FuzzyPass8000(benchmark::State& state) { runPass(state, std::nullopt); }
void BM_FuzzyPass8000WithTolerance(benchmark::State& state) { runPass(state, std::chrono::seconds(2)); }

BENCHMARK(BM_FuzzyPass8000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FuzzyPass8000WithTolerance)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
