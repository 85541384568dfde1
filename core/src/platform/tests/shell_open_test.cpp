/*
 * Checks the D-Bus call that shows a path in the file manager, the file URL used as its fallback,
 * and the filter that turns text into a browser URL. The reveal cases create a real folder and
 * file, because what is on disk decides between opening and selecting. Results are only inspected;
 * the tests send no message and open no page.
 */
#include <QDBusMessage>

#include <gtest/gtest.h>

#include "core/src/platform/native_path.h"
#include "core/src/platform/shell_open.h"
#include "core/src/platform/shell_open_freedesktop.h"
#include "testing/temp_tree.h"

namespace {

QString path(const std::string& native) { return pathFromNative(native); }

class RevealTest : public ::testing::Test {
 protected:
  TempTree tree_;
};

TEST_F(RevealTest, FolderIsOpenedAndFileIsSelectedInItsFolder) {
  const std::string folder = tree_.mkdir("photos");
  // Byte 0xFF is never valid UTF-8, so this name shows that the raw byte survives the trip through
  // QString and comes out as %FF in the URI.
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
    // Stops here on a wrong count, since the next lines index both arguments.
    ASSERT_EQ(args.size(), 2);
    EXPECT_EQ(args[0].toStringList(), QStringList{QString::fromStdString(c.uri)}) << c.path;
    EXPECT_EQ(args[1].toString(), QString());
    // For a file the fallback is its parent folder, so the odd byte in the name does not appear in
    // it.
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
    // An invalid URL becomes empty text, so refused input can be compared with the empty entry in
    // the table.
    EXPECT_EQ(url.isValid() ? url.toString().toStdString() : std::string(), c.url) << c.input;
  }
}

}  // namespace
