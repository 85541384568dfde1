/*
 * Checks the conversions between native paths and file URIs in both directions, including lists of
 * URIs and QUrl objects. Results are compared as raw bytes or in encoded form, because names that
 * are not UTF-8 must pass through unchanged.
 */
#include "core/src/platform/file_uri.h"

#include <QDir>
#include <QUrl>

#include <gtest/gtest.h>

#include "core/src/platform/native_path.h"

namespace {

TEST(FileUri, GivesTheExactBytesOfLocalUrisAndNothingForOthers) {
  // An encoded %3F or %23 becomes part of the name, while a bare "?" or "#" ends the path and
  // drops the rest. Only an empty host or localhost counts as local.
  const struct {
    const char* uri;
    std::optional<std::string> bytes;
  } cases[] = {
      {"file:///home/ann/Pictures", "/home/ann/Pictures"},
      {"file://localhost/srv/a%20b", "/srv/a b"},
      {"FILE:///upper/scheme", "/upper/scheme"},
      {"file:///gr%C3%BC%C3%9Fe", "/grüße"},
      {"file:///bad/%FF%FEname", std::string("/bad/\xff\xfename")},  // not UTF-8: kept byte for byte
      {"file:///q%3F/h%23?query#fragment", "/q?/h#"},
      {"file://otherhost/share", std::nullopt},
      {"https://example.org/a", std::nullopt},
      {"file:relative", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    const std::optional<QString> path = pathFromFileUri(QByteArray(c.uri));
    // Stops the test on a mismatch, so the expected bytes read below are known to exist.
    ASSERT_EQ(path.has_value(), c.bytes.has_value()) << c.uri;
    if (path) {
      EXPECT_EQ(toNativePath(*path), *c.bytes) << c.uri;
    }
  }
}

// The desktop's file chooser hands over QUrls; their encoded form must keep
// bytes that are not UTF-8.
TEST(FileUri, SurvivesAQUrlRoundTrip) {
  const QUrl url(QStringLiteral("file:///tmp/a%FFb%20c"));
  const std::optional<QString> path = pathFromFileUri(url.toEncoded());
  ASSERT_TRUE(path);
  // The literal is split because a hex escape takes in every hex digit that follows, and the "b"
  // would become part of it.
  EXPECT_EQ(toNativePath(*path), std::string("/tmp/a\xff" "b c"));
}

TEST(FileUri, PathToUriAndBackIsExact) {
  // The second path contains "%25" as plain text: unless its percent sign is encoded too, it would
  // come back as "%".
  for (const std::string& bytes : {std::string("/plain"), std::string("/a b/%25/?#"), std::string("/caf\xe9/\xff\n")}) {
    const QByteArray uri = fileUriFromPath(pathFromNative(bytes));
    EXPECT_TRUE(uri.startsWith("file:///")) << uri.constData();
    // Where char is signed, 0xFF compares as -1 and would pass; the cast prevents that.
    for (const char c : uri) EXPECT_LT(static_cast<unsigned char>(c), 0x80) << uri.constData();
    const std::optional<QString> back = pathFromFileUri(uri);
    ASSERT_TRUE(back);
    EXPECT_EQ(toNativePath(*back), bytes);
  }
}

TEST(FileUri, UriListKeepsOrderAndSkipsCommentsAndForeignUris) {
  // Mixes both line endings and ends with a blank line, which must not yield an empty path.
  const QByteArray list = "# dragged from a file manager\r\n"
                          "file:///one\r\n"
                          "https://example.org/page\r\n"
                          "file:///two%FF\n"
                          "\r\n";
  const QStringList paths = localPathsFromUriList(list);
  ASSERT_EQ(paths.size(), 2);
  EXPECT_EQ(toNativePath(paths[0]), "/one");
  EXPECT_EQ(toNativePath(paths[1]), std::string("/two\xff"));
}

TEST(FileUrlFromPathTest, EncodesNativeBytes) {
  const struct {
    std::string path;
    const char* uri;
  } cases[] = {
      {"/tmp/a b.txt", "file:///tmp/a%20b.txt"},
      {"/tmp/x#1?y=2", "file:///tmp/x%231%3Fy%3D2"},
      {"/tmp/\xc3\xbc.txt", "file:///tmp/%C3%BC.txt"},
      {"/tmp/bad\xff.txt", "file:///tmp/bad%FF.txt"},
      {"/tmp/dir/../file", "file:///tmp/file"},
      {"/", "file:///"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(fileUrlFromPath(pathFromNative(c.path)).toEncoded().toStdString(), c.uri) << c.path;
  }
}

TEST(FileUrlFromPathTest, RelativePathIsMadeAbsolute) {
  const QUrl url = fileUrlFromPath(QStringLiteral("some file"));
  // The base is the working directory of the test run, so the expected path is computed.
  EXPECT_EQ(url.toLocalFile(), QDir::current().absoluteFilePath(QStringLiteral("some file")));
}

TEST(FileUrlFromPathTest, KeepsTheExactBytesOfTheName) {
  struct Case {
    std::string native;
    QByteArray encoded;
  };
  // A lone "%" in a name must become "%25", or it would read as the start of an escape.
  const Case cases[] = {
      {"/tmp/plain.mp3", "file:///tmp/plain.mp3"},
      {"/tmp/with space#and%.mp3", "file:///tmp/with%20space%23and%25.mp3"},
      {"/tmp/\xc3\xa9t\xc3\xa9.mp3", "file:///tmp/%C3%A9t%C3%A9.mp3"},
      {"/tmp/bad\xff\xfe.mp3", "file:///tmp/bad%FF%FE.mp3"},
  };
  for (const Case& c : cases) {
    const QUrl url = fileUrlFromPath(pathFromNative(c.native));
    EXPECT_TRUE(url.isValid()) << c.native;
    EXPECT_TRUE(url.isLocalFile()) << c.native;
    EXPECT_EQ(url.toEncoded(), c.encoded) << c.native;
  }
}

}  // namespace
