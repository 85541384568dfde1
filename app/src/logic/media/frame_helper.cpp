/*
 * Has a separate helper process sample frames of a video, talking to it over a socket pair.
 * sample() starts the helper when none is running, sends a job, then serves the helper's requests
 * for file bytes while JobAnswers collects the frames, until Done or Failed arrives. The process
 * is kept for the next job after those two answers; after a timeout, cancellation or broken
 * message it is killed, and the next sample() starts a new one. Calls share one socket and one
 * message stream, so jobs on the same object must run one after another.
 */
#include "app/src/logic/media/frame_helper.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>

namespace fp = frames_protocol;

namespace {

using Clock = std::chrono::steady_clock;

// How often a wait looks at the cancel token.
constexpr std::chrono::milliseconds kCancelPoll{100};

// What the answers to one job must look like, checked as they arrive.
class JobAnswers {
 public:
  JobAnswers(std::size_t positions, int blockWidth, int blockHeight)
      : blockWidth_(blockWidth), blockHeight_(blockHeight) {
    sample_.frames.resize(positions);
    answered_.assign(positions, false);
  }

  // False when the message breaks the protocol.
  bool take(fp::FromHelper message) {
    // Info must come first and only once; frames and missing answers are refused until it has
    // arrived.
    if (auto* info = std::get_if<fp::Info>(&message)) {
      if (hasInfo_) return false;
      hasInfo_ = true;
      sample_.info = std::move(*info);
      return true;
    }
    if (!hasInfo_) return false;
    if (auto* frame = std::get_if<fp::Frame>(&message)) {
      // answer() goes first because it checks the index that the next line uses to reach into
      // `frames`.
      if (!answer(frame->index) || frame->width != blockWidth_ || frame->height != blockHeight_) return false;
      sample_.frames[frame->index] = SampledFrame{frame->timeMs, frame->width, frame->height, std::move(frame->grey)};
      return true;
    }
    if (const auto* missing = std::get_if<fp::Missing>(&message)) return answer(missing->index);
    return false;
  }

  // Each position needs one answer, a frame or a Missing. With no positions this is true at once.
  bool complete() const { return std::all_of(answered_.begin(), answered_.end(), [](bool a) { return a; }); }
  VideoSample take() { return std::move(sample_); }

 private:
  // Accepts an index once: a negative, too large or repeated one breaks the protocol.
  bool answer(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= answered_.size() || answered_[index]) return false;
    answered_[index] = true;
    return true;
  }

  int blockWidth_;
  int blockHeight_;
  bool hasInfo_ = false;
  std::vector<bool> answered_;
  VideoSample sample_;
};

}  // namespace

FrameHelper::FrameHelper(std::string executable, Limits limits)
    : executable_(std::move(executable)), limits_(limits) {}

FrameHelper::~FrameHelper() { stop(); }

bool FrameHelper::start() {
  int ends[2];
  // Close-on-exec keeps both ends out of other programs this process starts. The dup2 copies below
  // do not carry the flag, so the helper keeps its stdin and stdout.
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, ends[1], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  char* argv[] = {const_cast<char*>(executable_.c_str()), nullptr};
  char* envp[] = {nullptr};
  pid_t pid = -1;
  const int rc = posix_spawn(&pid, executable_.c_str(), &actions, nullptr, argv, envp);
  posix_spawn_file_actions_destroy(&actions);
  // The parent must drop its copy of the helper's end; otherwise recv would not report the end of
  // the stream when the helper exits.
  close(ends[1]);
  if (rc != 0) {
    close(ends[0]);
    return false;
  }
  // Only this end becomes non-blocking. The two ends are separate open files, so the helper's
  // reads and writes still block.
  fcntl(ends[0], F_SETFL, fcntl(ends[0], F_GETFL) | O_NONBLOCK);
  pid_ = pid;
  socket_ = ends[0];
  return true;
}

// May be called repeatedly, as both members go back to -1. The waitpid after the kill removes the
// dead child from the process table; without it each stopped helper would stay as a zombie.
void FrameHelper::stop() {
  if (socket_ >= 0) close(socket_);
  socket_ = -1;
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
    }
  }
  pid_ = -1;
}

FrameHelper::Wait FrameHelper::waitFor(short events, Clock::time_point deadline, const CancelToken& cancel) {
  for (;;) {
    if (cancel.isCancelled()) return Wait::cancelled;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) return Wait::timedOut;
    pollfd p{socket_, events, 0};
    // Sleeps in slices, so a cancel is noticed in about 100 ms: with 5000 ms left it polls for
    // 101, with 30 left for 31. The extra millisecond makes up for the rounding down of `left`.
    const int rc = poll(&p, 1, static_cast<int>(std::min(left, kCancelPoll).count()) + 1);
    if (rc < 0 && errno != EINTR) return Wait::failed;
    // Readable data together with a hang-up still counts as ready, so the helper's last bytes are
    // read. A hang-up or error alone is a failure.
    if (rc > 0) return (p.revents & events) ? Wait::ready : Wait::failed;
  }
}

FrameHelper::Wait FrameHelper::send(const fp::Bytes& bytes, Clock::time_point deadline, const CancelToken& cancel) {
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    // MSG_NOSIGNAL turns a write to a dead helper into an error; a SIGPIPE would end this process
    // by default. The call may take only part of the bytes, hence the running offset.
    const ssize_t n = ::send(socket_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n > 0) {
      sent += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      const Wait w = waitFor(POLLOUT, deadline, cancel);
      if (w != Wait::ready) return w;
      continue;
    }
    return Wait::failed;
  }
  return Wait::ready;
}

// Fills the whole buffer or returns false with the reason in `wait`. A size of 0 succeeds without
// touching the socket, which covers messages with an empty body.
bool FrameHelper::receiveInto(std::uint8_t* buffer, std::size_t size, Clock::time_point deadline,
                              const CancelToken& cancel, Wait& wait) {
  std::size_t got = 0;
  while (got < size) {
    const ssize_t n = ::recv(socket_, buffer + got, size - got, 0);
    if (n > 0) {
      got += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      wait = waitFor(POLLIN, deadline, cancel);
      if (wait != Wait::ready) return false;
      continue;
    }
    wait = Wait::failed;  // the helper ended
    return false;
  }
  return true;
}

// A message is a 4-byte header holding the body length, then the body. `body` is resized only
// after bodyLength accepts the header, and its storage is reused between messages.
FrameHelper::Wait FrameHelper::receive(std::vector<std::uint8_t>& body, Clock::time_point deadline,
                                       const CancelToken& cancel) {
  std::uint8_t header[4];
  Wait wait = Wait::ready;
  if (!receiveInto(header, 4, deadline, cancel, wait)) return wait;
  const std::optional<std::uint32_t> length = fp::bodyLength(header);
  if (!length) return Wait::failed;
  body.resize(*length);
  if (!receiveInto(body.data(), body.size(), deadline, cancel, wait)) return wait;
  return Wait::ready;
}

SampleOutcome FrameHelper::sample(const OpenFile& file, const std::vector<std::uint16_t>& positions, int blockWidth,
                                  int blockHeight, const CancelToken& cancel) {
  using Status = SampleOutcome::Status;
  // One deadline covers the whole job, including the start of the helper and all file reads;
  // single messages do not extend it.
  const Clock::time_point deadline = Clock::now() + limits_.deadline;
  if (cancel.isCancelled()) return {Status::cancelled, std::nullopt};
  if (socket_ < 0 && !start()) return {Status::unreadable, std::nullopt};

  // Anything but a clean answer leaves the helper in an unknown state: it goes.
  const auto give = [&](Wait wait) {
    stop();
    const Status status = wait == Wait::cancelled  ? Status::cancelled
                          : wait == Wait::timedOut ? Status::timedOut
                                                   : Status::unreadable;
    return SampleOutcome{status, std::nullopt};
  };
  const fp::Job job{static_cast<std::uint64_t>(file.status().size), positions, blockWidth, blockHeight,
                    limits_.cpuSeconds};
  if (const Wait w = send(fp::encode(job), deadline, cancel); w != Wait::ready) return give(w);

  JobAnswers answers(positions.size(), blockWidth, blockHeight);
  std::vector<std::uint8_t> body;
  std::vector<std::uint8_t> buffer;
  for (;;) {
    if (const Wait w = receive(body, deadline, cancel); w != Wait::ready) return give(w);
    std::optional<fp::FromHelper> message = fp::parseFromHelper(body.data(), body.size());
    if (!message) return give(Wait::failed);
    // The job names only the file's size, so the helper asks for bytes piece by piece. A Read is
    // served at once and does not count as an answer to a position.
    if (const auto* read = std::get_if<fp::Read>(&*message)) {
      buffer.resize(read->length);
      const std::int64_t got = file.readAt(static_cast<std::int64_t>(read->offset), buffer.data(), read->length);
      fp::Data data;
      // Reading at the end of the file gives 0 bytes and is still ok; only a negative result
      // reports an error to the helper.
      data.ok = got >= 0;
      if (got > 0) data.bytes.assign(buffer.begin(), buffer.begin() + got);
      if (const Wait w = send(fp::encode(data), deadline, cancel); w != Wait::ready) return give(w);
      continue;
    }
    // Failed is a regular answer about this file, so the helper stays running for the next one.
    if (std::holds_alternative<fp::Failed>(*message)) return {Status::unreadable, std::nullopt};
    if (std::holds_alternative<fp::Done>(*message)) {
      if (!answers.complete()) return give(Wait::failed);
      return {Status::sampled, answers.take()};
    }
    if (!answers.take(std::move(*message))) return give(Wait::failed);
  }
}

std::string defaultFramesHelperPath() {
  char self[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  // Without the link, the bare name is left. posix_spawn does not search PATH, so it then refers
  // to the current directory.
  if (n <= 0) return "sorvinde-frames";
  std::string path(self, static_cast<std::size_t>(n));
  // Keeps the directory with its slash: "/opt/app/main" gives "/opt/app/sorvinde-frames".
  return path.substr(0, path.rfind('/') + 1) + "sorvinde-frames";
}
