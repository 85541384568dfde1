/*
 * Checks that a path kept as a folder number and a name number in a shared PathTable gives the
 * same text and the same bytes as the path written out. Each test fills a table first and then
 * builds ListedPath objects from the numbers the table handed back. Text and bytes are checked
 * apart because a name need not be UTF-8.
 */
#include "app/src/logic/scan/listed_path.h"

#include "core/src/platform/native_path.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ListedPath, BuildsTheTextAndTheBytesAFolderAndANameMake) {
  auto table = std::make_shared<PathTable>();
  const auto folder = [&](const std::string& native) { return table->addFolder(pathFromNative(native), native); };
  const std::uint32_t root = folder("/");
  const std::uint32_t home = folder("/home/me");
  const std::string odd = "caf\xe9\xff";  // not UTF-8: kept byte for byte
  const std::uint32_t oddFolder = folder("/mnt/" + odd);
  struct Case {
    std::uint32_t folder;
    std::string name;
    std::string expected;
  };
  // The root already ends in a slash, so "/" and "etc" must give "/etc", not "//etc". An empty
  // name still gets its separator: "/home/me/".
  for (const Case& c : {Case{root, "etc", "/etc"}, Case{home, "a.txt", "/home/me/a.txt"}, Case{home, odd, "/home/me/" + odd},
                        Case{oddFolder, odd, "/mnt/" + odd + "/" + odd}, Case{home, "", "/home/me/"}}) {
    const ListedPath path(table, c.folder, table->addName(c.name));
    EXPECT_EQ(path.text(), pathFromNative(c.expected));
    std::string appended = "x";
    path.appendNative(appended);
    EXPECT_EQ(appended, "x" + c.expected);
  }
  const auto nativeOf = [](const ListedPath& path) {
    std::string bytes;
    path.appendNative(bytes);
    return bytes;
  };
  EXPECT_EQ(nativeOf(ListedPath(pathFromNative("/own/" + odd))), "/own/" + odd);
  EXPECT_EQ(nativeOf(ListedPath()), "");
}

TEST(ListedPath, NamesStayPutAcrossBlocksAndCompareAsText) {
  auto table = std::make_shared<PathTable>();
  const std::uint32_t folder = table->addFolder(QStringLiteral("/d"), "/d");
  // Far more than one block of names; the longest name a table takes.
  std::vector<std::pair<std::uint32_t, std::string>> names;
  for (int i = 0; i < 20000; ++i) {
    // Lengths run from 1 to 250 letters plus the number. The first name, "a0", is the one compared
    // as "/d/a0" below.
    std::string name = std::string(static_cast<std::size_t>(i % 250) + 1, 'a') + std::to_string(i);
    names.emplace_back(table->addName(name), name);
  }
  const std::string longest(0xFFFF, 'z');
  names.emplace_back(table->addName(longest), longest);
  // Read back only after the last addName, so a name disturbed by a later one would show.
  for (const auto& [at, name] : names) ASSERT_EQ(table->name(at), name);
  EXPECT_THROW(table->addName(std::string(0x10000, 'z')), std::length_error);

  const ListedPath listed(table, folder, names[0].first);
  const ListedPath byHand(QStringLiteral("/d/a0"));
  EXPECT_EQ(listed, byHand);
  EXPECT_EQ(QString(byHand), QStringLiteral("/d/a0"));
  EXPECT_TRUE(ListedPath("/c") < listed);
  EXPECT_TRUE(ListedPath().text().isNull());
}

}  // namespace
