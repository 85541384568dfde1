#include <QDBusMessage>
#include <QDir>

#include <gtest/gtest.h>

#include "core/src/platform/native_path.h"
#include "core/src/platform/shell_open.h"
#include "core/src/platform/shell_open_freedesktop.h"
#include "testing/temp_tree.h"

namespace {

QString path(const std::string& native) { return pathFromNative(native); }

TEST(LocalFileUrlTest, EncodesNativeBytes) {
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
    EXPECT_EQ(localFileUrl(path(c.path)).toEncoded().toStdString(), c.uri) << c.path;
  }
}

TEST(LocalFileUrlTest, RelativePathIsMadeAbsolute) {
  const QUrl url = localFileUrl(QStringLiteral("some file"));
  EXPECT_EQ(url.toLocalFile(), QDir::current().absoluteFilePath(QStringLiteral("some file")));
}

class RevealTest : public ::testing::Test {
 protected:
  TempTree tree_;
};

TEST_F(RevealTest, FolderIsOpenedAndFileIsSelectedInItsFolder) {
  const std::string folder = tree_.mkdir("photos");
  const std::string file = tree_.write("photos/cat\xff.jpg", "x");
  const struct {
    std::string path;
    const char* member;
    std::string uri;
    std::string fallback;
  } cases[] = {
      {folder, "ShowFolders", "file://" + folder, "file://" + folder},
      {file, "ShowItems", "file://" + folder + "/cat%FF.jpg", "file://" + folder},
      // Something that does not exist is treated like a file.
      {folder + "/gone.jpg", "ShowItems", "file://" + folder + "/gone.jpg", "file://" + folder},
  };
  for (const auto& c : cases) {
    const QDBusMessage call = fileManagerRevealCall(path(c.path));
    EXPECT_EQ(call.type(), QDBusMessage::MethodCallMessage);
    EXPECT_EQ(call.service(), "org.freedesktop.FileManager1");
    EXPECT_EQ(call.path(), "/org/freedesktop/FileManager1");
    EXPECT_EQ(call.interface(), "org.freedesktop.FileManager1");
    EXPECT_EQ(call.member(), c.member) << c.path;
    const QList<QVariant> args = call.arguments();
    ASSERT_EQ(args.size(), 2);
    EXPECT_EQ(args[0].toStringList(), QStringList{QString::fromStdString(c.uri)}) << c.path;
    EXPECT_EQ(args[1].toString(), QString());
    EXPECT_EQ(revealFallbackUrl(path(c.path)).toEncoded().toStdString(), c.fallback) << c.path;
  }
}

TEST(BrowserUrlTest, AcceptsOnlyWebAddresses) {
  const struct {
    const char* input;
    const char* url;  // empty: nothing may open
  } cases[] = {
      {"https://tovrel.example", "https://tovrel.example"},
      {"  http://tovrel.example/tools?x=1 ", "http://tovrel.example/tools?x=1"},
      {"tovrel.example", "https://tovrel.example"},
      {"", ""},
      {"file:///etc/passwd", ""},
      {"javascript:alert(1)", ""},
      {"https://", ""},
  };
  for (const auto& c : cases) {
    const QUrl url = browserUrl(QString::fromUtf8(c.input));
    EXPECT_EQ(url.isValid() ? url.toString().toStdString() : std::string(), c.url) << c.input;
  }
}

}  // namespace
