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
//
// Every file is untrusted. The file is opened once through the file-system
// layer (never blocking, regular files only) and the backend reads that
// descriptor and nothing else: no protocol, no second file, no playlist. Only
// the containers of the accepted audio extensions are demuxed, only audio
// decoders run, and every decode has a budget of time and bytes read and
// stops when the scan's cancel token is set. A file over the structure limits
// of audioLayoutRefused (container_checks.h) is refused before the demuxer
// sees it.
#include "app/src/logic/scan/models.h"
#include "core/src/platform/file_system.h"

#include <QByteArray>
#include <QString>

#include <chrono>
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

// The decode ran past its budget (see MfAudioDecoder) or its cancel token
// was set; the decoder gave up. Throwing it leaves the decoder open.
class MfAudioInterrupted : public MfAudioException {
 public:
  MfAudioInterrupted(const std::string& message, std::int32_t code, bool cancelled)
      : MfAudioException(message, code), cancelled_(cancelled) {}
  // True for the cancel token, false for the budget.
  bool cancelled() const { return cancelled_; }

 private:
  bool cancelled_;
};

// What one decode may spend before it gives up. The sound fingerprint needs
// the first 102 s of audio; decoding that takes well under a second for every
// accepted codec and about two on a busy machine for the slowest, so 30 s is
// a margin of more than ten. A demuxer reads each byte about once; more than
// four times the file (plus room for small files) means it goes round in
// circles.
struct MfAudioBudget {
  std::chrono::milliseconds time{30000};
  std::int64_t readFactor = 4;
  std::int64_t readAllowance = std::int64_t{64} << 20;
};

class MfAudioDecoder {
 public:
  // Opens `path` (a lossless path, see native_path.h) through `fs` and selects its first
  // audio stream. `cancel` is polled throughout, also inside the library.
  // Throws MfAudioException when a step fails, MfAudioInterrupted when the
  // budget runs out or `cancel` is set (at open or at any later read).
  static MfAudioDecoder open(const FileSystem& fs, const QString& path, const CancelToken& cancel = CancelToken(),
                             const MfAudioBudget& budget = MfAudioBudget());

  // The same over bytes in memory (for tests and fuzzing).
  static MfAudioDecoder openBytes(const QByteArray& bytes, const CancelToken& cancel = CancelToken(),
                                  const MfAudioBudget& budget = MfAudioBudget());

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
