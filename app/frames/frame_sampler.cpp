#include "app/frames/frame_sampler.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/avstring.h>
#include <libavutil/pixdesc.h>
}

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace fp = frames_protocol;

namespace {

constexpr int kIoBufferBytes = 256 * 1024;

// Containers of the extensions the videos mode reads; matched against each
// comma-separated part of a demuxer's name. No playlist (hls, concat), image
// sequence (image2) or raw stream demuxer is among them.
constexpr const char* kDemuxers = "mov,mp4,matroska,webm,avi,asf,mpeg,mpegts,flv,ogg";
// Video decoders of those containers' usual codecs.
constexpr const char* kDecoders =
    "h264,hevc,vp8,vp9,libdav1d,av1,mpeg4,mpeg1video,mpeg2video,msmpeg4v1,msmpeg4v2,msmpeg4,wmv1,wmv2,wmv3,vc1,"
    "theora,flv,h263,mjpeg,libvpx,libvpx-vp9";
// The largest picture decoded: 8K and a margin. A header claiming more is
// refused before a decoder sees it.
constexpr std::int64_t kMaxPixels = 8192LL * 4608;
// Decoding forward to one position stops after this many frames: a
// keyframe interval longer than this (a minute at 30 frames per second) is
// not sampled there.
constexpr int kMaxFramesPerPosition = 1800;
// A position this close ahead of the last decoded frame is reached by
// decoding on instead of seeking.
constexpr double kDecodeOnSeconds = 2.0;
// While this far before a position, frames that no other frame refers to
// are not decoded.
constexpr double kSkipMarginSeconds = 0.5;

struct Io {
  const ReadFn* read;
  std::uint64_t size;
  std::uint64_t offset = 0;

  static int readPacket(void* opaque, std::uint8_t* buffer, int length) {
    auto* io = static_cast<Io*>(opaque);
    if (io->offset >= io->size) return AVERROR_EOF;
    const auto want = static_cast<std::uint32_t>(
        std::min<std::uint64_t>({static_cast<std::uint64_t>(length), io->size - io->offset, fp::kMaxReadLength}));
    const std::int64_t got = (*io->read)(io->offset, buffer, want);
    if (got < 0) return AVERROR(EIO);
    if (got == 0) return AVERROR_EOF;
    io->offset += static_cast<std::uint64_t>(got);
    return static_cast<int>(got);
  }

  static std::int64_t seek(void* opaque, std::int64_t offset, int whence) {
    auto* io = static_cast<Io*>(opaque);
    if (whence == AVSEEK_SIZE) return static_cast<std::int64_t>(io->size);
    std::int64_t base = 0;
    switch (whence & ~AVSEEK_FORCE) {
      case SEEK_SET: base = 0; break;
      case SEEK_CUR: base = static_cast<std::int64_t>(io->offset); break;
      case SEEK_END: base = static_cast<std::int64_t>(io->size); break;
      default: return AVERROR(EINVAL);
    }
    if (offset > INT64_MAX - base || base + offset < 0) return AVERROR(EINVAL);
    io->offset = static_cast<std::uint64_t>(base + offset);
    return base + offset;
  }
};

int refuseNestedOpen(AVFormatContext*, AVIOContext**, const char*, int, AVDictionary**) { return AVERROR(EPERM); }

struct ContainerCloser {
  void operator()(AVFormatContext* c) const { avformat_close_input(&c); }
};
struct IoCloser {
  void operator()(AVIOContext* io) const {
    if (!io) return;
    av_freep(&io->buffer);
    avio_context_free(&io);
  }
};
struct CodecCloser {
  void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct PacketCloser {
  void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct FrameCloser {
  void operator()(AVFrame* f) const { av_frame_free(&f); }
};

// The stream's duration in its own time base, or 0 when nobody says.
std::int64_t durationOf(const AVFormatContext* container, const AVStream* stream) {
  if (stream->duration > 0) return stream->duration;
  if (container->duration > 0) return av_rescale_q(container->duration, AV_TIME_BASE_Q, stream->time_base);
  return 0;
}

std::string codecName(const AVCodecDescriptor* descriptor) {
  std::string name = descriptor ? descriptor->name : "unknown";
  for (char& c : name) {
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) c = '_';
  }
  return name.substr(0, fp::kMaxCodecName);
}

// The decoded picture's luma, full range, box-averaged into the block. False
// for pictures without a luma plane (RGB, palettes).
bool greyBlock(const AVFrame* frame, int width, int height, fp::Bytes& out) {
  const AVPixFmtDescriptor* desc = av_pix_fmt_desc_get(static_cast<AVPixelFormat>(frame->format));
  if (!desc || (desc->flags & (AV_PIX_FMT_FLAG_RGB | AV_PIX_FMT_FLAG_PAL | AV_PIX_FMT_FLAG_BITSTREAM |
                               AV_PIX_FMT_FLAG_HWACCEL | AV_PIX_FMT_FLAG_FLOAT))) {
    return false;
  }
  const AVComponentDescriptor& luma = desc->comp[0];
  if (luma.plane != 0 || luma.depth < 8 || luma.depth > 16 || frame->width < 1 || frame->height < 1) return false;
  const bool wide = luma.depth > 8;
  const bool be = (desc->flags & AV_PIX_FMT_FLAG_BE) != 0;
  const int shift = luma.depth - 8 + luma.shift;
  const bool limited = frame->color_range != AVCOL_RANGE_JPEG &&
                       frame->format != AV_PIX_FMT_YUVJ420P && frame->format != AV_PIX_FMT_YUVJ422P &&
                       frame->format != AV_PIX_FMT_YUVJ444P && frame->format != AV_PIX_FMT_YUVJ440P &&
                       frame->format != AV_PIX_FMT_YUVJ411P && desc->nb_components > 1;
  out.assign(static_cast<std::size_t>(width) * height, 0);
  const int fw = frame->width;
  const int fh = frame->height;
  // Each cell averages its share of the picture, at least one pixel: a
  // picture smaller than the block repeats pixels instead of leaving gaps.
  const auto span = [](int cell, int cells, int pixels) {
    const int from = static_cast<int>(static_cast<std::int64_t>(cell) * pixels / cells);
    const int to = static_cast<int>(static_cast<std::int64_t>(cell + 1) * pixels / cells);
    return std::pair<int, int>{from, std::max(to, from + 1)};
  };
  std::vector<std::pair<int, int>> columns(width);
  for (int bx = 0; bx < width; ++bx) columns[bx] = span(bx, width, fw);
  std::vector<std::uint64_t> sums(width);
  for (int by = 0; by < height; ++by) {
    const auto [y0, y1] = span(by, height, fh);
    std::fill(sums.begin(), sums.end(), 0);
    for (int y = y0; y < y1; ++y) {
      const std::uint8_t* row = frame->data[0] + static_cast<std::ptrdiff_t>(y) * frame->linesize[0] + luma.offset;
      for (int bx = 0; bx < width; ++bx) {
        for (int x = columns[bx].first; x < columns[bx].second; ++x) {
          const std::uint8_t* p = row + static_cast<std::ptrdiff_t>(x) * luma.step;
          const unsigned v = wide ? (be ? (unsigned{p[0]} << 8 | p[1]) : (unsigned{p[1]} << 8 | p[0])) : p[0];
          sums[bx] += (v >> shift) & 0xff;
        }
      }
    }
    for (int bx = 0; bx < width; ++bx) {
      const auto count = static_cast<double>(y1 - y0) * (columns[bx].second - columns[bx].first);
      double v = static_cast<double>(sums[bx]) / count;
      if (limited) v = (v - 16.0) * 255.0 / 219.0;
      out[static_cast<std::size_t>(by) * width + bx] = static_cast<std::uint8_t>(std::clamp(v + 0.5, 0.0, 255.0));
    }
  }
  return true;
}

class Sampler {
 public:
  Sampler(const fp::Job& job, const ReadFn& read, const SendFn& send) : job_(job), send_(send), io_{&read, job.fileSize} {}

  void run() {
    if (const std::optional<fp::FailReason> failure = open()) {
      send_(fp::encode(fp::Failed{*failure}));
      return;
    }
    for (std::size_t i = 0; i < job_.positions.size(); ++i) samplePosition(static_cast<int>(i));
    send_(fp::encode(fp::Done{}));
  }

 private:
  std::optional<fp::FailReason> open() {
    auto* buffer = static_cast<std::uint8_t*>(av_malloc(kIoBufferBytes));
    if (!buffer) return fp::FailReason::tooLarge;
    io_context_.reset(avio_alloc_context(buffer, kIoBufferBytes, 0, &io_, &Io::readPacket, nullptr, &Io::seek));
    if (!io_context_) {
      av_free(buffer);
      return fp::FailReason::tooLarge;
    }
    AVFormatContext* container = avformat_alloc_context();
    if (!container) return fp::FailReason::tooLarge;
    container->pb = io_context_.get();
    container->flags |= AVFMT_FLAG_CUSTOM_IO;
    container->io_open = &refuseNestedOpen;
    AVDictionary* options = nullptr;
    av_dict_set(&options, "format_whitelist", kDemuxers, 0);
    av_dict_set(&options, "codec_whitelist", kDecoders, 0);
    av_dict_set(&options, "protocol_whitelist", "none", 0);
    const int rc = avformat_open_input(&container, "", nullptr, &options);  // frees the container on failure
    av_dict_free(&options);
    if (rc < 0) return fp::FailReason::notAVideo;
    container_.reset(container);
    // What the headers claim is refused before any decoder sees the stream
    // (probing the streams decodes a little of each).
    for (unsigned i = 0; i < container->nb_streams; ++i) {
      const AVCodecParameters* par = container->streams[i]->codecpar;
      if (par->codec_type == AVMEDIA_TYPE_VIDEO && static_cast<std::int64_t>(par->width) * par->height > kMaxPixels)
        return fp::FailReason::tooLarge;
    }
    if (avformat_find_stream_info(container, nullptr) < 0) return fp::FailReason::notAVideo;

    const AVCodec* decoder = nullptr;
    const int index = av_find_best_stream(container, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (index < 0) return fp::FailReason::notAVideo;
    stream_ = container->streams[index];
    if (stream_->disposition & AV_DISPOSITION_ATTACHED_PIC) return fp::FailReason::notAVideo;
    const AVCodecParameters* par = stream_->codecpar;
    if (par->width < 1 || par->height < 1) return fp::FailReason::notAVideo;
    if (static_cast<std::int64_t>(par->width) * par->height > kMaxPixels) return fp::FailReason::tooLarge;
    if (!decoder || av_match_list(decoder->name, kDecoders, ',') <= 0) return fp::FailReason::unsupported;
    duration_ = durationOf(container, stream_);
    if (duration_ <= 0) return fp::FailReason::noDuration;
    start_ = stream_->start_time == AV_NOPTS_VALUE ? 0 : stream_->start_time;

    codec_.reset(avcodec_alloc_context3(decoder));
    if (!codec_ || avcodec_parameters_to_context(codec_.get(), par) < 0) return fp::FailReason::unsupported;
    // One thread: the scan runs one helper per worker, and a second thread
    // would need calls the sandbox forbids.
    codec_->thread_count = 1;
    codec_->flags2 |= AV_CODEC_FLAG2_FAST;
    codec_->skip_loop_filter = AVDISCARD_ALL;
    codec_->max_pixels = kMaxPixels;
    // Decoders that can, decode at a fraction of the size, but never below
    // the block: a block row then spans less than a decoded row, black bars
    // end a whole decoded row off and the low-bit-rate picture loses the
    // detail the hash is made of.
    int lowres = 0;
    while (lowres < decoder->max_lowres && (par->width >> (lowres + 1)) >= job_.blockWidth &&
           (par->height >> (lowres + 1)) >= job_.blockHeight)
      ++lowres;
    codec_->lowres = lowres;
    AVDictionary* codecOptions = nullptr;
    av_dict_set(&codecOptions, "codec_whitelist", kDecoders, 0);
    const int opened = avcodec_open2(codec_.get(), decoder, &codecOptions);
    av_dict_free(&codecOptions);
    if (opened < 0) return fp::FailReason::unsupported;
    packet_.reset(av_packet_alloc());
    frame_.reset(av_frame_alloc());
    if (!packet_ || !frame_) return fp::FailReason::tooLarge;

    fp::Info info;
    info.durationMs = std::max<std::int64_t>(1, av_rescale_q(duration_, stream_->time_base, AVRational{1, 1000}));
    info.width = par->width;
    info.height = par->height;
    const AVRational rate = stream_->avg_frame_rate.num > 0 ? stream_->avg_frame_rate : stream_->r_frame_rate;
    if (rate.num > 0 && rate.den > 0) {
      info.frameRateMilli = static_cast<std::uint32_t>(std::clamp<std::int64_t>(
          av_rescale(rate.num, 1000, rate.den), 0, UINT32_MAX));
    }
    info.bitRate = std::max<std::int64_t>(0, container->bit_rate > 0 ? container->bit_rate : par->bit_rate);
    info.codec = codecName(avcodec_descriptor_get(par->codec_id));
    send_(fp::encode(info));
    return std::nullopt;
  }

  double seconds(std::int64_t ts) const { return static_cast<double>(ts) * av_q2d(stream_->time_base); }

  void samplePosition(int index) {
    const std::int64_t target = start_ + av_rescale(duration_, job_.positions[index], 10000);
    const bool decodeOn = decoded_ && lastTime_ <= target && seconds(target - lastTime_) < kDecodeOnSeconds;
    if (!decodeOn) {
      if (av_seek_frame(container_.get(), stream_->index, target, AVSEEK_FLAG_BACKWARD) < 0) {
        // Unseekable: decode on from wherever the last position left off.
        if (!decoded_) av_seek_frame(container_.get(), stream_->index, start_, AVSEEK_FLAG_BACKWARD);
      } else {
        avcodec_flush_buffers(codec_.get());
        eof_ = false;
      }
    }
    const std::int64_t margin = static_cast<std::int64_t>(kSkipMarginSeconds / av_q2d(stream_->time_base));
    int frames = 0;
    while (frames < kMaxFramesPerPosition) {
      const int received = avcodec_receive_frame(codec_.get(), frame_.get());
      if (received == 0) {
        ++frames;
        const std::int64_t time = frame_->best_effort_timestamp != AV_NOPTS_VALUE ? frame_->best_effort_timestamp
                                                                                   : frame_->pts;
        decoded_ = true;
        lastTime_ = time == AV_NOPTS_VALUE ? lastTime_ : time;
        if (time != AV_NOPTS_VALUE && time >= target) {
          emitFrame(index, time);
          av_frame_unref(frame_.get());
          return;
        }
        av_frame_unref(frame_.get());
        continue;
      }
      if (received != AVERROR(EAGAIN) || eof_) break;
      if (!feedPacket(target, margin)) {
        eof_ = true;
        avcodec_send_packet(codec_.get(), nullptr);
      }
    }
    send_(fp::encode(fp::Missing{index}));
  }

  // Sends the next packet of the stream to the decoder; false at the end.
  bool feedPacket(std::int64_t target, std::int64_t margin) {
    for (;;) {
      av_packet_unref(packet_.get());
      if (av_read_frame(container_.get(), packet_.get()) < 0) return false;
      if (packet_->stream_index != stream_->index) continue;
      const bool farBefore = packet_->pts != AV_NOPTS_VALUE && packet_->pts < target - margin;
      codec_->skip_frame = farBefore ? AVDISCARD_NONREF : AVDISCARD_DEFAULT;
      const int rc = avcodec_send_packet(codec_.get(), packet_.get());
      // A damaged packet is skipped as a player would.
      if (rc == 0 || rc == AVERROR_INVALIDDATA) return true;
      if (rc != AVERROR(EAGAIN)) return false;
      return true;
    }
  }

  void emitFrame(int index, std::int64_t time) {
    fp::Frame message;
    message.index = index;
    message.timeMs = av_rescale_q(time - start_, stream_->time_base, AVRational{1, 1000});
    message.width = job_.blockWidth;
    message.height = job_.blockHeight;
    if (!greyBlock(frame_.get(), job_.blockWidth, job_.blockHeight, message.grey)) {
      send_(fp::encode(fp::Missing{index}));
      return;
    }
    send_(fp::encode(message));
  }

  const fp::Job& job_;
  const SendFn& send_;
  Io io_;
  // Declared in the order they must be freed in reverse: the container uses
  // the I/O context, the decoder nothing else.
  std::unique_ptr<AVIOContext, IoCloser> io_context_;
  std::unique_ptr<AVFormatContext, ContainerCloser> container_;
  std::unique_ptr<AVCodecContext, CodecCloser> codec_;
  std::unique_ptr<AVPacket, PacketCloser> packet_;
  std::unique_ptr<AVFrame, FrameCloser> frame_;
  AVStream* stream_ = nullptr;
  std::int64_t duration_ = 0;
  std::int64_t start_ = 0;
  bool decoded_ = false;
  bool eof_ = false;
  std::int64_t lastTime_ = 0;
};

}  // namespace

void sampleVideo(const fp::Job& job, const ReadFn& read, const SendFn& send) { Sampler(job, read, send).run(); }
