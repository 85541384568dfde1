/*
 * Runs typed and pasted text through the path parser and compares the result as native bytes, so
 * names that are not UTF-8 are checked exactly.
 */
#include "core/src/platform/typed_path.h"

#include <gtest/gtest.h>

#include "core/src/platform/native_path.h"

namespace {

TEST(TypedPath, TakesWhatPeopleTypeOrPaste) {
  // A home folder with an invalid byte proves that expanding "~" keeps the bytes of the home path.
  const QString home = pathFromNative(std::string("/home/\xe9ve"));  // Latin-1 name, not UTF-8
  const struct {
    const char* typed;
    // nullopt means the text must be refused.
    std::optional<std::string> bytes;
  } cases[] = {
      {"/home/ann/Pictures", "/home/ann/Pictures"},
      {"  /padded/by/paste/\n", "/padded/by/paste"},
      {"/a//b/./c/", "/a/b/c"},
      {"/grüße", "/grüße"},
      {"~", std::string("/home/\xe9ve")},
      {"~/Music", std::string("/home/\xe9ve/Music")},
      {"~other/Music", std::nullopt},  // another user's home is not looked up
      {"/bad/\\xff\\xFEname", std::string("/bad/\xff\xfename")},
      {"/odd\\nline\\ttab\\\\slash", "/odd\nline\ttab\\slash"},
      {"/keep\\q\\x4", "/keep\\q\\x4"},  // no escape: the backslash is part of the name
      {"/space\\x20", "/space "},
      {"file:///from/uri%FF", std::string("/from/uri\xff")},
      {"file://server/share", std::nullopt},
      {"relative/folder", std::nullopt},
      {"   ", std::nullopt},
  };
  for (const auto& c : cases) {
    const std::optional<QString> path = pathFromTypedText(QString::fromUtf8(c.typed), home);
    // Must be an ASSERT: if a path came back for a row without bytes, the comparison below would
    // dereference an empty optional.
    ASSERT_EQ(path.has_value(), c.bytes.has_value()) << c.typed;
    if (path) {
      EXPECT_EQ(toNativePath(*path), *c.bytes) << c.typed;
    }
  }
}

}  // namespace
