// The decoder over FFmpeg: demux the first audio stream, decode it, and let
// libswresample turn each frame into interleaved signed 16-bit samples at the
// rate and channel count reported at open.
//
// FFmpeg never sees a path. It reads through a custom I/O context over the
// descriptor the file-system layer opened (or over bytes in memory), so no
// protocol and no second file is ever reached: a playlist or concat script
// inside a file cannot open anything. The demuxers are those of the accepted
// audio extensions only, the decoders audio ones only.
#include "app/src/logic/engines/mf_audio.h"

#include "app/src/logic/media/container_checks.h"
#include "app/src/logic/engines/scan_engine.h"

#include "core/src/platform/file_range.h"
#include "core/src/platform/file_system.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/log.h>
#include <libavutil/mem.h>
#include <libswresample/swresample.h>
}

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>

namespace {

// A damaged packet is skipped like any player would; a run this long means
// the file is not audio at all, and we stop instead of churning through it.
constexpr int kMaxConsecutiveDecodeErrors = 64;

constexpr int kIoBufferBytes = 64 * 1024;

// The containers of the extensions both audio modes accept: .mp3 (mp3),
// .flac (flac), .ogg/.oga (ogg), .m4a/.mp4 (mov), .wav (wav), .wma (asf),
// .ape (ape). Matched against each comma-separated part of a demuxer's name.
constexpr const char* kDemuxerWhitelist = "mp3,flac,ogg,mov,wav,asf,ape";

// Beyond any real recording; larger values only make the converter allocate.
constexpr int kMaxSampleRate = 1536000;
constexpr int kMaxChannels = 64;

void silenceLibraryLogging() {
  static std::once_flag once;
  std::call_once(once, [] { av_log_set_level(AV_LOG_QUIET); });
}

// Every audio decoder FFmpeg has, comma-separated: the stream probing inside
// avformat_find_stream_info may open decoders too, and a cover picture or a
// video track must not reach an image or video decoder.
const char* audioDecoderWhitelist() {
  static const std::string list = [] {
    std::string names;
    void* state = nullptr;
    while (const AVCodec* codec = av_codec_iterate(&state)) {
      if (codec->type != AVMEDIA_TYPE_AUDIO || !av_codec_is_decoder(codec)) continue;
      if (!names.empty()) names += ',';
      names += codec->name;
    }
    return names;
  }();
  return list.c_str();
}

[[noreturn]] void fail(const char* step, int code) { throw MfAudioException(std::string(step) + " failed", code); }

// Owns one AVChannelLayout (custom layouts hold an allocated map).
struct ChannelLayout {
  AVChannelLayout value{};
  ChannelLayout() = default;
  ChannelLayout(const ChannelLayout&) = delete;
  ChannelLayout& operator=(const ChannelLayout&) = delete;
  ~ChannelLayout() { av_channel_layout_uninit(&value); }

  // A layout libswresample accepts: an unspecified order becomes the default
  // layout for that many channels.
  void assignUsable(const AVChannelLayout& from) {
    av_channel_layout_uninit(&value);
    if (from.order == AV_CHANNEL_ORDER_UNSPEC || av_channel_layout_copy(&value, &from) < 0) {
      av_channel_layout_default(&value, from.nb_channels);
    }
  }
};

// What the demuxer reads: an open regular file (read by position, never past
// the size it had at open) or bytes in memory. Tracks the budget and the
// cancel token; FFmpeg polls `interrupted` through its interrupt callback and
// every read and the decode loop poll it too.
class Input {
 public:
  Input(OpenFile file, CancelToken cancel, const MfAudioBudget& budget)
      : file_(std::move(file)), size_(file_.status().size), cancel_(std::move(cancel)) {
    startBudget(budget);
  }
  Input(QByteArray bytes, CancelToken cancel, const MfAudioBudget& budget)
      : bytes_(std::move(bytes)), size_(bytes_.size()), cancel_(std::move(cancel)) {
    startBudget(budget);
  }

  // Why reading must stop, or nothing.
  enum class Stop { none, cancelled, overBudget };
  Stop interrupted() const {
    if (cancel_.isCancelled()) return Stop::cancelled;
    if (read_ > readBudget_ || std::chrono::steady_clock::now() > deadline_) return Stop::overBudget;
    return Stop::none;
  }
  // Throws MfAudioInterrupted when reading must stop.
  void check() const {
    switch (interrupted()) {
      case Stop::none: return;
      case Stop::cancelled: throw MfAudioInterrupted("cancelled", AVERROR_EXIT, true);
      case Stop::overBudget: throw MfAudioInterrupted("decoding budget exceeded", AVERROR_EXIT, false);
    }
  }

  static int read(void* opaque, std::uint8_t* buffer, int size) {
    auto* in = static_cast<Input*>(opaque);
    if (in->interrupted() != Stop::none) return AVERROR_EXIT;
    const std::int64_t left = in->size_ - in->position_;
    if (left <= 0 || size <= 0) return AVERROR_EOF;
    const auto want = static_cast<std::size_t>(std::min<std::int64_t>(left, size));
    std::int64_t got = 0;
    if (in->file_.isOpen()) {
      const std::int64_t n = in->file_.readAt(in->position_, buffer, static_cast<std::int64_t>(want));
      if (n < 0) return AVERROR(EIO);
      if (n == 0) return AVERROR_EOF;  // shrank since it was opened
      got = n;
    } else {
      std::memcpy(buffer, in->bytes_.constData() + in->position_, want);
      got = static_cast<std::int64_t>(want);
    }
    in->position_ += got;
    in->read_ += got;
    return static_cast<int>(got);
  }

  static std::int64_t seek(void* opaque, std::int64_t offset, int whence) {
    auto* in = static_cast<Input*>(opaque);
    if (whence & AVSEEK_SIZE) return in->size_;
    std::int64_t base = 0;
    switch (whence & ~AVSEEK_FORCE) {
      case SEEK_SET: base = 0; break;
      case SEEK_CUR: base = in->position_; break;
      case SEEK_END: base = in->size_; break;
      default: return AVERROR(EINVAL);
    }
    if ((offset > 0 && base > INT64_MAX - offset) || base + offset < 0) return AVERROR(EINVAL);
    in->position_ = base + offset;
    return in->position_;
  }

  static int interruptCallback(void* opaque) { return static_cast<Input*>(opaque)->interrupted() != Stop::none; }

 private:
  void startBudget(const MfAudioBudget& budget) {
    deadline_ = std::chrono::steady_clock::now() + budget.time;
    readBudget_ = budget.readFactor * size_ + budget.readAllowance;
  }

  OpenFile file_;
  QByteArray bytes_;
  std::int64_t size_ = 0;
  std::int64_t position_ = 0;
  std::int64_t read_ = 0;
  std::int64_t readBudget_ = 0;
  std::chrono::steady_clock::time_point deadline_;
  CancelToken cancel_;
};

// Refuses every further file a demuxer asks for (playlists, references).
int refuseNestedOpen(AVFormatContext*, AVIOContext**, const char*, int, AVDictionary**) { return AVERROR(EPERM); }

}  // namespace

struct MfAudioDecoder::Backend {
  std::unique_ptr<Input> input;
  AVIOContext* io = nullptr;
  AVFormatContext* container = nullptr;
  AVCodecContext* codec = nullptr;
  AVPacket* packet = nullptr;
  AVFrame* frame = nullptr;
  SwrContext* converter = nullptr;
  int streamIndex = -1;
  MfAudioFormat output;

  // What the converter was set up for; a frame that differs sets it up again.
  ChannelLayout converterLayout;
  int converterRate = 0;
  int converterSampleFormat = -1;

  bool draining = false;  // the demuxer is exhausted, the decoder is flushing
  bool ended = false;
  int consecutiveErrors = 0;

  Backend() = default;
  Backend(const Backend&) = delete;
  Backend& operator=(const Backend&) = delete;

  // Each free function nulls its pointer, so nothing is released twice.
  ~Backend() {
    swr_free(&converter);
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&codec);
    avformat_close_input(&container);
    // A custom I/O context stays ours: the container never frees it.
    if (io) av_freep(&io->buffer);
    avio_context_free(&io);
  }

  void open(std::unique_ptr<Input> source);
  std::vector<std::int16_t> read();

 private:
  void setUpConverter(const AVFrame& input, int inputRate);
  std::vector<std::int16_t> convert(const std::uint8_t** data, int frames);
  std::vector<std::int16_t> convertFrame();
  void noteDecodeError(const char* step, int code);
};

void MfAudioDecoder::Backend::open(std::unique_ptr<Input> source) {
  input = std::move(source);
  auto* buffer = static_cast<unsigned char*>(av_malloc(kIoBufferBytes));
  if (!buffer) fail("av_malloc", AVERROR(ENOMEM));
  io = avio_alloc_context(buffer, kIoBufferBytes, 0, input.get(), &Input::read, nullptr, &Input::seek);
  if (!io) {
    av_free(buffer);
    fail("avio_alloc_context", AVERROR(ENOMEM));
  }
  container = avformat_alloc_context();
  if (!container) fail("avformat_alloc_context", AVERROR(ENOMEM));
  container->pb = io;
  container->interrupt_callback = AVIOInterruptCB{&Input::interruptCallback, input.get()};
  container->io_open = &refuseNestedOpen;

  AVDictionary* options = nullptr;
  av_dict_set(&options, "format_whitelist", kDemuxerWhitelist, 0);
  av_dict_set(&options, "codec_whitelist", audioDecoderWhitelist(), 0);
  // Nothing but our own I/O context is ever opened; no protocol may be used.
  av_dict_set(&options, "protocol_whitelist", "none", 0);
  int rc = avformat_open_input(&container, "", nullptr, &options);  // frees the container on failure
  av_dict_free(&options);
  input->check();
  if (rc < 0) fail("avformat_open_input", rc);

  rc = avformat_find_stream_info(container, nullptr);
  input->check();
  if (rc < 0) fail("avformat_find_stream_info", rc);

  for (unsigned i = 0; i < container->nb_streams; ++i) {
    AVStream* stream = container->streams[i];
    if (streamIndex < 0 && stream->codecpar->codec_type == AVMEDIA_TYPE_AUDIO) {
      streamIndex = static_cast<int>(i);
    } else {
      stream->discard = AVDISCARD_ALL;
    }
  }
  if (streamIndex < 0) fail("audio stream selection", AVERROR_STREAM_NOT_FOUND);
  const AVStream* stream = container->streams[streamIndex];

  const AVCodec* decoder = avcodec_find_decoder(stream->codecpar->codec_id);
  if (!decoder || decoder->type != AVMEDIA_TYPE_AUDIO) fail("avcodec_find_decoder", AVERROR_DECODER_NOT_FOUND);
  codec = avcodec_alloc_context3(decoder);
  if (!codec) fail("avcodec_alloc_context3", AVERROR(ENOMEM));
  rc = avcodec_parameters_to_context(codec, stream->codecpar);
  if (rc < 0) fail("avcodec_parameters_to_context", rc);
  codec->pkt_timebase = stream->time_base;
  // Files are decoded in parallel already; one thread per decoder.
  codec->thread_count = 1;
  rc = avcodec_open2(codec, decoder, nullptr);
  if (rc < 0) fail("avcodec_open2", rc);

  packet = av_packet_alloc();
  frame = av_frame_alloc();
  if (!packet || !frame) fail("av_frame_alloc", AVERROR(ENOMEM));

  if (codec->sample_rate > kMaxSampleRate || codec->ch_layout.nb_channels > kMaxChannels) {
    fail("stream format", AVERROR_INVALIDDATA);
  }
  if (codec->sample_rate > 0) output.sampleRate = codec->sample_rate;
  if (codec->ch_layout.nb_channels > 0) output.channels = codec->ch_layout.nb_channels;
}

void MfAudioDecoder::Backend::setUpConverter(const AVFrame& input, int inputRate) {
  if (converter && converterRate == inputRate && converterSampleFormat == input.format &&
      av_channel_layout_compare(&converterLayout.value, &input.ch_layout) == 0) {
    return;
  }
  swr_free(&converter);
  converterLayout.assignUsable(input.ch_layout);
  converterRate = inputRate;
  converterSampleFormat = input.format;

  ChannelLayout outLayout;
  if (input.ch_layout.nb_channels == output.channels) {
    outLayout.assignUsable(converterLayout.value);
  } else {
    av_channel_layout_default(&outLayout.value, output.channels);
  }
  int rc = swr_alloc_set_opts2(&converter, &outLayout.value, AV_SAMPLE_FMT_S16, output.sampleRate,
                               &converterLayout.value, static_cast<AVSampleFormat>(input.format), inputRate, 0,
                               nullptr);
  if (rc < 0) fail("swr_alloc_set_opts2", rc);
  rc = swr_init(converter);
  if (rc < 0) fail("swr_init", rc);
}

// The one copy of a chunk: the converter writes straight into the result.
std::vector<std::int16_t> MfAudioDecoder::Backend::convert(const std::uint8_t** data, int frames) {
  const int capacity = swr_get_out_samples(converter, frames);
  if (capacity < 0) fail("swr_get_out_samples", capacity);
  if (capacity == 0) return {};
  std::vector<std::int16_t> samples(static_cast<std::size_t>(capacity) * output.channels);
  std::uint8_t* target = reinterpret_cast<std::uint8_t*>(samples.data());
  const int written = swr_convert(converter, &target, capacity, data, frames);
  if (written < 0) fail("swr_convert", written);
  samples.resize(static_cast<std::size_t>(written) * output.channels);
  return samples;
}

std::vector<std::int16_t> MfAudioDecoder::Backend::convertFrame() {
  struct Unref {
    AVFrame* f;
    ~Unref() { av_frame_unref(f); }
  } unref{frame};
  if (frame->ch_layout.nb_channels <= 0 || frame->ch_layout.nb_channels > kMaxChannels ||
      frame->sample_rate > kMaxSampleRate) {
    fail("frame format", AVERROR_INVALIDDATA);
  }
  if (frame->nb_samples <= 0) return {};
  setUpConverter(*frame, frame->sample_rate > 0 ? frame->sample_rate : output.sampleRate);
  return convert(const_cast<const std::uint8_t**>(frame->extended_data), frame->nb_samples);
}

void MfAudioDecoder::Backend::noteDecodeError(const char* step, int code) {
  if (code != AVERROR_INVALIDDATA || ++consecutiveErrors > kMaxConsecutiveDecodeErrors) fail(step, code);
}

std::vector<std::int16_t> MfAudioDecoder::Backend::read() {
  while (!ended) {
    input->check();
    int rc = avcodec_receive_frame(codec, frame);
    if (rc == 0) {
      consecutiveErrors = 0;
      std::vector<std::int16_t> samples = convertFrame();
      if (!samples.empty()) return samples;
      continue;
    }
    if (rc == AVERROR_EOF) {
      ended = true;
      // A resampling converter still holds its last few samples.
      if (converter) return convert(nullptr, 0);
      return {};
    }
    if (rc != AVERROR(EAGAIN)) {
      noteDecodeError("avcodec_receive_frame", rc);
      continue;
    }
    if (draining) fail("avcodec_receive_frame", rc);  // a flushing decoder never asks for more

    rc = av_read_frame(container, packet);
    if (rc == AVERROR_EOF) {
      draining = true;
      rc = avcodec_send_packet(codec, nullptr);
      if (rc < 0 && rc != AVERROR_EOF) fail("avcodec_send_packet", rc);
      continue;
    }
    if (rc < 0) {
      input->check();
      fail("av_read_frame", rc);
    }
    if (packet->stream_index != streamIndex) {
      av_packet_unref(packet);
      continue;
    }
    rc = avcodec_send_packet(codec, packet);
    av_packet_unref(packet);
    if (rc < 0) noteDecodeError("avcodec_send_packet", rc);
  }
  return {};
}

namespace {

std::unique_ptr<MfAudioDecoder::Backend> openBackend(std::unique_ptr<Input> input) {
  silenceLibraryLogging();
  auto backend = std::make_unique<MfAudioDecoder::Backend>();
  backend->open(std::move(input));  // on failure the backend's destructor releases what was made
  return backend;
}

// The demuxers walk chunks one seek at a time (a million empty WAV chunks take
// the WAV demuxer over ten seconds) and recurse into MP4 boxes: the same
// structure limits as for the tag reader.
void refuseOverLimits(const ReadAt& read, std::int64_t size, const QString& extension) {
  if (audioLayoutRefused(read, size, extension)) throw MfAudioException("structure over the parser limits", AVERROR_INVALIDDATA);
}

}  // namespace

MfAudioDecoder MfAudioDecoder::open(const FileSystem& fs, const QString& path, const CancelToken& cancel,
                                    const MfAudioBudget& budget) {
  FsResult<OpenFile> file = fs.openForReading(path);
  if (!file.ok()) throw MfAudioException("open failed: " + file.error.reason.toStdString(), AVERROR(EIO));
  const OpenFile& opened = *file.value;
  const ReadAt read = [&opened](std::int64_t offset, std::int64_t length) {
    return readRange(opened, offset, length).value_or(QByteArray());
  };
  refuseOverLimits(read, opened.status().size, extensionOf(path));
  std::unique_ptr<Backend> backend = openBackend(std::make_unique<Input>(std::move(*file.value), cancel, budget));
  const MfAudioFormat format = backend->output;
  return MfAudioDecoder(std::move(backend), format);
}

MfAudioDecoder MfAudioDecoder::openBytes(const QByteArray& bytes, const CancelToken& cancel,
                                         const MfAudioBudget& budget) {
  refuseOverLimits(readFromBytes(bytes), bytes.size(), QString());
  std::unique_ptr<Backend> backend = openBackend(std::make_unique<Input>(bytes, cancel, budget));
  const MfAudioFormat format = backend->output;
  return MfAudioDecoder(std::move(backend), format);
}

MfAudioDecoder::MfAudioDecoder(std::unique_ptr<Backend> backend, MfAudioFormat format)
    : backend_(std::move(backend)), format_(format) {}

MfAudioDecoder::MfAudioDecoder(MfAudioDecoder&&) noexcept = default;
MfAudioDecoder& MfAudioDecoder::operator=(MfAudioDecoder&&) noexcept = default;
MfAudioDecoder::~MfAudioDecoder() = default;

std::vector<std::int16_t> MfAudioDecoder::read() {
  if (!backend_) return {};
  return backend_->read();
}

void MfAudioDecoder::close() { backend_.reset(); }
