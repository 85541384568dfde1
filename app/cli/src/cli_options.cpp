#include "app/cli/src/cli_options.h"

#include "app/src/logic/image_hash.h"
#include "core/src/platform/native_path.h"

#include <QDir>

#include <charconv>
#include <functional>
#include <map>

const char* const kCliUsage =
    "usage: sorvinde-scan [--mode exact|images|music|sound] [options] [--json] DIR...\n"
    "\n"
    "  --mode MODE            exact (default), images, music or sound\n"
    "  --threads N            threads for per-file work (default: all cores)\n"
    "  --json                 one JSON object per group, then a stats object\n"
    "  --trash-copies         then move every copy but each group's original to the trash\n"
    "  --delete-copies        then delete every copy but each group's original for good\n"
    "  --dry-run              with either: say what would be removed, remove nothing\n"
    "                         (a copy is removed only while its original is verified on disk)\n"
    "exact:\n"
    "  --min-size BYTES       ignore smaller files (default 1)\n"
    "images:\n"
    "  --similarity PERCENT   80..100 (default 95)\n"
    "  --min-size BYTES       ignore smaller files (default 10240)\n"
    "music:\n"
    "  --match title|title-artist   tags that must match (default title-artist)\n"
    "  --fuzzy PERCENT        also join titles alike to PERCENT (50..100)\n"
    "  --tolerance SECONDS    durations must agree within SECONDS (default: not compared)\n"
    "sound:\n"
    "  --threshold PERCENT    50..100 (default 95)\n"
    "  --duration auto|ignore|SECONDS   how durations must agree (default auto)\n";

namespace {

struct Draft {
  ScanMode mode = ScanMode::exact;
  std::optional<std::int64_t> minSize;
  int similarity = 95;
  AudioMatchFields fields = AudioMatchFields::titleArtist;
  std::optional<int> fuzzyPercent;
  std::optional<int> toleranceSeconds;
  int threshold = 95;
  SoundDurationMode durationMode = SoundDurationMode::autoMode;
  int durationSeconds = 0;
  // Which mode each given mode-specific flag belongs to, to reject mixes.
  std::vector<std::pair<std::string, std::vector<ScanMode>>> modeFlags;
};

template <typename T>
bool parseNumber(const std::string& text, T& out, T min, T max) {
  T value{};
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < min || value > max) return false;
  out = value;
  return true;
}

using Setter = std::function<bool(Draft&, const std::string&)>;

struct Flag {
  std::vector<ScanMode> modes;  // empty: every mode
  Setter set;
};

const std::map<std::string, Flag>& flagTable() {
  static const std::map<std::string, Flag> table = {
      {"--mode", {{}, [](Draft& d, const std::string& v) {
                    if (v != "exact" && v != "images" && v != "music" && v != "sound") return false;
                    d.mode = parseScanMode(QString::fromStdString(v));
                    return true;
                  }}},
      {"--min-size", {{ScanMode::exact, ScanMode::images}, [](Draft& d, const std::string& v) {
                        std::int64_t n = 0;
                        if (!parseNumber<std::int64_t>(v, n, 0, INT64_MAX)) return false;
                        d.minSize = n;
                        return true;
                      }}},
      {"--similarity", {{ScanMode::images}, [](Draft& d, const std::string& v) {
                          return parseNumber(v, d.similarity, 80, 100);
                        }}},
      {"--match", {{ScanMode::music}, [](Draft& d, const std::string& v) {
                     if (v == "title") d.fields = AudioMatchFields::title;
                     else if (v == "title-artist") d.fields = AudioMatchFields::titleArtist;
                     else return false;
                     return true;
                   }}},
      {"--fuzzy", {{ScanMode::music}, [](Draft& d, const std::string& v) {
                     int p = 0;
                     if (!parseNumber(v, p, 50, 100)) return false;
                     d.fuzzyPercent = p;
                     return true;
                   }}},
      {"--tolerance", {{ScanMode::music}, [](Draft& d, const std::string& v) {
                         int s = 0;
                         if (!parseNumber(v, s, 0, 86400)) return false;
                         d.toleranceSeconds = s;
                         return true;
                       }}},
      {"--threshold", {{ScanMode::sound}, [](Draft& d, const std::string& v) {
                         return parseNumber(v, d.threshold, 50, 100);
                       }}},
      {"--duration", {{ScanMode::sound}, [](Draft& d, const std::string& v) {
                        if (v == "auto") d.durationMode = SoundDurationMode::autoMode;
                        else if (v == "ignore") d.durationMode = SoundDurationMode::ignore;
                        else if (parseNumber(v, d.durationSeconds, 0, 86400)) d.durationMode = SoundDurationMode::custom;
                        else return false;
                        return true;
                      }}},
  };
  return table;
}

QString absoluteRoot(const std::string& arg) {
  QString path = pathFromNative(arg);
  if (!path.startsWith(QLatin1Char('/'))) path = QDir::currentPath() + QLatin1Char('/') + path;
  // Trailing slashes would double up in the paths built below the root.
  while (path.size() > 1 && path.endsWith(QLatin1Char('/'))) path.chop(1);
  return path;
}

ScanOptions build(const Draft& d, const QStringList& roots) {
  switch (d.mode) {
    case ScanMode::images:
      return ImageScanOptions{roots, hammingForSimilarityPercent(d.similarity), d.minSize.value_or(10240), 64};
    case ScanMode::music: {
      std::optional<Milliseconds> tolerance;
      if (d.toleranceSeconds) tolerance = Milliseconds(std::int64_t{*d.toleranceSeconds} * 1000);
      return AudioScanOptions{roots, d.fields, d.fuzzyPercent.has_value(), d.fuzzyPercent.value_or(80), tolerance};
    }
    case ScanMode::sound:
      return SoundScanOptions{roots, d.threshold, d.durationMode, Milliseconds(std::int64_t{d.durationSeconds} * 1000), 2.0};
    case ScanMode::exact:
      break;
  }
  return ExactScanOptions{roots, d.minSize.value_or(1)};
}

}  // namespace

std::optional<CliOptions> parseCliOptions(const std::vector<std::string>& args, std::string& error) {
  CliOptions cli;
  Draft draft;
  QStringList roots;
  bool onlyRoots = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (onlyRoots || arg.empty() || arg[0] != '-') {
      roots << absoluteRoot(arg);
      continue;
    }
    if (arg == "--") { onlyRoots = true; continue; }
    if (arg == "--help" || arg == "-h") { cli.help = true; return cli; }
    if (arg == "--json") { cli.json = true; continue; }
    if (arg == "--dry-run") { cli.dryRun = true; continue; }
    if (arg == "--trash-copies" || arg == "--delete-copies") {
      const RemovalMethod method = arg == "--trash-copies" ? RemovalMethod::trash : RemovalMethod::permanent;
      if (cli.removeCopies && *cli.removeCopies != method) {
        error = "--trash-copies and --delete-copies exclude each other";
        return std::nullopt;
      }
      cli.removeCopies = method;
      continue;
    }
    std::string name = arg;
    std::optional<std::string> value;
    if (const auto eq = arg.find('='); eq != std::string::npos) {
      name = arg.substr(0, eq);
      value = arg.substr(eq + 1);
    }
    if (name == "--threads") {
      if (!value && i + 1 < args.size()) value = args[++i];
      if (!value || !parseNumber(*value, cli.threads, 1, 256)) { error = "--threads takes a number from 1 to 256"; return std::nullopt; }
      continue;
    }
    const auto flag = flagTable().find(name);
    if (flag == flagTable().end()) { error = "unknown option " + arg; return std::nullopt; }
    if (!value && i + 1 < args.size()) value = args[++i];
    if (!value || !flag->second.set(draft, *value)) { error = "bad value for " + name; return std::nullopt; }
    if (!flag->second.modes.empty()) draft.modeFlags.push_back({name, flag->second.modes});
  }
  for (const auto& [name, modes] : draft.modeFlags) {
    if (std::find(modes.begin(), modes.end(), draft.mode) == modes.end()) {
      error = name + " does not apply to --mode " + scanModeName(draft.mode).toStdString();
      return std::nullopt;
    }
  }
  if (roots.isEmpty()) { error = "no folder to scan"; return std::nullopt; }
  if (cli.dryRun && !cli.removeCopies) { error = "--dry-run needs --trash-copies or --delete-copies"; return std::nullopt; }
  cli.scan = build(draft, roots);
  return cli;
}
