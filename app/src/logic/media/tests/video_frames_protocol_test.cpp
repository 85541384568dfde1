/*
 * Checks the framed messages exchanged between the scan and its helper by encoding values and
 * parsing them back, then by feeding the parsers messages they must refuse. Each message is a
 * four-byte length, lowest byte first, followed by a body whose first byte is the type.
 * parseHelper and parseScan check that length and then hand the body to the parser for one
 * direction, so a message valid one way can be refused the other way.
 */
#include "app/src/logic/media/video_frames_protocol.h"

#include <gtest/gtest.h>

namespace {

namespace fp = frames_protocol;

// Five bytes are the length and the smallest body, a lone type byte. A length that bodyLength
// refuses compares unequal to the size, so it ends here as well.
std::optional<fp::FromHelper> parseHelper(const fp::Bytes& message) {
  if (message.size() < 5 || fp::bodyLength(message.data()) != message.size() - 4) return std::nullopt;
  return fp::parseFromHelper(message.data() + 4, message.size() - 4);
}

std::optional<fp::FromScan> parseScan(const fp::Bytes& message) {
  if (message.size() < 5 || fp::bodyLength(message.data()) != message.size() - 4) return std::nullopt;
  return fp::parseFromScan(message.data() + 4, message.size() - 4);
}

TEST(FramesProtocol, MessagesComeBackAsSent) {
  const fp::Info info{12345, 1920, 1080, 29970, 4000000, "h264"};
  const auto i = parseHelper(fp::encode(info));
  // Must be an ASSERT: std::get below throws when the variant holds another type.
  ASSERT_TRUE(i && std::holds_alternative<fp::Info>(*i));
  EXPECT_EQ(std::get<fp::Info>(*i).codec, "h264");
  EXPECT_EQ(std::get<fp::Info>(*i).frameRateMilli, 29970u);

  // Two by three pixels, so exactly six grey bytes.
  const fp::Frame frame{3, 4500, 2, 3, {1, 2, 3, 4, 5, 6}};
  const auto f = parseHelper(fp::encode(frame));
  ASSERT_TRUE(f && std::holds_alternative<fp::Frame>(*f));
  EXPECT_EQ(std::get<fp::Frame>(*f).grey, frame.grey);
  EXPECT_EQ(std::get<fp::Frame>(*f).timeMs, 4500);

  // An offset above 32 bits, which would come back as 0 if it were cut to 32 bits on the way.
  const auto r = parseHelper(fp::encode(fp::Read{1ull << 40, 65536}));
  ASSERT_TRUE(r && std::holds_alternative<fp::Read>(*r));
  EXPECT_EQ(std::get<fp::Read>(*r).offset, 1ull << 40);

  const fp::Job job{99, {500, 5000, 9500}, 128, 128, 30};
  const auto j = parseScan(fp::encode(job));
  ASSERT_TRUE(j && std::holds_alternative<fp::Job>(*j));
  EXPECT_EQ(std::get<fp::Job>(*j).positions, job.positions);
  EXPECT_TRUE(parseHelper(fp::encode(fp::Done{})));
  EXPECT_TRUE(parseHelper(fp::encode(fp::Missing{11})));
  // A failed read carries no bytes. The same message with one byte added is among the refused ones
  // below.
  EXPECT_TRUE(parseScan(fp::encode(fp::Data{false, {}})));
}

TEST(FramesProtocol, MalformedMessagesAreRefused) {
  fp::Bytes shortFrame = fp::encode(fp::Frame{0, 0, 4, 4, fp::Bytes(16, 1)});
  shortFrame.pop_back();
  // The length is lowered along with the dropped pixel. Otherwise parseHelper would stop at the
  // length mismatch and the frame parser would never see the message. `longDone` raises its length
  // for the same reason.
  shortFrame[0] -= 1;
  fp::Bytes longDone = fp::encode(fp::Done{});
  longDone.push_back(0);
  longDone[0] += 1;
  const struct {
    const char* name;
    fp::Bytes message;
  } helperCases[] = {
      {"frame with fewer pixels than its size", shortFrame},
      {"frame wider than a block", fp::encode(fp::Frame{0, 0, fp::kMaxBlockSide + 1, 1, fp::Bytes(257, 0)})},
      {"frame of a position beyond any job", fp::encode(fp::Frame{64, 0, 1, 1, {0}})},
      {"read of nothing", fp::encode(fp::Read{0, 0})},
      {"read beyond the longest", fp::encode(fp::Read{0, fp::kMaxReadLength + 1})},
      {"info without duration", fp::encode(fp::Info{0, 10, 10, 0, 0, "h264"})},
      {"info with a codec name of odd bytes", fp::encode(fp::Info{10, 10, 10, 0, 0, "h264\n"})},
      {"info of no width", fp::encode(fp::Info{10, 0, 10, 0, 0, "h264"})},
      {"done with trailing bytes", longDone},
      {"a message the scan sends", fp::encode(fp::Job{1, {1}, 1, 1, 1})},
      {"unknown failure", fp::Bytes{2, 0, 0, 0, 15, 9}},
      {"unknown type", fp::Bytes{1, 0, 0, 0, 99}},
  };
  for (const auto& c : helperCases) EXPECT_FALSE(parseHelper(c.message)) << c.name;

  const struct {
    const char* name;
    fp::Bytes message;
  } scanCases[] = {
      {"job without positions", fp::encode(fp::Job{1, {}, 8, 8, 1})},
      {"positions out of order", fp::encode(fp::Job{1, {600, 500}, 8, 8, 1})},
      {"position past the end", fp::encode(fp::Job{1, {10001}, 8, 8, 1})},
      {"block of no width", fp::encode(fp::Job{1, {5}, 0, 8, 1})},
      {"failed read with bytes", fp::Bytes{3, 0, 0, 0, 2, 0, 7}},
  };
  for (const auto& c : scanCases) EXPECT_FALSE(parseScan(c.message)) << c.name;
}

TEST(FramesProtocol, LengthsBeyondTheLargestMessageAreRefused) {
  // A body of length 0 has no room for its type byte.
  const std::uint8_t zero[4] = {0, 0, 0, 0};
  // Lowest byte first, this is 2147483647.
  const std::uint8_t huge[4] = {0xff, 0xff, 0xff, 0x7f};
  EXPECT_FALSE(fp::bodyLength(zero));
  EXPECT_FALSE(fp::bodyLength(huge));
}

}  // namespace
