// The decoder over FFmpeg: demux the first audio stream, decode it, and let
// libswresample turn each frame into interleaved signed 16-bit samples at the
// rate and channel count reported at open.
#include "app/src/logic/engines/mf_audio.h"

#include "core/src/platform/native_path.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/log.h>
#include <libswresample/swresample.h>
}

#include <mutex>

namespace {

// A damaged packet is skipped like any player would; a run this long means
// the file is not audio at all, and we stop instead of churning through it.
constexpr int kMaxConsecutiveDecodeErrors = 64;

void silenceLibraryLogging() {
  static std::once_flag once;
  std::call_once(once, [] { av_log_set_level(AV_LOG_QUIET); });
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

}  // namespace

struct MfAudioDecoder::Backend {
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
  }

  void openFile(const QString& path);
  std::vector<std::int16_t> read();

 private:
  void setUpConverter(const AVFrame& input, int inputRate);
  std::vector<std::int16_t> convert(const std::uint8_t** data, int frames);
  std::vector<std::int16_t> convertFrame();
  void noteDecodeError(const char* step, int code);
};

void MfAudioDecoder::Backend::openFile(const QString& path) {
  // The "file:" prefix and the whitelist keep a name like "http:x.mp3" or a
  // playlist inside a file from reaching anything but local files.
  const std::string url = "file:" + toNativePath(path);
  AVDictionary* options = nullptr;
  av_dict_set(&options, "protocol_whitelist", "file", 0);
  int rc = avformat_open_input(&container, url.c_str(), nullptr, &options);
  av_dict_free(&options);
  if (rc < 0) fail("avformat_open_input", rc);

  rc = avformat_find_stream_info(container, nullptr);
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
  if (!decoder) fail("avcodec_find_decoder", AVERROR_DECODER_NOT_FOUND);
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
  if (frame->ch_layout.nb_channels <= 0) fail("frame channel layout", AVERROR_INVALIDDATA);
  if (frame->nb_samples <= 0) return {};
  setUpConverter(*frame, frame->sample_rate > 0 ? frame->sample_rate : output.sampleRate);
  return convert(const_cast<const std::uint8_t**>(frame->extended_data), frame->nb_samples);
}

void MfAudioDecoder::Backend::noteDecodeError(const char* step, int code) {
  if (code != AVERROR_INVALIDDATA || ++consecutiveErrors > kMaxConsecutiveDecodeErrors) fail(step, code);
}

std::vector<std::int16_t> MfAudioDecoder::Backend::read() {
  while (!ended) {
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
    if (rc < 0) fail("av_read_frame", rc);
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

MfAudioDecoder MfAudioDecoder::open(const QString& path) {
  silenceLibraryLogging();
  auto backend = std::make_unique<Backend>();
  backend->openFile(path);  // on failure the backend's destructor releases what was made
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
