#pragma once
// The exact mode (byte-identical files): its one option, the minimum file
// size, with its settings key, default and the sizes the window offers, and
// the options record built from it. The engine is engines/exact_engine.h.
// Constants and pure functions; any thread.
#include "app/src/logic/modes/mode_setting.h"

#include <QStringList>

#include <array>
#include <cstdint>

struct ExactScanOptions;

namespace exact_mode {

// Files smaller than this many bytes are ignored; any size may be stored.
inline constexpr IntSetting minSize{"minSizeBytes", 1048576, std::nullopt, false};
// The command line's default looks at every file: it is a tool for whole
// trees, where the window's 1 MiB would hide most duplicates.
inline constexpr std::int64_t commandLineMinSize = 1;
// The minimum sizes the window offers, in bytes.
inline constexpr std::array<std::int64_t, 5> minSizeChoices{0, 102400, 1048576, 10485760, 104857600};

ExactScanOptions scanOptions(const QStringList& roots, std::int64_t minSizeBytes);

}  // namespace exact_mode
