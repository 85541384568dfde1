#pragma once
// The options that hold in every mode: which copy a group keeps and the
// largest file a scan looks at. The folder-list neighbours (reference
// folders, exclusions) are lists, kept by the option controllers.
#include "app/src/logic/removal/keep_policy.h"
#include "app/src/logic/modes/mode_setting.h"

#include <array>
#include <cstdint>
#include <optional>

namespace keep_settings {

inline KeepRule parseStoredRule(const std::optional<QString>& stored) {
  return stored ? parseKeepRule(*stored).value_or(KeepRule::oldest) : KeepRule::oldest;
}

inline constexpr TextSetting<KeepRule> rule{"keep.rule", parseStoredRule, keepRuleName};
// Bytes; 0 is no limit.
inline constexpr IntSetting maxSize{"scan.maxSize", 0, IntRange{0, INT64_MAX}, true};
inline constexpr std::array<std::int64_t, 5> maxSizeChoices{0, 10485760, 104857600, 1073741824, 10737418240};

}  // namespace keep_settings
