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

#include "testing/local_file_system_view.h"

#include <cstdio>
#include <functional>

namespace {

constexpr std::int64_t kMiB = 1048576;

// `size` bytes of a seeded pattern; `flip` changes the byte at that offset.
std::string patterned(std::int64_t size, std::int64_t flip = -1) {
  std::string bytes(static_cast<std::size_t>(size), '\0');
  std::uint32_t x = 12345;
  for (char& c : bytes) {
    x = x * 1103515245u + 12345u;
    c = static_cast<char>(x >> 24);
  }
  if (flip >= 0) bytes[static_cast<std::size_t>(flip)] ^= 0x5a;
  return bytes;
}

// The local disk, where a chosen file's reads can fail or run a hook first
// (to rewrite the file under an open reader).
class HookedFileSystem final : public LocalFileSystemView {
 public:
  QString hooked;
  std::int64_t hookAt = -1;  // the first read at or past this offset runs `hook`
  std::function<void()> hook;
  QString failing;
  std::int64_t failAt = -1;  // reads at or past this offset fail
  mutable int opened = 0;

  FsResult<OpenFile> openForReading(const QString& path, const std::optional<FileStatus>& expected) const override {
    ++opened;
    FsResult<OpenFile> file = local().openForReading(path, expected);
    if (!file.ok() || (path != hooked && path != failing)) return file;
    auto shared = std::make_shared<OpenFile>(std::move(*file.value));
    const FileStatus status = shared->status();
    return {OpenFile(std::make_unique<Reader>(this, path, shared), status), {}};
  }

 private:
  class Reader final : public FileReader {
   public:
    Reader(const HookedFileSystem* fs, QString path, std::shared_ptr<OpenFile> file)
        : fs_(fs), path_(std::move(path)), file_(std::move(file)) {}
    std::int64_t readAt(std::int64_t offset, void* buffer, std::int64_t length) const override {
      if (path_ == fs_->failing && offset >= fs_->failAt) return -1;
      if (path_ == fs_->hooked && offset >= fs_->hookAt && !ran_) {
        ran_ = true;
        fs_->hook();
      }
      return file_->readAt(offset, buffer, length);
    }

   private:
    const HookedFileSystem* fs_;
    QString path_;
    std::shared_ptr<OpenFile> file_;
    mutable bool ran_ = false;
  };
};

using Outcome = SharedDigest::Outcome;

// What each member should come to, by its bytes: the digest digestFile gives
// for it, or alone, or unreadable.
struct Expected {
  Outcome outcome;
  std::string content;  // for a digest
};

void expectOutcomes(const std::vector<SharedDigest>& got, const std::vector<Expected>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t m = 0; m < want.size(); ++m) {
    SCOPED_TRACE(m);
    EXPECT_EQ(got[m].outcome, want[m].outcome);
    if (want[m].outcome != Outcome::digest) continue;
    TempTree reference;
    const auto digest = hashFileContent(localFileSystem(), q(reference.write("r", want[m].content)));
    EXPECT_EQ(toHex(got[m].digest), *digest);
  }
}

// Members are compared block by block (up to 1 MiB each): those that
// agree get the digest of their content, those that part from all others are
// left alone or hashed on their own; the ends of files count as bytes.
TEST(DigestSideBySide, PartsMembersWhereTheirBytesDiffer) {
  const std::int64_t size = 6 * kMiB + 123;
  const std::string same = patterned(size);
  const std::string atBlock5 = patterned(size, 4 * kMiB + 7);
  const std::string atBlock2 = patterned(size, kMiB + 1);
  const std::string atBlock2b = patterned(size, kMiB + 9);
  const std::string lastByte = patterned(size, size - 1);
  const std::string longer = same + "x";
  const struct {
    const char* name;
    std::vector<std::string> contents;
    bool stopAlone;
    std::vector<Outcome> outcomes;
  } cases[] = {
      {"two agree, one parts at block 5", {same, atBlock5, same}, true, {Outcome::digest, Outcome::alone, Outcome::digest}},
      {"the one that parts hashed on its own", {same, atBlock5, same}, false,
       {Outcome::digest, Outcome::digest, Outcome::digest}},
      {"two pairs", {same, atBlock2, atBlock2, same}, true,
       {Outcome::digest, Outcome::digest, Outcome::digest, Outcome::digest}},
      {"all part at once", {same, atBlock2, atBlock2b}, true, {Outcome::alone, Outcome::alone, Outcome::alone}},
      {"the last byte differs", {same, lastByte}, true, {Outcome::alone, Outcome::alone}},
      {"one is a byte longer", {same, longer}, false, {Outcome::digest, Outcome::digest}},
      {"all equal", {same, same, same}, true, {Outcome::digest, Outcome::digest, Outcome::digest}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempTree tree;
    std::vector<SideBySideFile> files;
    std::vector<Expected> want;
    for (std::size_t m = 0; m < c.contents.size(); ++m) {
      files.push_back(SideBySideFile{q(tree.write("f" + std::to_string(m), c.contents[m])), {}});
      want.push_back(Expected{c.outcomes[m], c.contents[m]});
    }
    expectOutcomes(digestSideBySide(localFileSystem(), files, nullptr, c.stopAlone), want);
  }
}

// Carried on from a digest of the first 64 KiB, the digests are those of the
// whole files; a member now shorter than that is hashed from its start.
TEST(DigestSideBySide, CarriesOnADigestBegunOnTheFirstBytes) {
  TempTree tree;
  const std::string content = patterned(2 * kMiB + 5);
  const std::string a = tree.write("a", content);
  const std::string b = tree.write("b", content);
  const std::string c = tree.write("c", content);
  const auto begun = digestFile(localFileSystem(), q(a), 65536, {}, true);
  ASSERT_TRUE(begun && begun->state);
  tree.write("c", "short now");
  const auto got = digestSideBySide(localFileSystem(), {{q(a), {}}, {q(b), {}}, {q(c), {}}}, begun->state.get(), true);
  expectOutcomes(got, {{Outcome::digest, content}, {Outcome::digest, content}, {Outcome::digest, "short now"}});
}

// A member that cannot be opened, or whose read fails midway, is unreadable
// and the others go on; one rewritten midway parts from them.
TEST(DigestSideBySide, TakesFailuresAndChangesMidwayAsOutcomes) {
  const std::string content = patterned(5 * kMiB);
  const std::string other = patterned(5 * kMiB, 4 * kMiB + 1);
  const struct {
    const char* name;
    bool failMidway;
    bool rewriteMidway;
    bool missing;
  } cases[] = {{"a read fails at block 3", true, false, false},
               {"rewritten before block 3", false, true, false},
               {"missing", false, false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempTree tree;
    HookedFileSystem fs;
    const QString a = q(tree.write("a", content));
    const QString b = q(tree.write("b", content));
    const QString odd = q(tree.write("odd", content));
    if (c.missing) {
      ASSERT_EQ(std::remove(tree.path("odd").c_str()), 0);
    }
    if (c.failMidway) {
      fs.failing = odd;
      fs.failAt = 2 * kMiB;
    }
    if (c.rewriteMidway) {
      fs.hooked = odd;
      fs.hookAt = 2 * kMiB;
      fs.hook = [&] { tree.write("odd", other); };
    }
    const auto got = digestSideBySide(fs, {{a, {}}, {odd, {}}, {b, {}}}, nullptr, true);
    expectOutcomes(got, {{Outcome::digest, content},
                         {c.rewriteMidway ? Outcome::alone : Outcome::unreadable, {}},
                         {Outcome::digest, content}});
  }
}

// Many members: every digest right, every gate place given back, a set
// cancel token stops the read.
TEST(DigestSideBySide, KeepsToItsGatesAndStopsWhenCancelled) {
  TempTree tree;
  const std::string content = patterned(3 * kMiB + 1);
  Gate read(1);
  Gate cpu(1);
  std::vector<SideBySideFile> files;
  std::vector<Expected> want;
  for (int m = 0; m < 40; ++m) {
    const bool odd = m % 7 == 3;
    const std::string bytes = odd ? patterned(3 * kMiB + 1, m * 50000) : content;
    files.push_back(SideBySideFile{q(tree.write("f" + std::to_string(m), bytes)), HashGates{&read, &cpu}});
    want.push_back(Expected{Outcome::digest, bytes});
  }
  expectOutcomes(digestSideBySide(localFileSystem(), files, nullptr, false), want);
  ASSERT_TRUE(read.try_acquire());
  ASSERT_TRUE(cpu.try_acquire());
  read.release();
  cpu.release();
  CancelToken cancel;
  cancel.cancel();
  EXPECT_THROW(digestSideBySide(localFileSystem(), files, nullptr, false, &cancel), ScanCancelledException);
  ASSERT_TRUE(read.try_acquire());
  ASSERT_TRUE(cpu.try_acquire());
}

}  // namespace
