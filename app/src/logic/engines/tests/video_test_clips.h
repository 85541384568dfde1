#pragma once
// Small real videos for the videos mode's tests, made by the ffmpeg command
// line once per test binary (a few seconds at 160 x 90, so all of them take
// seconds to make): a master of six scenes, each a picture from one of
// FFmpeg's test sources panned slowly like a photograph in a video, the
// copies the mode must find (other codecs, sizes, frame rates, a letterbox,
// a trim, a brighter picture, a remux) and the look-alikes it must not (a
// mirror, the first half, a clip sharing only the intro, the scenes in
// another order, another video).
#include "testing/temp_tree.h"

#include <QStringList>

#include <string>
#include <vector>

struct VideoTestClips {
  // Native paths; everything lies in one folder of the collection's own.
  std::string folder;
  std::vector<std::string> copies;     // the master's encodes and variants: one group
  std::vector<std::string> lookAlikes;  // each in no group
};

// The collection, made on first use; throws std::runtime_error when ffmpeg fails.
const VideoTestClips& videoTestClips();

// The master scene sequence encoded with these ffmpeg output arguments
// (codec, filters) into `path`.
void encodeMaster(const std::string& path, const QStringList& outputArguments);

// Runs ffmpeg with `arguments` (after -nostdin -loglevel error -y); throws
// with its complaint when it fails.
void runFfmpeg(const QStringList& arguments);
