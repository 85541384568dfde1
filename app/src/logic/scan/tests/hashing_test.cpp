#include "app/src/logic/scan/hashing.h"

#include "core/src/platform/native_path.h"
#include "testing/temp_tree.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace {

QString q(const std::string& native) { return pathFromNative(native); }

TEST(HashFileContent, MatchesKnownDigestsWithAndWithoutLimit) {
  TempTree tree;
  const std::string abc = tree.write("abc", "abc");
  const std::string big = tree.write("big", std::string(3 * 1048576 + 17, 'x'));
  const struct {
    std::string path;
    std::optional<std::int64_t> limit;
    const char* digest;
  } cases[] = {
      {abc, std::nullopt, "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {abc, 1048576, "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},  // shorter than the limit
      {abc, 2, "fb8e20fc2e4c3f248c60c39bd652f3c1347298bb977b8b4d5903b85055620603"},        // "ab"
  };
  for (const auto& c : cases) {
    const auto digest = hashFileContent(localFileSystem(), q(c.path), c.limit);
    ASSERT_TRUE(digest.has_value());
    EXPECT_EQ(*digest, QString::fromLatin1(c.digest));
  }
  // Streaming across several buffers gives the digest of the whole content.
  const auto whole = hashFileContent(localFileSystem(), q(big));
  const auto partial = hashFileContent(localFileSystem(), q(big), 65536);
  ASSERT_TRUE(whole && partial);
  EXPECT_NE(*whole, *partial);
  EXPECT_EQ(whole->size(), 64);
}

TEST(HashFileContent, GivesNothingForWhatCannotBeRead) {
  TempTree tree;
  tree.mkdir("folder");
  ASSERT_EQ(mkfifo(tree.path("pipe").c_str(), 0600), 0);
  EXPECT_FALSE(hashFileContent(localFileSystem(), q(tree.path("missing"))).has_value());
  EXPECT_FALSE(hashFileContent(localFileSystem(), q(tree.path("folder"))).has_value());
  EXPECT_FALSE(hashFileContent(localFileSystem(), q(tree.path("pipe"))).has_value());  // must not block
}

TEST(HashFileContent, ReadsNamesThatAreNotUtf8) {
  TempTree tree;
  const std::string path = tree.write(std::string("n\xff\xfe"), "abc");
  const auto digest = hashFileContent(localFileSystem(), q(path));
  ASSERT_TRUE(digest.has_value());
  EXPECT_TRUE(digest->startsWith("ba7816bf"));
}

}  // namespace

namespace {

// Through one-place gates, over one buffer and several, every place taken is
// given back (a leaked place would stall every later read of that device).
TEST(DigestFile, GivesBackEveryGatePlaceItTakes) {
  TempTree tree;
  const std::string small = tree.write("small", "abc");
  const std::string big = tree.write("big", std::string(2 * 1048576 + 5, 'x'));
  Gate read(1);
  Gate cpu(1);
  for (const std::string& path : {small, big, tree.path("missing")}) {
    for (const std::optional<std::int64_t> limit : {std::optional<std::int64_t>(), std::optional<std::int64_t>(65536)}) {
      const auto digest = digestFile(localFileSystem(), q(path), limit, HashGates{&read, &cpu});
      if (path != tree.path("missing")) {
        ASSERT_TRUE(digest.has_value());
        EXPECT_EQ(toHex(digest->digest), *hashFileContent(localFileSystem(), q(path), limit));
        EXPECT_EQ(digest->wholeFile, path == small || !limit);
      }
      ASSERT_TRUE(read.try_acquire());
      ASSERT_TRUE(cpu.try_acquire());
      read.release();
      cpu.release();
    }
  }
}

// A set cancel token stops a digest between buffers, places given back.
TEST(DigestFile, StopsBetweenBuffersOnceCancelled) {
  TempTree tree;
  const std::string big = tree.write("big", std::string(3 * 1048576, 'x'));
  Gate read(1);
  Gate cpu(1);
  CancelToken cancel;
  EXPECT_TRUE(digestFile(localFileSystem(), q(big), std::nullopt, HashGates{&read, &cpu}, false, &cancel).has_value());
  cancel.cancel();
  EXPECT_THROW(digestFile(localFileSystem(), q(big), std::nullopt, HashGates{&read, &cpu}, false, &cancel), ScanCancelledException);
  ASSERT_TRUE(read.try_acquire());
  ASSERT_TRUE(cpu.try_acquire());
}

}  // namespace

namespace {

// Carrying a partial digest on gives the whole file's digest; a file now
// shorter than the part already hashed is hashed again from its start.
TEST(DigestFile, CarriesAPartialDigestOnOverTheRest) {
  TempTree tree;
  std::string content(3 * 1048576 + 11, 'a');
  for (std::size_t i = 0; i < content.size(); i += 4099) content[i] = static_cast<char>('a' + i % 23);
  const std::string path = tree.write("big", content);
  const auto partial = digestFile(localFileSystem(), q(path), 65536, {}, true);
  ASSERT_TRUE(partial && partial->state);
  EXPECT_FALSE(partial->wholeFile);
  const auto rest = digestRest(localFileSystem(), q(path), *partial->state);
  ASSERT_TRUE(rest.has_value());
  EXPECT_EQ(toHex(rest->digest), *hashFileContent(localFileSystem(), q(path)));

  tree.write("big", "now short");
  const auto again = digestRest(localFileSystem(), q(path), *partial->state);
  ASSERT_TRUE(again.has_value());
  EXPECT_EQ(toHex(again->digest), *hashFileContent(localFileSystem(), q(path)));

  // Nothing to carry on when the limit covered the whole file.
  const auto small = digestFile(localFileSystem(), q(path), 65536, {}, true);
  ASSERT_TRUE(small.has_value());
  EXPECT_TRUE(small->wholeFile);
  EXPECT_EQ(small->state, nullptr);
}

}  // namespace
