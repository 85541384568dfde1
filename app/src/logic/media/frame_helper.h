#pragma once
// The scan's side of sorvinde-frames, the process that decodes videos for
// it (video_frames_protocol.h). One FrameHelper is one such process, started
// on first use and reused for file after file; the file's bytes are served
// to it from the scan's own open file, so it never opens anything.
//
// Whatever the helper does is the file's result, never the scan's: a crash,
// a resource limit, a malformed answer or a file that takes longer than the
// deadline makes the file unreadable, and the process is killed (when it is
// not dead already) and a fresh one started for the next file. A cancel is
// seen within a tenth of a second: the helper is killed and the sample
// reports it.
//
// Thread rules: one FrameHelper serves one thread at a time.
#include "app/src/logic/media/video_frames_protocol.h"
#include "app/src/logic/scan/models.h"

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The decoded picture at one position, as its grey block.
struct SampledFrame {
  std::int64_t timeMs = 0;
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> grey;  // width * height, row by row
};

struct VideoSample {
  frames_protocol::Info info;
  std::vector<std::optional<SampledFrame>> frames;  // one per position asked for
};

struct SampleOutcome {
  // unreadable: the helper refused the file, crashed, hit a limit or broke
  // the protocol; timedOut: it was still at work at the deadline (on a busy
  // machine that may not happen again).
  enum class Status { sampled, unreadable, timedOut, cancelled };
  Status status = Status::unreadable;
  std::optional<VideoSample> sample;  // when sampled
};

class FrameHelper {
 public:
  struct Limits {
    // Wall-clock time one file may take, bytes served included.
    std::chrono::milliseconds deadline{60000};
    // CPU time the helper may spend on one file.
    unsigned cpuSeconds = 30;
  };

  FrameHelper(std::string executable, Limits limits);
  // Kills the process, if one runs.
  ~FrameHelper();
  FrameHelper(const FrameHelper&) = delete;
  FrameHelper& operator=(const FrameHelper&) = delete;

  // Samples the open file at `positions` (ten-thousandths of its duration,
  // ascending) into grey blocks of the given size.
  SampleOutcome sample(const OpenFile& file, const std::vector<std::uint16_t>& positions, int blockWidth,
                       int blockHeight, const CancelToken& cancel);

  // The running helper's process id, or -1 between processes.
  pid_t processId() const { return pid_; }

 private:
  enum class Wait { ready, timedOut, cancelled, failed };

  bool start();
  void stop();
  Wait waitFor(short events, std::chrono::steady_clock::time_point deadline, const CancelToken& cancel);
  Wait send(const frames_protocol::Bytes& bytes, std::chrono::steady_clock::time_point deadline,
            const CancelToken& cancel);
  // The next message's body (type byte and payload).
  Wait receive(std::vector<std::uint8_t>& body, std::chrono::steady_clock::time_point deadline,
               const CancelToken& cancel);
  bool receiveInto(std::uint8_t* buffer, std::size_t size, std::chrono::steady_clock::time_point deadline,
                   const CancelToken& cancel, Wait& wait);

  std::string executable_;
  Limits limits_;
  pid_t pid_ = -1;
  int socket_ = -1;
};

// sorvinde-frames beside the running program (both are installed in one
// folder, and a build puts them side by side).
std::string defaultFramesHelperPath();
