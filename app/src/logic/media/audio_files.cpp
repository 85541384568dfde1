/*
 * Looks the path's extension up in a list built on first use. Matching is exact, so entries need
 * the leading dot and lower case.
 */
#include "app/src/logic/media/audio_files.h"

#include "app/src/logic/engines/scan_engine.h"

#include <QStringList>

bool isAudioFile(const QString& path) {
  static const QStringList extensions{QStringLiteral(".mp3"), QStringLiteral(".flac"), QStringLiteral(".ogg"),
                                      QStringLiteral(".oga"), QStringLiteral(".m4a"), QStringLiteral(".mp4"),
                                      QStringLiteral(".wav"), QStringLiteral(".wma"), QStringLiteral(".ape")};
  return extensions.contains(extensionOf(path));
}
