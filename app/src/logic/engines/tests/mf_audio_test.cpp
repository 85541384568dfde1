/*
 * Checks the audio decoder on generated, damaged and misleading files. The normal path is open,
 * read the format, read chunks until an empty one comes, then close. Failures arrive as exceptions
 * that carry a message and a code, and an interruption by a cancel or a spent budget is told apart
 * from other failures. Small helpers build WAV files whose headers disagree with their content,
 * and upper limits on the samples decoded show that such headers are not believed.
 */
#include "app/src/logic/engines/mf_audio.h"

#include "app/src/logic/engines/tests/sound_test_audio.h"
#include "core/src/platform/native_path.h"
#include "testing/temp_tree.h"

#include <QDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <thread>

namespace {

// Everything one file decoded to. `chunks` counts the non-empty reads, which shows whether the
// audio came in pieces.
struct Decoded {
  MfAudioFormat format;
  std::vector<std::int16_t> samples;
  int chunks = 0;
};

// Reads to the end signal, checking on the way that every chunk holds whole
// frames and that the end signal repeats.
Decoded decodeAll(const QString& path) {
  MfAudioDecoder decoder = MfAudioDecoder::open(localFileSystem(), path);
  Decoded out{decoder.format(), {}, 0};
  for (;;) {
    const std::vector<std::int16_t> chunk = decoder.read();
    // Empty means the end, so a read with data to give must not return an empty chunk.
    if (chunk.empty()) break;
    EXPECT_EQ(chunk.size() % out.format.channels, 0u);
    out.samples.insert(out.samples.end(), chunk.begin(), chunk.end());
    ++out.chunks;
  }
  EXPECT_TRUE(decoder.read().empty());
  EXPECT_TRUE(decoder.read().empty());
  decoder.close();
  decoder.close();  // a second close does nothing
  // Reading a closed decoder gives the end signal instead of throwing.
  EXPECT_TRUE(decoder.read().empty());
  return out;
}

std::string readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Low byte first. The masks also handle negative values: 8000 becomes 40 1f and -8000 becomes c0
// e0 in hex.
std::string le16(int v) { return {static_cast<char>(v & 0xff), static_cast<char>((v >> 8) & 0xff)}; }
std::string le32(std::uint32_t v) { return le16(static_cast<int>(v & 0xffff)) + le16(static_cast<int>(v >> 16)); }

// A PCM WAV whose header says what the test wants, followed by `frames` of a
// square wave per channel (or as many 16-bit values when channels is 0).
std::string wavBytes(int channels, std::uint32_t rate, std::uint32_t declaredDataBytes, int frames) {
  // The value flips sign every 16 entries. With 0 channels the data is still written as if there
  // were one, so the file has a body behind its impossible header.
  std::string data;
  for (int i = 0; i < frames * std::max(channels, 1); ++i) data += le16((i / 16) % 2 ? 8000 : -8000);
  const int blockAlign = channels * 2;
  // The RIFF size follows the real data, 36 being the header bytes after that field, while the
  // data chunk carries whatever the caller declared. For 8,000 mono frames that is 16,000 bytes of
  // data and a RIFF size of 16,036, even if the data chunk claims almost 4 GiB.
  return "RIFF" + le32(36 + static_cast<std::uint32_t>(data.size())) + "WAVE" + "fmt " + le32(16) + le16(1) +
         le16(channels) + le32(rate) + le32(rate * blockAlign) + le16(blockAlign) + le16(16) + "data" +
         le32(declaredDataBytes) + data;
}

TEST(MfAudioDecoderTest, DecodesFormatsAtTheirOwnRateAndChannels) {
  TempTree tree;
  struct Case {
    std::string name;
    std::string source;
    int rate;
    int channels;
    int frames;  // exact for lossless formats, -1 when encoder padding makes it approximate
    double seconds;
  };
  const Case cases[] = {
      {"mono.wav", "sine=f=440:r=22050:d=2", 22050, 1, 44100, 2},
      {"left only.flac", "aevalsrc=0.5*sin(2*PI*440*t)|0:s=48000:d=1.5", 48000, 2, 72000, 1.5},
      {"stereo.mp3", "aevalsrc=0.5*sin(2*PI*440*t)|0:s=44100:d=2", 44100, 2, -1, 2},
      {"mono.ogg", "sine=f=440:r=32000:d=2", 32000, 1, -1, 2},
      {"stereo.m4a", "aevalsrc=0.5*sin(2*PI*440*t)|0:s=44100:d=2", 44100, 2, -1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Decoded d = decodeAll(scanPath(encodeAudio(tree, c.name, c.source)));
    EXPECT_EQ(d.format.sampleRate, c.rate);
    EXPECT_EQ(d.format.channels, c.channels);
    // More than one chunk: the decoder hands the audio out in parts.
    EXPECT_GT(d.chunks, 1);
    const auto frames = static_cast<int>(d.samples.size()) / c.channels;
    if (c.frames >= 0) {
      EXPECT_EQ(frames, c.frames);
    } else {
      // Allows 50 ms either way for encoder padding: at 44,100 Hz over 2 seconds, 88,200 frames
      // give or take 2,205.
      EXPECT_NEAR(frames, c.seconds * c.rate, 0.05 * c.rate);
    }
    // Interleaving: channel 0 carries the tone, channel 1 (if any) silence.
    int peak0 = 0, peak1 = 0;
    for (std::size_t i = 0; i < d.samples.size(); ++i) {
      // Samples are interleaved, so the remainder is the channel. For mono it is always 0, and
      // peak1 stays at 0.
      int& peak = (i % c.channels == 0) ? peak0 : peak1;
      peak = std::max(peak, std::abs(static_cast<int>(d.samples[i])));
    }
    EXPECT_GT(peak0, 3000);
    if (c.channels == 2) {
      // Not exactly zero, since lossy codecs may leave faint noise in a silent channel.
      EXPECT_LT(peak1, 200);
    }
  }
}

TEST(MfAudioDecoderTest, ExceptionTextShowsMessageAndCodeInHex) {
  struct Case {
    std::string message;
    std::int32_t code;
    std::string text;
  };
  // The code is shown as an unsigned 32-bit value without leading zeros, so -2 reads 0xfffffffe
  // and 0x1f stays two digits.
  const Case cases[] = {
      {"ReadSample failed", static_cast<std::int32_t>(0x80004005u), "MfAudioException: ReadSample failed (hr=0x80004005)"},
      {"av_read_frame failed", -2, "MfAudioException: av_read_frame failed (hr=0xfffffffe)"},
      {"step failed", 0, "MfAudioException: step failed (hr=0x0)"},
      {"step failed", 0x1f, "MfAudioException: step failed (hr=0x1f)"},
  };
  for (const Case& c : cases) {
    const MfAudioException e(c.message, c.code);
    EXPECT_EQ(e.what(), c.text);
    EXPECT_EQ(e.message(), c.message);
    EXPECT_EQ(e.code(), c.code);
  }
}

TEST(MfAudioDecoderTest, OpenFailsWithTheStepThatFailed) {
  TempTree tree;
  struct Case {
    std::string name;
    std::string path;
    // A fragment the message must contain. For the text file it is only "failed", which leaves
    // open which step gives up.
    std::string step;
  };
  const Case cases[] = {
      {"missing file", tree.path("missing.mp3"), "open failed"},
      {"folder", tree.mkdir("folder.mp3"), "open failed"},
      {"text", tree.write("notes.mp3", std::string(2000, 'x')), "failed"},
      {"video only", encodeAudio(tree, "video.mp4", "testsrc=d=1:s=64x64:r=5"), "audio stream selection failed"},
      // Real audio, but in a container that no accepted extension names.
      {"matroska named .wav", encodeAudio(tree, "matroska.wav", "sine=f=440:r=8000:d=1", {"-f", "matroska"}),
       "avformat_open_input failed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      MfAudioDecoder::open(localFileSystem(), scanPath(c.path));
      // Reached only if open returned, which none of these files may allow.
      ADD_FAILURE() << "opened";
    } catch (const MfAudioException& e) {
      EXPECT_NE(e.message().find(c.step), std::string::npos) << e.message();
      // Each of these failures must carry a negative code, not a zero that could pass for success.
      EXPECT_LT(e.code(), 0);
      // Searching backwards from position 0 makes this a "starts with" check.
      EXPECT_EQ(std::string(e.what()).rfind("MfAudioException: ", 0), 0u);
    }
  }
}

TEST(MfAudioDecoderTest, OpensNamesByTheirBytesAndNeverAsUrls) {
  TempTree tree;
  const std::string source = encodeAudio(tree, "tone.wav", "sine=f=440:r=8000:d=1");
  // Not valid UTF-8.
  const std::string odd = tree.path("t\xff\xfe.wav");
  std::filesystem::copy_file(source, odd);
  // One second of mono at 8,000 Hz, so the file was decoded in full.
  EXPECT_EQ(decodeAll(scanPath(odd)).samples.size(), 8000u);

  // A relative name that FFmpeg would otherwise read as its "pipe:" protocol.
  std::filesystem::copy_file(source, tree.path("pipe:0.wav"));
  const QString previous = QDir::currentPath();
  // The name has to stay relative to look like a protocol, so the test moves into the folder that
  // holds the file.
  ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(tree.root())));
  std::size_t samples = 0;
  // Catching any exception here lets the next line restore the working directory for later tests.
  EXPECT_NO_THROW(samples = decodeAll("pipe:0.wav").samples.size());
  QDir::setCurrent(previous);
  EXPECT_EQ(samples, 8000u);
}

// Damaged and hostile files end in an exception or a bounded decode, never a
// crash or a hang; a decoder that opened is still closed cleanly.
TEST(MfAudioDecoderTest, DamagedFilesFailOrEndCleanly) {
  TempTree tree;
  const std::string mp3 = readBytes(encodeAudio(tree, "whole.mp3", "sine=f=440:r=44100:d=4"));
  std::string noise(256 * 1024, '\0');
  std::uint32_t state = 12345;
  // A simple generator with a fixed start gives the same noise on each run. The top byte is taken
  // because the low bits of such a generator repeat after short periods.
  for (char& c : noise) c = static_cast<char>((state = state * 1664525u + 1013904223u) >> 24);

  struct Case {
    std::string name;
    std::string bytes;
    // Upper limit over all channels together. For the huge data size it is the 8,000 samples
    // really present, not the size declared.
    std::size_t maxSamples;
  };
  const Case cases[] = {
      {"truncated.mp3", mp3.substr(0, mp3.size() / 2), 4 * 44100},
      {"header only.mp3", mp3.substr(0, 40), 0},
      {"noise.mp3", noise, 10 * 44100 * 2},
      {"zero channels.wav", wavBytes(0, 8000, 16000, 8000), 2 * 8000 * 2},
      {"zero rate.wav", wavBytes(1, 0, 16000, 8000), 2 * 8000},
      {"huge data size.wav", wavBytes(1, 8000, 0xfffffff0u, 8000), 8000},
      {"empty.wav", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = scanPath(tree.write(c.name, c.bytes));
    try {
      MfAudioDecoder decoder = MfAudioDecoder::open(localFileSystem(), path);
      // If open succeeds, rate and channels must be usable as divisors, even where the header says
      // zero.
      EXPECT_GT(decoder.format().sampleRate, 0);
      EXPECT_GT(decoder.format().channels, 0);
      std::size_t total = 0;
      try {
        // The count survives an exception halfway, so the limit below also holds for a decode that
        // breaks off.
        for (std::vector<std::int16_t> chunk; !(chunk = decoder.read()).empty();) total += chunk.size();
      } catch (const MfAudioException&) {
      }
      decoder.close();
      // Passing needs no particular outcome: an exception from open is accepted too, as the empty
      // handler below shows.
      EXPECT_LE(total, c.maxSamples);
    } catch (const MfAudioException&) {
    }
  }
}

// Playlists and scripts that make a demuxer open further files: none of them
// may reach anything. Each ends in an exception at once, never a hang on the
// FIFO nor endless reading of /dev/zero.
TEST(MfAudioDecoderTest, FilesThatNameOtherFilesOpenNothing) {
  TempTree tree;
  const std::string zero = tree.path("zero.mp3");
  // Reading this would never reach an end.
  ASSERT_EQ(symlink("/dev/zero", zero.c_str()), 0);
  const std::string fifo = tree.path("fifo.mp3");
  // Opening a FIFO for reading normally blocks until a writer comes, and here none does.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // Valid audio beside the lists: if a list were followed to it, decoding would succeed, nothing
  // would be thrown and the case would fail.
  const std::string wav = encodeAudio(tree, "real.wav", "sine=f=440:r=8000:d=1");
  struct Case {
    std::string name;
    std::string bytes;
  };
  const Case cases[] = {
      {"concat to zero", "ffconcat version 1.0\nfile zero.mp3\n"},
      {"concat to fifo", "ffconcat version 1.0\nfile " + fifo + "\n"},
      {"concat to real audio", "ffconcat version 1.0\nfile real.wav\n"},
      {"hls to zero", "#EXTM3U\n#EXT-X-TARGETDURATION:10\n#EXTINF:10,\nzero.mp3\n#EXT-X-ENDLIST\n"},
      {"hls to fifo", "#EXTM3U\n#EXT-X-TARGETDURATION:10\n#EXTINF:10,\n" + fifo + "\n#EXT-X-ENDLIST\n"},
      {"m3u to real audio", "#EXTM3U\n#EXTINF:1,x\nreal.wav\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = scanPath(tree.write("list.mp3", c.bytes));
    const auto started = std::chrono::steady_clock::now();
    // Reads as well as opens, since a demuxer may put off opening a listed file until data is
    // asked for.
    EXPECT_THROW(
        {
          MfAudioDecoder decoder = MfAudioDecoder::open(localFileSystem(), path);
          while (!decoder.read().empty()) {
          }
        },
        MfAudioException);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
  }
  // A FIFO where a file was listed is refused, not waited on.
  EXPECT_THROW(MfAudioDecoder::open(localFileSystem(), scanPath(fifo)), MfAudioException);
  EXPECT_THROW(MfAudioDecoder::open(localFileSystem(), scanPath(zero)), MfAudioException);
}

TEST(MfAudioDecoderTest, CancelAndBudgetInterruptOpenAndRead) {
  TempTree tree;
  const QString path = scanPath(encodeAudio(tree, "long.flac", "sine=f=440:r=44100:d=30"));
  // Tells three outcomes apart: true for a cancel, false for a spent budget, and no value when the
  // step succeeded or failed in another way.
  auto interruption = [](const std::function<void()>& step) -> std::optional<bool> {
    try {
      step();
    } catch (const MfAudioInterrupted& e) {
      return e.cancelled();
    } catch (const MfAudioException&) {
    }
    return std::nullopt;
  };

  CancelToken cancelled;
  cancelled.cancel();
  EXPECT_EQ(interruption([&] { MfAudioDecoder::open(localFileSystem(), path, cancelled); }), true);
  // With no time at all, open itself must give up, and report the budget rather than a cancel as
  // the cause.
  EXPECT_EQ(interruption([&] { MfAudioDecoder::open(localFileSystem(), path, CancelToken(), MfAudioBudget{std::chrono::milliseconds(0)}); }),
            false);
  // Thirty seconds is ample for this file, so another limit of the budget has to be what stops it.
  EXPECT_EQ(interruption([&] { MfAudioDecoder::open(localFileSystem(), path, CancelToken(), MfAudioBudget{std::chrono::seconds(30), 0, 1000}); }), false);

  // Set while reading, from another thread: the next read gives up.
  CancelToken cancel;
  MfAudioDecoder decoder = MfAudioDecoder::open(localFileSystem(), path, cancel);
  // Shows that the decoder works before the cancel, so the interruption below cannot come from a
  // bad file.
  EXPECT_FALSE(decoder.read().empty());
  // The thread cancels a copy of the token, which shares its state with the decoder's. Joining
  // before the next read makes the outcome certain.
  std::thread([cancel] { cancel.cancel(); }).join();
  EXPECT_EQ(interruption([&] { decoder.read(); }), true);
  decoder.close();

  // Bytes in memory decode like the file.
  std::ifstream in(path.toStdString(), std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), {}};
  // No path is given here, so the format has to be recognised from the bytes alone.
  MfAudioDecoder fromMemory = MfAudioDecoder::openBytes(QByteArray::fromStdString(bytes));
  EXPECT_EQ(fromMemory.format().sampleRate, 44100);
  EXPECT_FALSE(fromMemory.read().empty());
}

}  // namespace
