#pragma once
// The options that hold in every mode: which copy a group keeps and the
// largest file a scan looks at. The folder-list neighbours (reference
// folders, exclusions) are lists, kept by the option controllers; a scan
// carries all of them in its ScanRequest (scan/scan_request.h).
#include "app/src/logic/modes/mode_setting.h"

#include <array>
#include <cstdint>
#include <optional>

// Which member of a group is kept as its original (removal/keep_policy.h
// ranks the members by it).
enum class KeepRule { oldest, newest, largest, resolution, bitrate, longest, shortestPath, firstFolder };

// The names of the command line, the settings and the review report, in
// the order the window offers the rules.
inline constexpr EnumNames<KeepRule, 8> kKeepRuleNames{{{KeepRule::oldest, "oldest"},
                                                        {KeepRule::newest, "newest"},
                                                        {KeepRule::largest, "largest"},
                                                        {KeepRule::resolution, "resolution"},
                                                        {KeepRule::bitrate, "bitrate"},
                                                        {KeepRule::longest, "longest"},
                                                        {KeepRule::shortestPath, "shortest-path"},
                                                        {KeepRule::firstFolder, "first-folder"}}};

inline constexpr KeepRule kKeepRules[] = {KeepRule::oldest,  KeepRule::newest,  KeepRule::largest,
                                          KeepRule::resolution, KeepRule::bitrate, KeepRule::longest,
                                          KeepRule::shortestPath, KeepRule::firstFolder};

inline QString keepRuleName(KeepRule rule) { return QString::fromLatin1(nameOf(kKeepRuleNames, rule)); }
inline std::optional<KeepRule> parseKeepRule(const QString& name) { return valueNamed(kKeepRuleNames, name); }

namespace keep_settings {

inline KeepRule parseStoredRule(const std::optional<QString>& stored) {
  return stored ? parseKeepRule(*stored).value_or(KeepRule::oldest) : KeepRule::oldest;
}

inline constexpr TextSetting<KeepRule> rule{"keep.rule", parseStoredRule, keepRuleName};
// Bytes; 0 is no limit.
inline constexpr IntSetting maxSize{"scan.maxSize", 0, IntRange{0, INT64_MAX}, true};
inline constexpr std::array<std::int64_t, 5> maxSizeChoices{0, 10485760, 104857600, 1073741824, 10737418240};

}  // namespace keep_settings
