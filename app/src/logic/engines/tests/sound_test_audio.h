#pragma once
// Real audio files with real content for the decoder and sound engine tests,
// made by the ffmpeg command line from a lavfi source such as
// "sine=f=440:r=22050:d=2". The codec follows the extension (.mp3, .flac,
// .ogg, .m4a, .wav, .mp4 for a video-only file).
#include "testing/temp_tree.h"

#include <QString>
#include <QStringList>

#include <string>

// Writes the file at `relative` under the tree and returns its native path.
// Throws std::runtime_error when ffmpeg fails.
std::string encodeAudio(const TempTree& tree, const std::string& relative, const std::string& source,
                        const QStringList& extraArguments = {});

// The lossless path text of a native path, as the engines receive it.
QString scanPath(const std::string& native);
