/*
 * Checks which folder settingsDirectory picks for the settings, given an app's identity and three
 * environment variables. The fixture notes the variables' values before the test and puts them
 * back after it. The single test walks a table in which every row sets or unsets all three
 * variables and names the path that must come out.
 */
#include "core/src/app/app_spec.h"

#include <QDir>

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

namespace {

const char* const kVariables[] = {"TOVREL_DATA_DIR", "XDG_CONFIG_HOME", "HOME"};

// Sets the variables of one case and puts the old values back afterwards.
class EnvironmentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : kVariables) {
      // An unset variable gets no entry, which keeps it apart from one that is set but empty;
      // TearDown takes a missing entry as the order to unset it.
      if (qEnvironmentVariableIsSet(name)) saved_[name] = qgetenv(name);
    }
  }
  void TearDown() override {
    for (const char* name : kVariables) {
      const auto it = saved_.find(name);
      if (it == saved_.end()) qunsetenv(name);
      else qputenv(name, it->second);
    }
  }
  static void apply(const char* name, const std::optional<QByteArray>& value) {
    if (value) qputenv(name, *value);
    else qunsetenv(name);
  }

 private:
  std::map<std::string, QByteArray> saved_;
};

// The data dir "/d" gives "/d/sorvinde", while the config home "/c" puts the vendor in between:
// "/c/Tovrel/sorvinde". The stray byte 0xE9 comes back as 0xDC00 + 0xE9 = 0xDCE9, a lone
// surrogate.
TEST_F(EnvironmentTest, SettingsFolderFollowsTheEnvironment) {
  const AppSpec app{"sorvinde", "Sorvinde", "0.6.1", "Tovrel", "", {}, {}};
  const std::optional<QByteArray> unset;
  const struct {
    const char* name;
    std::optional<QByteArray> dataDir, configHome, home;
    QString expected;
  } cases[] = {
      {"data dir wins", QByteArray("/d"), QByteArray("/c"), QByteArray("/h"), "/d/sorvinde"},
      {"data dir with trailing slash", QByteArray("/d/"), unset, QByteArray("/h"), "/d/sorvinde"},
      {"empty data dir is unset", QByteArray(""), QByteArray("/c"), QByteArray("/h"), "/c/Tovrel/sorvinde"},
      {"config home", unset, QByteArray("/c"), QByteArray("/h"), "/c/Tovrel/sorvinde"},
      {"relative config home ignored", unset, QByteArray("rel"), QByteArray("/h"), "/h/.config/Tovrel/sorvinde"},
      {"home", unset, unset, QByteArray("/h"), "/h/.config/Tovrel/sorvinde"},
      {"nothing known", unset, unset, unset, QDir::tempPath() + "/Tovrel/sorvinde"},
      {"bytes that are not UTF-8 kept", QByteArray("/d\xE9"), unset, unset,
       QString("/d") + QChar(char16_t(0xDCE9)) + "/sorvinde"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    apply("TOVREL_DATA_DIR", c.dataDir);
    apply("XDG_CONFIG_HOME", c.configHome);
    apply("HOME", c.home);
    EXPECT_EQ(settingsDirectory(app), c.expected);
  }
}

}  // namespace
