#include "app/cli/src/cli_options.h"

#include "core/src/platform/native_path.h"

#include <QDir>

#include <charconv>
#include <functional>
#include <map>
#include <string>

namespace {

// The options as given so far; what is not given keeps the mode's default.
struct Draft {
  ScanMode mode = ScanMode::exact;
  std::optional<std::int64_t> minSize;
  std::int64_t similarity = image_mode::similarity.defaultValue;
  AudioMatchFields fields = music_mode::defaultFields;
  std::optional<std::int64_t> fuzzyPercent;
  std::optional<std::chrono::seconds> tolerance = music_mode::defaultTolerance;
  std::int64_t threshold = sound_mode::threshold.defaultValue;
  SoundDurationChoice duration;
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

bool parseInRange(const std::string& text, std::int64_t& out, const IntRange& range) {
  return parseNumber<std::int64_t>(text, out, range.min, range.max);
}

// The command line's names of the music fields and the sound duration rules.
const char* fieldsName(AudioMatchFields fields) {
  return fields == AudioMatchFields::title ? "title" : "title-artist";
}

const char* durationName(SoundDurationMode mode) {
  switch (mode) {
    case SoundDurationMode::autoMode: return "auto";
    case SoundDurationMode::ignore: return "ignore";
    case SoundDurationMode::custom: break;
  }
  return "SECONDS";
}

std::string number(std::int64_t value) { return std::to_string(value); }

std::string rangeText(const IntRange& range) { return number(range.min) + ".." + number(range.max); }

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
                          return parseInRange(v, d.similarity, *image_mode::similarity.range);
                        }}},
      {"--match", {{ScanMode::music}, [](Draft& d, const std::string& v) {
                     for (AudioMatchFields fields : music_mode::fieldsChoices) {
                       if (v != fieldsName(fields)) continue;
                       d.fields = fields;
                       return true;
                     }
                     return false;
                   }}},
      {"--fuzzy", {{ScanMode::music}, [](Draft& d, const std::string& v) {
                     std::int64_t p = 0;
                     if (!parseInRange(v, p, *music_mode::fuzzyPercent.range)) return false;
                     d.fuzzyPercent = p;
                     return true;
                   }}},
      {"--tolerance", {{ScanMode::music}, [](Draft& d, const std::string& v) {
                         std::int64_t s = 0;
                         if (!parseInRange(v, s, music_mode::toleranceSecondsRange)) return false;
                         d.tolerance = std::chrono::seconds(s);
                         return true;
                       }}},
      {"--threshold", {{ScanMode::sound}, [](Draft& d, const std::string& v) {
                         return parseInRange(v, d.threshold, *sound_mode::threshold.range);
                       }}},
      {"--duration", {{ScanMode::sound}, [](Draft& d, const std::string& v) {
                        std::int64_t s = 0;
                        if (v == durationName(SoundDurationMode::autoMode)) d.duration = SoundDurationChoice::autoChoice();
                        else if (v == durationName(SoundDurationMode::ignore)) d.duration = SoundDurationChoice::ignoreChoice();
                        else if (parseInRange(v, s, sound_mode::durationSecondsRange))
                          d.duration = SoundDurationChoice::custom(std::chrono::seconds(s));
                        else return false;
                        return true;
                      }}},
  };
  return table;
}

QString absoluteRoot(const std::string& arg) {
  // Kept empty, to be refused: "" from an unset variable is not the current folder.
  if (arg.empty()) return {};
  QString path = pathFromNative(arg);
  if (!path.startsWith(QLatin1Char('/'))) path = QDir::currentPath() + QLatin1Char('/') + path;
  // Trailing slashes would double up in the paths built below the root.
  while (path.size() > 1 && path.endsWith(QLatin1Char('/'))) path.chop(1);
  return path;
}

ScanOptions build(const Draft& d, const QStringList& roots) {
  switch (d.mode) {
    case ScanMode::images:
      return image_mode::scanOptions(roots, d.similarity, d.minSize.value_or(image_mode::minSize.defaultValue));
    case ScanMode::music:
      return music_mode::scanOptions(roots, d.fields, d.fuzzyPercent.has_value(),
                                     d.fuzzyPercent.value_or(music_mode::fuzzyPercent.defaultValue), d.tolerance);
    case ScanMode::sound:
      return sound_mode::scanOptions(roots, d.threshold, d.duration);
    case ScanMode::exact:
      break;
  }
  return exact_mode::scanOptions(roots, d.minSize.value_or(exact_mode::commandLineMinSize));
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
    if (name == "--save" || name == "--from") {
      if (!value && i + 1 < args.size()) value = args[++i];
      if (!value || value->empty()) { error = name + " takes a file name"; return std::nullopt; }
      (name == "--save" ? cli.saveTo : cli.fromReport) = absoluteRoot(*value);
      continue;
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
  if (cli.fromReport) {
    // The report says what was scanned and how.
    if (!roots.isEmpty() || draft.mode != ScanMode::exact || !draft.modeFlags.empty() || cli.saveTo || cli.threads) {
      error = "--from takes no folders, mode options, --threads or --save";
      return std::nullopt;
    }
    if (!cli.removeCopies) { error = "--from needs --trash-copies or --delete-copies"; return std::nullopt; }
  } else if (roots.isEmpty()) {
    error = "no folder to scan";
    return std::nullopt;
  }
  if (cli.dryRun && !cli.removeCopies) { error = "--dry-run needs --trash-copies or --delete-copies"; return std::nullopt; }
  cli.scan = build(draft, roots);
  return cli;
}

std::string cliUsage() {
  const std::string tolerance =
      music_mode::defaultTolerance ? " " + number(music_mode::defaultTolerance->count()) : std::string(": not compared");
  return "usage: sorvinde-scan [--mode exact|images|music|sound] [options] [--json] [--save FILE] DIR...\n"
         "       sorvinde-scan --from FILE (--trash-copies | --delete-copies) [--dry-run] [--json]\n"
         "\n"
         "  --mode MODE            exact (default), images, music or sound\n"
         "  --threads N            threads for per-file work (default: all cores)\n"
         "  --json                 one JSON object per group, then a stats object\n"
         "  --trash-copies         then move every copy but each group's original to the trash\n"
         "  --delete-copies        then delete every copy but each group's original for good\n"
         "  --dry-run              with either: say what would be removed, remove nothing\n"
         "                         (a copy is removed only while its original is verified on disk)\n"
         "  --save FILE            write the groups to FILE as a review report (JSON)\n"
         "  --from FILE            scan nothing: act on the review report FILE, on its ticked\n"
         "                         files or, with none ticked, on every copy but the originals\n"
         "exact:\n"
         "  --min-size BYTES       ignore smaller files (default " + number(exact_mode::commandLineMinSize) + ")\n"
         "images:\n"
         "  --similarity PERCENT   " + rangeText(*image_mode::similarity.range) +
         " (default " + number(image_mode::similarity.defaultValue) + ")\n"
         "  --min-size BYTES       ignore smaller files (default " + number(image_mode::minSize.defaultValue) + ")\n"
         "music:\n"
         "  --match title|title-artist   tags that must match (default " + fieldsName(music_mode::defaultFields) + ")\n"
         "  --fuzzy PERCENT        also join titles alike to PERCENT (" + rangeText(*music_mode::fuzzyPercent.range) + ")\n"
         "  --tolerance SECONDS    durations must agree within SECONDS (default" + tolerance + ")\n"
         "sound:\n"
         "  --threshold PERCENT    " + rangeText(*sound_mode::threshold.range) +
         " (default " + number(sound_mode::threshold.defaultValue) + ")\n"
         "  --duration auto|ignore|SECONDS   how durations must agree (default " +
         durationName(sound_mode::defaultDurationMode) + ")\n";
}
