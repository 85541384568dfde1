#include "core/src/platform/native_path.h"

#include <gtest/gtest.h>

namespace {

TEST(NativePath, RoundTripsEveryByteString) {
  const std::string cases[] = {
      "/plain/ascii.txt",
      "/grüße/日本語/😀.png",         // valid UTF-8 including a character outside the basic plane
      std::string("/bad/\xff\xfe name"),  // bytes that are never UTF-8
      std::string("/cut/\xe6\x97"),       // a sequence cut short
      std::string("/overlong/\xc0\xaf"),  // an overlong slash
      std::string("/surrogate/\xed\xb2\x80"),  // an encoded surrogate is invalid UTF-8
      std::string("/mixed/\x80\xc3\xa9\xc3"),
  };
  for (const std::string& bytes : cases) {
    const QString path = pathFromNative(bytes);
    EXPECT_EQ(toNativePath(path), bytes);
  }
}

TEST(NativePath, ValidNamesAreOrdinaryTextAndInvalidOnesAreMarked) {
  EXPECT_EQ(pathFromNative(std::string("/grüße")), QString::fromUtf8("/grüße"));
  EXPECT_FALSE(hasEscapedBytes(QString::fromUtf8("/grüße/😀")));
  const QString bad = pathFromNative(std::string("/a\xff" "b"));
  EXPECT_TRUE(hasEscapedBytes(bad));
  EXPECT_EQ(displayPath(bad), QString::fromUtf8("/a\uFFFDb"));
  // Two names that differ only in their invalid byte stay distinct.
  EXPECT_NE(pathFromNative(std::string("/\xfe")), pathFromNative(std::string("/\xff")));
}

}  // namespace
