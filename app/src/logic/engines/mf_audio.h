#pragma once
// Decodes the first audio stream of a file into chunks of interleaved signed
// 16-bit PCM at the stream's own sample rate and channel count. The contract
// is backend-neutral: mf_audio_linux.cpp implements it over FFmpeg, a Windows
// sibling over Media Foundation can sit beside it.
//
// Thread rules: one decoder is used by one thread at a time; different
// decoders may run on different threads at once.
//
// Ownership: open() returns a decoder that owns every native resource it
// made. close() releases them exactly once; calling it again does nothing, and
// the destructor closes a decoder that was not closed. A failed open()
// releases whatever it had made before the exception leaves.
#include <QString>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

// Always positive: a stream that reports no rate or no channels gets the
// defaults.
struct MfAudioFormat {
  int sampleRate = 44100;
  int channels = 2;
};

// A failed decoding step: `message` names the step, `code` is the backend's
// numeric status (an FFmpeg error code here, an HRESULT on Windows). what()
// gives "MfAudioException: <message> (hr=0x<32-bit lower-case hex>)".
class MfAudioException : public std::runtime_error {
 public:
  MfAudioException(const std::string& message, std::int32_t code);

  const std::string& message() const { return message_; }
  std::int32_t code() const { return code_; }

 private:
  std::string message_;
  std::int32_t code_;
};

class MfAudioDecoder {
 public:
  // Opens `path` (a lossless path, see native_path.h) and selects its first
  // audio stream. Throws MfAudioException when a step fails.
  static MfAudioDecoder open(const QString& path);

  MfAudioDecoder(MfAudioDecoder&&) noexcept;
  MfAudioDecoder& operator=(MfAudioDecoder&&) noexcept;
  ~MfAudioDecoder();

  const MfAudioFormat& format() const { return format_; }

  // The next chunk: whole frames, channel 0 first, owned by the caller. Empty
  // means the end of the stream, and every later call returns empty at once.
  // Throws MfAudioException when reading fails; the decoder stays open.
  std::vector<std::int16_t> read();

  // Releases everything; the decoder is unusable afterwards.
  void close();

  struct Backend;

 private:
  MfAudioDecoder(std::unique_ptr<Backend> backend, MfAudioFormat format);

  std::unique_ptr<Backend> backend_;
  MfAudioFormat format_;
};
