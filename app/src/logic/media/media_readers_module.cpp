// The media readers module's side: the readers over the decoding libraries,
// behind the one symbol the module exports (everything else in it is
// hidden, so nothing of it clashes with the program's own copies).
#include "app/src/logic/engines/mf_audio.h"
#include "app/src/logic/media/audio_tags.h"
#include "app/src/logic/media/exif_util.h"
#include "app/src/logic/media/image_decode.h"
#include "app/src/logic/media/image_fingerprint.h"
#include "app/src/logic/media/media_readers.h"

namespace {

SoundDecoding interrupted(const MfAudioInterrupted& stop) {
  return {std::nullopt, stop.cancelled() ? SoundDecoding::Stop::cancelled : SoundDecoding::Stop::overBudget,
          stop.code()};
}

class LinkedMediaReaders final : public MediaReaders {
 public:
  std::optional<AudioFileInfo> audioInfo(const FileSystem& fs, const QString& path) const override {
    return readAudioInfo(fs, path);
  }
  std::optional<ImageExifInfo> exif(const QByteArray& bytes) const override { return extractExif(bytes); }
  bool exceedsPixelBudget(const QByteArray& bytes) const override { return ::exceedsPixelBudget(bytes); }
  std::optional<ImageFingerprint> imageFingerprint(const QByteArray& bytes, const CancelToken& cancel) const override {
    return fingerprintImage(bytes, DecodeScale::reduced, cancel);
  }

  SoundDecoding soundFingerprint(const FileSystem& fs, const QString& path, const CancelToken& cancel) const override {
    std::optional<MfAudioDecoder> decoder;
    try {
      decoder.emplace(MfAudioDecoder::open(fs, path, cancel));
    } catch (const MfAudioInterrupted& stop) {
      return interrupted(stop);
    } catch (const MfAudioException&) {
      return {};
    }
    // Any other error leaves through the decoder's destructor, which closes it.
    SoundDecoding result;
    try {
      SoundFingerprintBuilder builder(decoder->format().sampleRate, decoder->format().channels);
      // Past the third excerpt nothing can change the result: stop there.
      while (!builder.isComplete()) {
        const std::vector<std::int16_t> chunk = decoder->read();
        if (chunk.empty()) break;
        builder.addInterleaved(chunk);
      }
      result.fingerprint = builder.finish();
    } catch (const MfAudioInterrupted& stop) {
      return interrupted(stop);
    } catch (const MfAudioException&) {
      decoder->close();
      return {};
    }
    decoder->close();
    return result;
  }
};

}  // namespace

extern "C" __attribute__((visibility("default"))) const MediaReaders* sorvinde_media_readers(int interfaceVersion) {
  static const LinkedMediaReaders readers;
  return interfaceVersion == MediaReaders::kInterfaceVersion ? &readers : nullptr;
}
