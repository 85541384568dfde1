#include "app/src/logic/media/sound_features.h"

#include <fftw3.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <new>

namespace {

constexpr double kBandLowHz = 60.0;
constexpr double kBandHighHz = 5000.0;
constexpr double kExcerptSeconds = 30.0;
constexpr double kExcerptStartSeconds[SoundFingerprintBuilder::kExcerpts] = {0.0, 36.0, 72.0};
constexpr double kMinTailSeconds = 3.0;
constexpr double kSilence = 1e-9;
constexpr int kSpectrumSize = SoundFingerprintBuilder::kFrameSize / 2 + 1;

// One real-input plan for every builder. Planning is not thread-safe in FFTW,
// so it happens once, inside the static initialisation (which C++ runs under
// a lock); the new-array execute function used afterwards is thread-safe.
// Buffers come from fftw_malloc so their alignment matches the arrays the plan
// was made with.
class SharedPlan {
 public:
  static fftw_plan get() {
    static SharedPlan instance;
    return instance.plan_;
  }

 private:
  SharedPlan() {
    double* in = fftw_alloc_real(SoundFingerprintBuilder::kFrameSize);
    fftw_complex* out = fftw_alloc_complex(kSpectrumSize);
    // ESTIMATE: deterministic plan choice, so results never vary between runs.
    plan_ = fftw_plan_dft_r2c_1d(SoundFingerprintBuilder::kFrameSize, in, out, FFTW_ESTIMATE);
    fftw_free(in);
    fftw_free(out);
  }
  ~SharedPlan() { fftw_destroy_plan(plan_); }

  fftw_plan plan_;
};

int pitchClassOf(double hz) {
  const long pitch = std::lround(12.0 * std::log2(hz / 440.0) + 69.0);
  return static_cast<int>(((pitch % 12) + 12) % 12);
}

}  // namespace

SoundFingerprintBuilder::SoundFingerprintBuilder(int sampleRate, int channels)
    : sampleRate_(sampleRate), channels_(std::max(channels, 1)), window_(kFrameSize) {
  const double pi = std::acos(-1.0);
  for (int i = 0; i < kFrameSize; ++i) window_[i] = 0.5 * (1.0 - std::cos(2.0 * pi * i / (kFrameSize - 1)));
  // Every bin, mirrored half included: at low sample rates it lies in the band.
  for (int b = 1; b < kFrameSize; ++b) {
    const double hz = static_cast<double>(sampleRate_) * b / kFrameSize;
    // A real input's spectrum is symmetric: bin b and bin 4096 - b have the
    // same magnitude, so the upper half is read from the lower one.
    if (hz >= kBandLowHz && hz <= kBandHighHz) {
      bandBins_.push_back({b < kSpectrumSize ? b : kFrameSize - b, pitchClassOf(hz)});
    }
  }
  pending_.reserve(kFrameSize);
  excerptBegin_ = excerptStart(0);
  excerptEnd_ = excerptBegin_ + excerptLength();
  frame_ = fftw_alloc_real(kFrameSize);
  spectrum_ = fftw_alloc_complex(kSpectrumSize);
  if (!frame_ || !spectrum_) {
    fftw_free(frame_);
    fftw_free(spectrum_);
    throw std::bad_alloc();
  }
}

SoundFingerprintBuilder::~SoundFingerprintBuilder() {
  fftw_free(frame_);
  fftw_free(spectrum_);
}

std::int64_t SoundFingerprintBuilder::excerptStart(int k) const {
  return std::llround(kExcerptStartSeconds[k] * sampleRate_);
}

std::int64_t SoundFingerprintBuilder::excerptLength() const { return std::llround(kExcerptSeconds * sampleRate_); }

void SoundFingerprintBuilder::addInterleaved(std::span<const std::int16_t> samples) {
  if (sampleRate_ <= 0 || isComplete()) return;
  const std::size_t frames = samples.size() / channels_;
  mono_.resize(frames);
  const std::int16_t* in = samples.data();
  if (std::has_single_bit(static_cast<unsigned>(channels_))) {
    // Dividing by a power of two is exact, so one multiplication gives the
    // very same values as the two divisions below.
    const double scale = 1.0 / (channels_ * 32768.0);
    for (std::size_t i = 0; i < frames; ++i) {
      long sum = 0;
      for (int c = 0; c < channels_; ++c) sum += *in++;
      mono_[i] = static_cast<double>(sum) * scale;
    }
  } else {
    for (std::size_t i = 0; i < frames; ++i) {
      long sum = 0;
      for (int c = 0; c < channels_; ++c) sum += *in++;
      mono_[i] = static_cast<double>(sum) / channels_ / 32768.0;
    }
  }
  feed(mono_.data(), frames);
}

void SoundFingerprintBuilder::feed(const double* mono, std::size_t count) {
  while (count > 0 && !isComplete()) {
    if (received_ < excerptBegin_) {  // between two excerpts: never analysed
      const auto skip = static_cast<std::size_t>(std::min<std::int64_t>(count, excerptBegin_ - received_));
      mono += skip;
      count -= skip;
      received_ += static_cast<std::int64_t>(skip);
      continue;
    }
    const auto take = static_cast<std::size_t>(std::min<std::int64_t>(
        {static_cast<std::int64_t>(count), excerptEnd_ - received_,
         static_cast<std::int64_t>(kFrameSize) - static_cast<std::int64_t>(pending_.size())}));
    pending_.insert(pending_.end(), mono, mono + take);
    mono += take;
    count -= take;
    received_ += static_cast<std::int64_t>(take);
    if (pending_.size() == static_cast<std::size_t>(kFrameSize)) {
      frames_.push_back(frameChroma(pending_.data()));
      pending_.erase(pending_.begin(), pending_.begin() + kHop);
    }
    if (received_ == excerptEnd_) closeExcerpt(excerptEnd_ - excerptBegin_);
  }
}

void SoundFingerprintBuilder::closeExcerpt(std::int64_t length) {
  segments_.push_back(blockAverages(frames_, length));
  consumed_ = excerptBegin_ + length;
  frames_.clear();
  pending_.clear();
  if (isComplete()) return;
  excerptBegin_ = excerptStart(static_cast<int>(segments_.size()));
  excerptEnd_ = excerptBegin_ + excerptLength();
}

SoundFingerprintBuilder::Chroma SoundFingerprintBuilder::frameChroma(const double* samples) {
  for (int t = 0; t < kFrameSize; ++t) frame_[t] = samples[t] * window_[t];
  auto* spectrum = static_cast<fftw_complex*>(spectrum_);
  fftw_execute_dft_r2c(SharedPlan::get(), frame_, spectrum);

  Chroma chroma{};
  for (const BandBin& b : bandBins_) {
    const fftw_complex& bin = spectrum[b.spectrumIndex];
    const double magnitude = std::sqrt(bin[0] * bin[0] + bin[1] * bin[1]);
    if (magnitude > 0) chroma[b.pitchClass] += magnitude;
  }
  return chroma;
}

// Frames of an excerpt of `length` samples: (length - 4096) / 2048 + 1 of
// them, in ten equal blocks; the few left over at the end are ignored.
std::vector<double> SoundFingerprintBuilder::blockAverages(const std::vector<Chroma>& frames, std::int64_t length) {
  const std::int64_t perBlock = ((length - kFrameSize) / kHop + 1) / kBlocks;
  if (perBlock < 1) return {};
  std::vector<double> sums(kSegmentValues, 0.0);
  for (std::int64_t i = 0; i < kBlocks * perBlock; ++i) {
    double* block = sums.data() + (i / perBlock) * kPitchClasses;
    for (int p = 0; p < kPitchClasses; ++p) block[p] += frames[i][p];
  }
  for (double& value : sums) value /= static_cast<double>(perBlock);
  return sums;
}

std::vector<double> SoundFingerprintBuilder::windowChroma(std::span<const double> excerpt) {
  const auto n = static_cast<std::int64_t>(excerpt.size());
  const std::int64_t perBlock = ((n - kFrameSize) / kHop + 1) / kBlocks;
  if (perBlock < 1) return {};
  std::vector<Chroma> frames;
  for (std::int64_t i = 0; i < kBlocks * perBlock; ++i) frames.push_back(frameChroma(excerpt.data() + i * kHop));
  return blockAverages(frames, n);
}

std::optional<SoundFingerprint> SoundFingerprintBuilder::finish() {
  // The excerpt in progress counts when at least 3 s of it arrived.
  if (!isComplete() && sampleRate_ > 0 &&
      static_cast<double>(received_ - excerptBegin_) >= kMinTailSeconds * sampleRate_) {
    closeExcerpt(received_ - excerptBegin_);
  }

  std::vector<double> vector(kExcerpts * kSegmentValues, 0.0);
  for (std::size_t k = 0; k < segments_.size(); ++k) {
    std::copy(segments_[k].begin(), segments_[k].end(), vector.begin() + k * kSegmentValues);
  }
  double squares = 0.0;
  for (double value : vector) squares += value * value;
  const double length = std::sqrt(squares);
  if (length < kSilence) return std::nullopt;
  for (double& value : vector) value /= length;
  return SoundFingerprint{std::move(vector), sampleRate_, consumed_};
}
