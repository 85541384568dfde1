/*
 * Turns the arguments of sorvinde-scan into CliOptions, or into an error text. parseCliOptions
 * walks the arguments once: options about the run go into CliOptions, while scan options are
 * looked up in flagTable, whose setters write into a Draft. Only after the walk are options
 * checked against each other, since they may come in any order and the mode may be named last.
 * build then turns the Draft into the chosen mode's ScanOptions, filling in that mode's defaults.
 * cliUsage takes its ranges and defaults from the same mode settings, so those figures follow a
 * change there.
 */
#include "app/cli/src/cli_options.h"

#include "app/src/logic/scan/scan_roots.h"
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
  // Empty while --min-size is not given, because the default differs by mode and the mode may
  // still change; an explicit 0 stays distinct from that.
  std::optional<std::int64_t> minSize;
  std::optional<std::int64_t> similarity;  // in the chosen mode's range
  // Holds its default from the start, because empty already has a meaning here:
  // --duration-tolerance ignore.
  std::optional<int> videoDurationTolerance = video_mode::defaultDurationTolerance;
  AudioMatchFields fields = music_mode::defaultFields;
  std::optional<std::int64_t> fuzzyPercent;
  std::optional<std::chrono::seconds> tolerance = music_mode::defaultTolerance;
  std::int64_t threshold = sound_mode::threshold.defaultValue;
  SoundDurationChoice duration;
  ScanLimits limits;
  // Which mode each given mode-specific flag belongs to, to reject mixes.
  std::vector<std::pair<std::string, std::vector<ScanMode>>> modeFlags;
};

// Reads the whole text as a decimal integer from min to max. from_chars takes no leading blanks or
// plus sign, and reports a number too large for T as an error, so nothing wraps around. On failure
// out keeps its old value, which lets callers parse straight into a field that holds a default.
template <typename T>
bool parseNumber(const std::string& text, T& out, T min, T max) {
  T value{};
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end test refuses trailing characters: for "12k" the parse succeeds but stops at the k.
  // Empty text fails through ec.
  if (ec != std::errc() || end != text.data() + text.size() || value < min || value > max) return false;
  out = value;
  return true;
}

bool parseInRange(const std::string& text, std::int64_t& out, const IntRange& range) {
  return parseNumber<std::int64_t>(text, out, range.min, range.max);
}

// The usage's name of a sound duration rule: a custom one is its seconds.
const char* durationName(SoundDurationMode mode) {
  return mode == SoundDurationMode::custom ? "SECONDS" : nameOf(sound_mode::durationModeNames, mode);
}

// "a, b, c or d" of the names in `names`.
template <class E, std::size_t N>
std::string alternatives(const EnumNames<E, N>& names) {
  std::string text;
  for (std::size_t i = 0; i < N; ++i) {
    // With three names the separators are "", ", " and " or ", giving "a, b or c". The first-name
    // test comes before the last-name test, so a single name gets no " or ".
    text += (i == 0 ? "" : i + 1 == N ? " or " : ", ");
    text += names[i].name;
  }
  return text;
}

// The command line's names of the link kinds of --link-copies.
std::optional<RemovalMethod> linkMethodNamed(const std::string& name) {
  if (name == "hard") return RemovalMethod::hardLink;
  if (name == "symbolic") return RemovalMethod::symbolicLink;
  if (name == "reflink") return RemovalMethod::sharedExtents;
  return std::nullopt;
}

std::string number(std::int64_t value) { return std::to_string(value); }

std::string rangeText(const IntRange& range) { return number(range.min) + ".." + number(range.max); }

using Setter = std::function<bool(Draft&, const std::string&)>;

// One option that takes a value and changes the scan. The setter returns false for a value it
// refuses, and parseCliOptions then reports a bad value for that name; modes is checked only after
// all arguments are read.
struct Flag {
  std::vector<ScanMode> modes;  // empty: every mode
  Setter set;
};

// Built on the first call and then shared, so iterators taken from it stay valid. The setters
// capture nothing and touch only the Draft passed to them. An option added here is parsed without
// further code, but its line in cliUsage must be written by hand.
const std::map<std::string, Flag>& flagTable() {
  static const std::map<std::string, Flag> table = {
      {"--mode", {{}, [](Draft& d, const std::string& v) {
                    const std::optional<ScanMode> mode = valueNamed(kScanModeNames, v);
                    if (!mode) return false;
                    d.mode = *mode;
                    return true;
                  }}},
      {"--min-size", {{ScanMode::exact, ScanMode::images, ScanMode::videos}, [](Draft& d, const std::string& v) {
                        std::int64_t n = 0;
                        if (!parseNumber<std::int64_t>(v, n, 0, INT64_MAX)) return false;
                        d.minSize = n;
                        return true;
                      }}},
      {"--max-size", {{}, [](Draft& d, const std::string& v) {
                        // Parsed straight into the draft, since a refused value leaves it
                        // unchanged. The lower bound of 1 keeps 0 free to mean no limit, as the
                        // check against --min-size relies on.
                        return parseNumber<std::int64_t>(v, d.limits.maxSize, 1, INT64_MAX);
                      }}},
      {"--exclude", {{}, [](Draft& d, const std::string& v) {
                       if (v.empty()) return false;
                       d.limits.exclusions << pathFromNative(v);
                       return true;
                     }}},
      {"--similarity", {{ScanMode::images, ScanMode::videos}, [](Draft& d, const std::string& v) {
                          std::int64_t p = 0;
                          // A wide first check only: the mode may not be known yet, so its own
                          // range is applied in parseCliOptions after the last argument.
                          if (!parseInRange(v, p, IntRange{0, 100})) return false;
                          d.similarity = p;
                          return true;
                        }}},
      {"--duration-tolerance", {{ScanMode::videos}, [](Draft& d, const std::string& v) {
                                  std::int64_t p = 0;
                                  if (v == "ignore") d.videoDurationTolerance.reset();
                                  else if (parseInRange(v, p, video_mode::durationTolerancePercentRange))
                                    d.videoDurationTolerance = static_cast<int>(p);
                                  else return false;
                                  return true;
                                }}},
      {"--match", {{ScanMode::music}, [](Draft& d, const std::string& v) {
                     const std::optional<AudioMatchFields> fields = valueNamed(music_mode::fieldsCommandLineNames, v);
                     if (!fields) return false;
                     d.fields = *fields;
                     return true;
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
                        // Only the words for auto and ignore are acted on. Anything else, a name
                        // for the custom mode included, has to parse as a number of seconds in
                        // range or is refused.
                        const std::optional<SoundDurationMode> named = valueNamed(sound_mode::durationModeNames, v);
                        if (named == SoundDurationMode::autoMode) d.duration = SoundDurationChoice::autoChoice();
                        else if (named == SoundDurationMode::ignore) d.duration = SoundDurationChoice::ignoreChoice();
                        else if (parseInRange(v, s, sound_mode::durationSecondsRange))
                          d.duration = SoundDurationChoice::custom(std::chrono::seconds(s));
                        else return false;
                        return true;
                      }}},
  };
  return table;
}

// Hands the draft's values to the mode's own scanOptions function, with the mode's default where
// the user gave nothing. Values of another mode are not passed on; parseCliOptions has refused
// such flags before this runs.
ScanOptions buildForMode(const Draft& d, const QStringList& roots) {
  switch (d.mode) {
    case ScanMode::images:
      return image_mode::scanOptions(roots, d.similarity.value_or(image_mode::similarity.defaultValue),
                                     d.minSize.value_or(image_mode::minSize.defaultValue));
    case ScanMode::videos:
      return video_mode::scanOptions(roots, d.similarity.value_or(video_mode::similarity.defaultValue),
                                     d.minSize.value_or(video_mode::minSize.defaultValue), d.videoDurationTolerance);
    case ScanMode::music:
      // Giving --fuzzy at all switches fuzzy matching on. Without it the percentage is passed as
      // the setting's default, together with false.
      return music_mode::scanOptions(roots, d.fields, d.fuzzyPercent.has_value(),
                                     d.fuzzyPercent.value_or(music_mode::fuzzyPercent.defaultValue), d.tolerance);
    case ScanMode::sound:
      return sound_mode::scanOptions(roots, d.threshold, d.duration);
    case ScanMode::exact:
      // Leaves the switch so that the function ends in a return for every value; without a default
      // label a compiler can warn about a mode that has no case.
      break;
  }
  return exact_mode::scanOptions(roots, d.minSize.value_or(exact_mode::commandLineMinSize));
}

// Makes an absolute path of a folder or file argument, without checking that it exists. In
// /home/u, "pics/" becomes "/home/u/pics", while "/data/" becomes "/data". Parts such as ".." are
// joined as they stand.
QString absoluteRoot(const std::string& arg) {
  // Kept empty, to be refused: "" from an unset variable is not the current folder.
  if (arg.empty()) return {};
  // Goes through pathFromNative because a file name may hold bytes that are not UTF-8, which the
  // output has to get back.
  QString path = pathFromNative(arg);
  if (!path.startsWith(QLatin1Char('/'))) path = QDir::currentPath() + QLatin1Char('/') + path;
  // Trailing slashes would double up in the paths built below the root.
  return withoutTrailingSlashes(path);
}

ScanOptions build(const Draft& d, const QStringList& roots) {
  ScanOptions options = buildForMode(d, roots);
  // Set here for all modes, after the mode's function has run, so --max-size and --exclude need no
  // handling there.
  limitsOf(options) = d.limits;
  return options;
}

}  // namespace

// The loop collects, and the tests below it judge combinations. The first problem found ends the
// parse with error set, so later mistakes are not reported.
std::optional<CliOptions> parseCliOptions(const std::vector<std::string>& args, std::string& error) {
  CliOptions cli;
  Draft draft;
  QStringList roots;
  QStringList referenceFolders;
  KeepRule keep = KeepRule::oldest;
  // Set by "--"; from then on each argument is a folder, even one named "--json".
  bool onlyRoots = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // An empty argument also counts as a folder: it lands in roots as an empty path instead of
    // vanishing unnoticed. A lone "-" is not a folder and ends up as an unknown option.
    if (onlyRoots || arg.empty() || arg[0] != '-') {
      roots << absoluteRoot(arg);
      continue;
    }
    if (arg == "--") { onlyRoots = true; continue; }
    // Returns at once, so arguments after it are not read and an incomplete command line still
    // gets its help; a mistake before it is reported first.
    if (arg == "--help" || arg == "-h") { cli.help = true; return cli; }
    if (arg == "--version") { cli.version = true; return cli; }
    // Switches are compared with the whole argument, so "--json=1" matches none of them and is
    // reported as unknown further down.
    if (arg == "--json") { cli.json = true; continue; }
    if (arg == "--dry-run") { cli.dryRun = true; continue; }
    if (arg == "--link-despite-owner") { cli.linkDespiteOwner = true; continue; }
    if (arg == "--no-cache") { cli.noCache = true; continue; }
    if (arg == "--clear-cache") { cli.clearCache = true; continue; }
    if (arg == "--folders") { cli.folders = true; continue; }
    if (arg == "--show-hidden") { cli.showHidden = true; continue; }
    std::string name = arg;
    std::optional<std::string> value;
    // Splits at the first equals sign: "--exclude=a=b" has the value "a=b". "--save=" has an empty
    // value, which is not the same as none, so the next argument is not taken for it.
    if (const auto eq = arg.find('='); eq != std::string::npos) {
      name = arg.substr(0, eq);
      value = arg.substr(eq + 1);
    }
    if (arg == "--trash-copies" || arg == "--delete-copies" || name == "--link-copies") {
      std::optional<RemovalMethod> method;
      if (name == "--link-copies") {
        // Without an equals sign the next argument is the value, whatever it looks like, so
        // "--link-copies --json" fails on the kind. The options below do the same.
        if (!value && i + 1 < args.size()) value = args[++i];
        method = value ? linkMethodNamed(*value) : std::nullopt;
        if (!method) { error = "--link-copies takes hard, symbolic or reflink"; return std::nullopt; }
      } else {
        method = arg == "--trash-copies" ? RemovalMethod::trash : RemovalMethod::permanent;
      }
      // Repeating the same method is fine, but two link kinds conflict as much as trash and delete
      // do. method is set on each path that gets here.
      if (cli.removeCopies && *cli.removeCopies != *method) {
        error = "--trash-copies, --delete-copies and --link-copies exclude each other";
        return std::nullopt;
      }
      cli.removeCopies = method;
      continue;
    }
    if (name == "--keep-in") {
      if (!value && i + 1 < args.size()) value = args[++i];
      if (!value || value->empty()) { error = "--keep-in takes a folder"; return std::nullopt; }
      roots << absoluteRoot(*value);
      referenceFolders << roots.back();
      continue;
    }
    if (name == "--keep") {
      if (!value && i + 1 < args.size()) value = args[++i];
      const std::optional<KeepRule> rule = value ? parseKeepRule(QString::fromStdString(*value)) : std::nullopt;
      if (!rule) {
        error = "--keep takes " + alternatives(kKeepRuleNames);
        return std::nullopt;
      }
      keep = *rule;
      continue;
    }
    if (name == "--save" || name == "--from") {
      if (!value && i + 1 < args.size()) value = args[++i];
      if (!value || value->empty()) { error = name + " takes a file name"; return std::nullopt; }
      (name == "--save" ? cli.saveTo : cli.fromReport) = absoluteRoot(*value);
      continue;
    }
    if (name == "--threads") {
      if (!value && i + 1 < args.size()) value = args[++i];
      // Starting at 1 keeps 0 for "not given", which the --from test reads as no --threads.
      if (!value || !parseNumber(*value, cli.threads, 1, 256)) { error = "--threads takes a number from 1 to 256"; return std::nullopt; }
      continue;
    }
    if (name == "--cache") {
      if (!value && i + 1 < args.size()) value = args[++i];
      if (!value || value->empty()) { error = "--cache takes a file"; return std::nullopt; }
      cli.cacheFile = absoluteRoot(*value);
      continue;
    }
    const auto flag = flagTable().find(name);
    if (flag == flagTable().end()) { error = "unknown option " + arg; return std::nullopt; }
    if (!value && i + 1 < args.size()) value = args[++i];
    if (!value || !flag->second.set(draft, *value)) { error = "bad value for " + name; return std::nullopt; }
    // Options open to every mode are not recorded, so the mode test below and the --from test pass
    // over them.
    if (!flag->second.modes.empty()) draft.modeFlags.push_back({name, flag->second.modes});
  }
  // Runs after the loop so that "--min-size 5 --mode music" and the reverse order are refused
  // alike. The first misplaced option on the command line is the one named.
  for (const auto& [name, modes] : draft.modeFlags) {
    if (std::find(modes.begin(), modes.end(), draft.mode) == modes.end()) {
      error = name + " does not apply to --mode " + scanModeName(draft.mode).toStdString();
      return std::nullopt;
    }
  }
  // One flag, a range per mode.
  const IntRange similarityRange =
      draft.mode == ScanMode::videos ? *video_mode::similarity.range : *image_mode::similarity.range;
  // Narrows the 0 to 100 the setter let through. In modes other than images and videos the loop
  // above has already refused --similarity, so the range chosen for them is not used.
  if (draft.similarity && !similarityRange.contains(*draft.similarity)) {
    error = "--similarity takes " + rangeText(similarityRange) + " in --mode " + scanModeName(draft.mode).toStdString();
    return std::nullopt;
  }
  if (cli.noCache && (cli.cacheFile || cli.clearCache)) {
    error = "--no-cache excludes --cache and --clear-cache";
    return std::nullopt;
  }
  // Clearing the cache is a whole run of its own.
  if (roots.isEmpty() && cli.clearCache && !cli.removeCopies && !cli.fromReport) return cli;
  if (cli.fromReport) {
    // The report says what was scanned and how; --keep-in only adds
    // reference folders to its own.
    if (roots.size() != referenceFolders.size() || draft.mode != ScanMode::exact || !draft.modeFlags.empty() || cli.saveTo || cli.threads) {
      error = "--from takes no folders but --keep-in, no mode options, --threads or --save";
      return std::nullopt;
    }
    if (!cli.removeCopies) {
      error = "--from needs --trash-copies, --delete-copies or --link-copies";
      return std::nullopt;
    }
  } else if (roots.isEmpty()) {
    error = "no folder to scan";
    return std::nullopt;
  }
  // A maxSize of 0 means none was given. Only a typed --min-size is compared, not a mode's
  // default, and equal sizes pass: 500 against 100 is refused, 100 against 100 is not.
  if (draft.limits.maxSize > 0 && draft.minSize && *draft.minSize > draft.limits.maxSize) {
    error = "--max-size is below --min-size";
    return std::nullopt;
  }
  if (cli.dryRun && !cli.removeCopies) {
    error = "--dry-run needs --trash-copies, --delete-copies or --link-copies";
    return std::nullopt;
  }
  if (cli.linkDespiteOwner && !(cli.removeCopies && isLinkMethod(*cli.removeCopies))) {
    error = "--link-despite-owner needs --link-copies";
    return std::nullopt;
  }
  // Only byte-identical files may stand in for each other.
  if (cli.removeCopies && isLinkMethod(*cli.removeCopies) && draft.mode != ScanMode::exact) {
    error = "--link-copies needs --mode exact: only identical files can be linked";
    return std::nullopt;
  }
  // Folder groups come from an exact scan's listing; links replace files, not folders.
  if (cli.folders && (draft.mode != ScanMode::exact || cli.fromReport ||
                      (cli.removeCopies && isLinkMethod(*cli.removeCopies)))) {
    error = "--folders needs --mode exact and a scan, and excludes --link-copies";
    return std::nullopt;
  }
  // The report brings its own folders; the --keep-in ones go on in referenceFolders alone.
  if (cli.fromReport) roots.clear();
  cli.scan = ScanRequest{build(draft, roots), referenceFolders, keep};
  // std::get throws unless the options are the exact mode's, which the --folders test above has
  // made certain.
  if (cli.folders) std::get<ExactScanOptions>(cli.scan.options).listFolders = true;
  return cli;
}

std::string cliVersion() { return std::string("sorvinde-scan ") + SORVINDE_VERSION + "\n"; }

// The lists of modes, link kinds and keep rules and the description of --threads are plain text
// here and must be kept in step with the parser by hand.
std::string cliUsage() {
  // Completes "(default" below: a default of 2 seconds would read "(default 2)", none reads
  // "(default: not compared)".
  const std::string tolerance =
      music_mode::defaultTolerance ? " " + number(music_mode::defaultTolerance->count()) : std::string(": not compared");
  return "usage: sorvinde-scan [--mode exact|images|music|sound|videos] [options] [--json] [--save FILE] DIR...\n"
         "       sorvinde-scan --from FILE (--trash-copies | --delete-copies | --link-copies KIND) [--keep-in DIR]\n"
         "                     [--dry-run] [--json]\n"
         "       sorvinde-scan --help | --version\n"
         "\n"
         "  --mode MODE            exact (default), images, music, sound or videos\n"
         "  --threads N            threads for per-file work (default: all cores)\n"
         "  --json                 one JSON object per group, then a stats object\n"
         "  --trash-copies         then move every copy but each group's original to the trash\n"
         "  --delete-copies        then delete every copy but each group's original for good\n"
         "  --link-copies KIND     then replace every copy by a link to its group's original:\n"
         "                         hard, symbolic or reflink (shared extents); exact mode only\n"
         "  --folders              also list duplicate folders (exact mode): identical folders and\n"
         "                         folders whose every file is also in another; with --trash-copies\n"
         "                         or --delete-copies, act on whole folders instead of files\n"
         "  --show-hidden          also list the groups and files marked \"Not duplicates\" in the\n"
         "                         window, marked as hidden (they are never removed or linked)\n"
         "  --dry-run              with any of these: say what would be done, change nothing\n"
         "                         (a copy is removed or linked only while it is, read again on disk,\n"
         "                         still a copy of a file that stays)\n"
         "  --link-despite-owner   hard and symbolic links also for copies whose owner, group or\n"
         "                         permissions differ from the original's (they take the original's)\n"
         "  --keep RULE            which file of a group is its original: oldest (default), newest,\n"
         "                         largest, resolution, bitrate, longest, shortest-path or\n"
         "                         first-folder\n"
         "  --keep-in DIR          also scan DIR as a reference folder: its files are kept first\n"
         "                         and never removed; groups found only there are not listed\n"
         "  --exclude PATTERN      leave out files and folders whose name matches PATTERN\n"
         "                         (a PATTERN with / is matched on the whole path)\n"
         "  --max-size BYTES       ignore larger files (default: no limit)\n"
         "  --no-cache             neither read nor keep results in the scan cache\n"
         "  --cache FILE           keep the scan cache in FILE (default:\n"
         "                         $XDG_CACHE_HOME/sorvinde/scan-cache.sqlite3)\n"
         "  --clear-cache          empty the scan cache first (alone: only that)\n"
         "  --save FILE            write the groups to FILE as a review report (JSON)\n"
         "  --from FILE            scan nothing: act on the review report FILE, on its ticked\n"
         "                         files or, with none ticked, on every copy but the originals;\n"
         "                         files outside the report's folders are refused; its reference\n"
         "                         folders and any --keep-in DIR are kept\n"
         "  --help                 show this help\n"
         "  --version              show the program's name and version\n"
         "exact:\n"
         "  --min-size BYTES       ignore smaller files (default " + number(exact_mode::commandLineMinSize) + ")\n"
         "images:\n"
         "  --similarity PERCENT   " + rangeText(*image_mode::similarity.range) +
         " (default " + number(image_mode::similarity.defaultValue) + ")\n"
         "  --min-size BYTES       ignore smaller files (default " + number(image_mode::minSize.defaultValue) + ")\n"
         "music:\n"
         "  --match title|title-artist   tags that must match (default " +
         nameOf(music_mode::fieldsCommandLineNames, music_mode::defaultFields) + ")\n"
         "  --fuzzy PERCENT        also join titles alike to PERCENT (" + rangeText(*music_mode::fuzzyPercent.range) + ")\n"
         "  --tolerance SECONDS    durations must agree within SECONDS (default" + tolerance + ")\n"
         "sound:\n"
         "  --threshold PERCENT    " + rangeText(*sound_mode::threshold.range) +
         " (default " + number(sound_mode::threshold.defaultValue) + ")\n"
         "  --duration auto|ignore|SECONDS   how durations must agree (default " +
         durationName(sound_mode::defaultDurationMode) + ")\n"
         "videos:\n"
         "  --similarity PERCENT   " + rangeText(*video_mode::similarity.range) +
         " (default " + number(video_mode::similarity.defaultValue) + ")\n"
         "  --min-size BYTES       ignore smaller files (default " + number(video_mode::minSize.defaultValue) + ")\n"
         "  --duration-tolerance PERCENT|ignore   how far durations may differ (default " +
         video_mode::durationToleranceText(video_mode::defaultDurationTolerance).toStdString() + ")\n";
}
