/*
 * Compares the application's identity values with literals, so a change of id, version or window
 * size must be repeated here.
 */
#include "app/src/di/sorvinde_entries.h"

#include "app/src/di/sorvinde_app_spec.h"

#include <gtest/gtest.h>

namespace {

TEST(SorvindeEntriesTest, IdentityValues) {
  const AppSpec& spec = sorvindeAppSpec();
  EXPECT_EQ(spec.id, "sorvinde");
  EXPECT_EQ(spec.name, "Sorvinde");
  EXPECT_EQ(spec.version, "0.6.1");
  EXPECT_EQ(spec.vendor, "Tovrel");
  EXPECT_EQ(spec.windowSize, QSizeF(1100, 760));
  EXPECT_EQ(spec.minWindowSize, QSizeF(680, 480));
}

}  // namespace
