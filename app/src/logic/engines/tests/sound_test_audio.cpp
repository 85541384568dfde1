/*
 * Turns a lavfi source description into a real media file by running ffmpeg and waiting for it.
 * The target's extension picks the codec, and a failed run throws, so that a test never goes on
 * without its input.
 */
#include "app/src/logic/engines/tests/sound_test_audio.h"

#include "core/src/platform/native_path.h"

#include <QProcess>

#include <filesystem>
#include <stdexcept>

namespace {

QStringList codecFor(const std::string& extension) {
  if (extension == ".mp3") return {"-c:a", "libmp3lame", "-b:a", "96k"};
  if (extension == ".flac") return {"-c:a", "flac"};
  if (extension == ".ogg") return {"-c:a", "libvorbis"};
  if (extension == ".m4a") return {"-c:a", "aac", "-b:a", "96k"};
  if (extension == ".wav") return {"-c:a", "pcm_s16le"};
  if (extension == ".mp4") return {"-c:v", "mpeg4"};
  throw std::runtime_error("no test codec for " + extension);
}

}  // namespace

std::string encodeAudio(const TempTree& tree, const std::string& relative, const std::string& source,
                        const QStringList& extraArguments) {
  const std::string target = tree.path(relative);
  std::filesystem::create_directories(std::filesystem::path(target).parent_path());
  QStringList arguments{"-nostdin", "-loglevel", "error", "-y", "-f", "lavfi", "-i", QString::fromStdString(source)};
  // Extra arguments come after the codec's, so a caller can override a default such as the 96k bit
  // rate. Both stand before the target, because ffmpeg applies output options to the file named
  // after them.
  arguments << codecFor(std::filesystem::path(relative).extension().string()) << extraArguments
            << QString::fromStdString(target);
  QProcess ffmpeg;
  ffmpeg.start("ffmpeg", arguments);
  // An encode gets two minutes. The wait also returns false when ffmpeg could not be started.
  if (!ffmpeg.waitForFinished(120000) || ffmpeg.exitStatus() != QProcess::NormalExit || ffmpeg.exitCode() != 0) {
    throw std::runtime_error("ffmpeg failed on " + relative + ": " + ffmpeg.readAllStandardError().toStdString());
  }
  return target;
}

QString scanPath(const std::string& native) { return pathFromNative(native); }
