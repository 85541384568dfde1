// sorvinde-frames: the videos mode's decoding helper. The scan starts one
// per worker and sends it jobs on standard input; it answers on standard
// output (app/src/logic/media/video_frames_protocol.h). It reads no file
// itself: the scan serves the bytes it asks for. It confines itself before
// the first message arrives (sandbox.h); when anything goes wrong it just
// ends, and the scan counts the file as unreadable and starts another.
#include "app/frames/frame_sampler.h"
#include "app/frames/sandbox.h"
#include "app/src/logic/media/video_frames_protocol.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/log.h>
}

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace fp = frames_protocol;

namespace {

bool readExactly(std::uint8_t* buffer, std::size_t size) {
  while (size > 0) {
    const ssize_t got = ::read(STDIN_FILENO, buffer, size);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    buffer += got;
    size -= static_cast<std::size_t>(got);
  }
  return true;
}

void writeAll(const fp::Bytes& bytes) {
  const std::uint8_t* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const ssize_t put = ::write(STDOUT_FILENO, p, left);
    if (put < 0 && errno == EINTR) continue;
    // The scan is gone: nothing left to do.
    if (put <= 0) _exit(0);
    p += put;
    left -= static_cast<std::size_t>(put);
  }
}

// The next message from the scan; the process ends at the end of its input
// or on anything malformed.
fp::FromScan nextMessage() {
  std::uint8_t header[4];
  if (!readExactly(header, 4)) _exit(0);
  const std::optional<std::uint32_t> length = fp::bodyLength(header);
  if (!length) _exit(2);
  fp::Bytes body(*length);
  if (!readExactly(body.data(), body.size())) _exit(0);
  std::optional<fp::FromScan> message = fp::parseFromScan(body.data(), body.size());
  if (!message) _exit(2);
  return std::move(*message);
}

// Touches what the libraries set up lazily, so that it happens before the
// filter forbids the calls it would need.
void warmUp() {
  av_log_set_level(AV_LOG_QUIET);
  void* state = nullptr;
  while (av_codec_iterate(&state)) {
  }
  state = nullptr;
  while (av_demuxer_iterate(&state)) {
  }
  void* block = std::malloc(64 << 20);
  std::free(block);
}

}  // namespace

int main() {
  warmUp();
  if (!enterSandbox()) return 3;
  for (;;) {
    fp::FromScan message = nextMessage();
    const auto* job = std::get_if<fp::Job>(&message);
    if (!job) _exit(2);
    allowCpuSeconds(job->cpuSeconds);
    const ReadFn read = [](std::uint64_t offset, std::uint8_t* buffer, std::uint32_t length) -> std::int64_t {
      writeAll(fp::encode(fp::Read{offset, length}));
      fp::FromScan answer = nextMessage();
      const auto* data = std::get_if<fp::Data>(&answer);
      if (!data) _exit(2);
      if (!data->ok) return -1;
      if (data->bytes.size() > length) _exit(2);
      std::memcpy(buffer, data->bytes.data(), data->bytes.size());
      return static_cast<std::int64_t>(data->bytes.size());
    };
    sampleVideo(*job, read, [](const fp::Bytes& bytes) { writeAll(bytes); });
  }
}
