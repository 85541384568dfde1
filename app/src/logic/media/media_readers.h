#pragma once
// The media readers: everything that needs the image, EXIF, tag and audio
// decoding libraries, built as a module of its own (sorvinde-media.so) that
// the program loads the first time a mode or a view needs one of them. An
// exact scan never loads it, so it starts without those libraries mapped.
//
// A module that is missing, broken or from another build is an error value:
// the media modes fail with its message; exact mode never notices.
//
// Thread rules: any thread may ask for the readers (the module is loaded
// once); the readers keep no state and may be called from any thread at once.
#include "app/src/logic/media/image_hash.h"
#include "app/src/logic/media/sound_features.h"
#include "app/src/logic/scan/models.h"
#include "core/src/platform/file_system.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

// A sound file decoded and fingerprinted, or why not.
struct SoundDecoding {
  enum class Stop { none, cancelled, overBudget };
  // Nothing when the file does not decode or is too short or silent.
  std::optional<SoundFingerprint> fingerprint;
  // The decode was interrupted: nothing of it counts.
  Stop stop = Stop::none;
  std::int32_t stopCode = 0;  // the decoder's code for the interruption
};

class MediaReaders {
 public:
  // Raised with every change below: a program never calls a module built
  // against another version of this class.
  static constexpr int kInterfaceVersion = 1;

  virtual ~MediaReaders() = default;

  // readAudioInfo (audio_tags.h).
  virtual std::optional<AudioFileInfo> audioInfo(const FileSystem& fs, const QString& path) const = 0;
  // extractExif (exif_util.h).
  virtual std::optional<ImageExifInfo> exif(const QByteArray& bytes) const = 0;
  // exceedsPixelBudget (image_decode.h).
  virtual bool exceedsPixelBudget(const QByteArray& bytes) const = 0;
  // fingerprintImage at the reduced scale (image_fingerprint.h).
  virtual std::optional<ImageFingerprint> imageFingerprint(const QByteArray& bytes,
                                                           const CancelToken& cancel) const = 0;
  // The file decoded (mf_audio.h) into a SoundFingerprintBuilder up to its
  // last excerpt. Errors other than the decoder's leave as exceptions.
  virtual SoundDecoding soundFingerprint(const FileSystem& fs, const QString& path,
                                         const CancelToken& cancel) const = 0;
};

// The module's one entry point: its readers, or null when it was built for
// another interface version.
extern "C" {
using MediaReadersEntry = const MediaReaders* (*)(int interfaceVersion);
}
inline constexpr const char* kMediaReadersEntryName = "sorvinde_media_readers";
inline constexpr const char* kMediaModuleFileName = "sorvinde-media.so";

struct MediaReadersLoad {
  const MediaReaders* readers = nullptr;  // lives as long as the process
  QString error;                          // when there are none: why, in English
};

// Loads the module at the native path `path` (each call loads again).
MediaReadersLoad loadMediaReaders(const std::string& path);

// The module of this program: beside its executable (a build folder) or in
// its library folder (an installed program); loaded on the first call.
const MediaReadersLoad& programMediaReaders();

// The module's failure to load, as a scan error.
class MediaReadersMissing : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The program's readers; throws MediaReadersMissing when its module did not
// load.
const MediaReaders& mediaReaders();
