#include "app/src/logic/scan/models.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// A percent stored by hand far outside any range reaches the engines as the
// nearest int, never wrapped into a small or negative number.
TEST(ModeOptionsTest, StoredPercentsOutsideIntStayOnTheirSide) {
  const std::int64_t huge = std::int64_t{1} << 40;
  const QStringList roots{QStringLiteral("/a")};
  EXPECT_EQ(music_mode::scanOptions(roots, AudioMatchFields::title, true, huge, std::nullopt).fuzzyPercent, INT32_MAX);
  EXPECT_EQ(sound_mode::scanOptions(roots, -huge, SoundDurationChoice::autoChoice()).threshold, INT32_MIN);
  EXPECT_EQ(image_mode::scanOptions(roots, huge, 0).maxDistance, 0);
  EXPECT_EQ(image_mode::scanOptions(roots, -huge, 0).maxDistance, 63);
}

}  // namespace
