/*
 * Makes audio fixtures by letting ffmpeg encode generated silence and then adjusting the result on
 * disk. Both writers go through runFfmpeg, which picks the codec from the extension, encodes under
 * a scratch name and renames the file into place. The raw-ID3 writer then reads that file back and
 * rewrites it with a hand-built tag in front of the audio. Failures surface as std::runtime_error.
 */
#include "app/src/logic/engines/tests/audio_fixtures.h"

#include <QProcess>
#include <QStringList>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

// The match is exact and includes the dot, so ".MP3" or a name without an extension throws before
// ffmpeg is started.
QStringList codecFor(const std::string& extension) {
  if (extension == ".mp3") return {"-c:a", "libmp3lame", "-b:a", "32k"};
  if (extension == ".flac") return {"-c:a", "flac"};
  if (extension == ".ogg") return {"-c:a", "libvorbis"};
  if (extension == ".m4a") return {"-c:a", "aac", "-b:a", "32k"};
  if (extension == ".wav") return {"-c:a", "pcm_s16le"};
  throw std::runtime_error("no fixture codec for " + extension);
}

// ffmpeg is given a plain UTF-8 name in the tree's root; the file is then
// renamed to the requested bytes, so names need not be valid UTF-8.
std::string runFfmpeg(const TempTree& tree, const std::string& relative, double seconds, const SongTags& tags,
                      const QStringList& extraArguments) {
  const std::string extension = fs::path(relative).extension().string();
  static int counter = 0;
  // The scratch name keeps the extension because ffmpeg chooses the container from the output
  // name.
  const std::string scratch = tree.path(".fixture_" + std::to_string(++counter) + extension);

  QStringList arguments{"-nostdin", "-loglevel", "error", "-y",  "-f", "lavfi", "-i", "anullsrc=r=8000:cl=mono",
                        "-t",       QString::number(seconds)};
  for (const auto& [name, value] : tags) {
    arguments << "-metadata" << QString::fromStdString(name) + "=" + QString::fromUtf8(value.data(), value.size());
  }
  // ffmpeg applies options to the next file named, so the output path has to come last.
  arguments << codecFor(extension) << extraArguments << QString::fromStdString(scratch);

  QProcess ffmpeg;
  ffmpeg.start("ffmpeg", arguments);
  if (!ffmpeg.waitForFinished(120000) || ffmpeg.exitStatus() != QProcess::NormalExit || ffmpeg.exitCode() != 0) {
    throw std::runtime_error("ffmpeg failed: " + ffmpeg.readAllStandardError().toStdString());
  }
  const std::string target = tree.path(relative);
  fs::create_directories(fs::path(target).parent_path());
  if (std::rename(scratch.c_str(), target.c_str()) != 0) throw std::runtime_error("cannot rename to " + target);
  return target;
}

// Stores a size as four bytes of seven bits, highest first, leaving each top bit clear: 300 is 2 *
// 128 + 44 and becomes 00 00 02 2c. Sizes must stay below 2^28, as higher bits are dropped.
std::string syncSafe(std::size_t size) {
  return {static_cast<char>((size >> 21) & 0x7f), static_cast<char>((size >> 14) & 0x7f),
          static_cast<char>((size >> 7) & 0x7f), static_cast<char>(size & 0x7f)};
}

}  // namespace

std::string writeSong(const TempTree& tree, const std::string& relative, double seconds, const SongTags& tags) {
  return runFfmpeg(tree, relative, seconds, tags, {});
}

std::string id3Utf8Text(const std::string& text) { return std::string(1, '\x03') + text; }

std::string writeMp3WithRawId3(const TempTree& tree, const std::string& relative,
                               const std::vector<std::pair<std::string, std::string>>& frames) {
  const std::string path = runFfmpeg(tree, relative, 1.0, {}, {"-id3v2_version", "0"});
  std::string audio;
  {
    std::ifstream in(path, std::ios::binary);
    audio.assign(std::istreambuf_iterator<char>(in), {});
  }
  std::string body;
  for (const auto& [id, content] : frames) body += id + syncSafe(content.size()) + std::string(2, '\0') + content;
  // The explicit length 6 keeps the two zero bytes, which a plain literal would lose. The size
  // counts the frames but not this ten-byte header.
  const std::string header = std::string("ID3\x04\x00\x00", 6) + syncSafe(body.size());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << header << body << audio;
  if (!out) throw std::runtime_error("cannot write " + path);
  return path;
}
