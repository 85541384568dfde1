#pragma once
// Acoustic fingerprint of a recording: the pitch-class (chroma) profile of
// three 30-second excerpts starting at 0 s, 36 s and 72 s, each cut into ten
// time blocks of twelve pitch classes, 360 values scaled to unit length. Two
// encodings of the same music give near-parallel vectors.
//
// Thread rules: a builder belongs to one thread at a time; any number of
// builders may run on different threads at once (they share one FFT plan,
// used only through FFTW's thread-safe execute functions).
#include "app/src/logic/scan/models.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

struct SoundFingerprint {
  std::vector<double> vector;  // 360 values, segment, then block, then pitch class (C first)
  int sampleRate = 0;
  // Mono samples up to the end of the last analysed excerpt.
  std::int64_t sampleCount = 0;
};

class SoundFingerprintBuilder {
 public:
  static constexpr int kFrameSize = 4096;
  static constexpr int kHop = 2048;
  static constexpr int kBlocks = 10;
  static constexpr int kPitchClasses = 12;
  static constexpr int kExcerpts = 3;
  static constexpr int kSegmentValues = kBlocks * kPitchClasses;

  // `channels` below 1 counts as 1.
  SoundFingerprintBuilder(int sampleRate, int channels);
  ~SoundFingerprintBuilder();
  SoundFingerprintBuilder(const SoundFingerprintBuilder&) = delete;
  SoundFingerprintBuilder& operator=(const SoundFingerprintBuilder&) = delete;

  // One chunk of interleaved signed 16-bit samples; a trailing partial frame
  // is ignored. Samples are analysed as they arrive and not kept, so memory
  // stays small whatever the length of the recording.
  void addInterleaved(std::span<const std::int16_t> samples);

  // True once the third excerpt is profiled: later samples cannot change the
  // result, so a caller may stop feeding (finish() gives the same value).
  bool isComplete() const { return segments_.size() >= kExcerpts; }

  // Profiles an incomplete last excerpt with at least 3 s of audio, then gives
  // the unit-length fingerprint, or nothing for audio too short or silent.
  // Call once, after the last chunk.
  std::optional<SoundFingerprint> finish();

  // The 120-value profile of one excerpt: frames of 4096 samples, hop 2048,
  // Hann window, bins 60 Hz to 5000 Hz summed by pitch class, averaged over
  // ten equal blocks. Empty when the excerpt has fewer than ten frames.
  std::vector<double> windowChroma(std::span<const double> excerpt);

  // First mono sample of excerpt k (0, 1, 2) and the length of every excerpt.
  std::int64_t excerptStart(int k) const;
  std::int64_t excerptLength() const;

 private:
  using Chroma = std::array<double, kPitchClasses>;

  void feed(const double* mono, std::size_t count);
  void closeExcerpt(std::int64_t length);
  Chroma frameChroma(const double* samples);
  static std::vector<double> blockAverages(const std::vector<Chroma>& frames, std::int64_t length);

  int sampleRate_;
  int channels_;
  std::vector<double> window_;
  // The FFT bins 1..4095 inside the band, in increasing order, each as the
  // index of its magnitude in the half spectrum and its pitch class.
  struct BandBin {
    int spectrumIndex;
    int pitchClass;
  };
  std::vector<BandBin> bandBins_;
  double* frame_ = nullptr;  // FFT input and output, aligned as FFTW wants
  void* spectrum_ = nullptr;
  std::vector<std::vector<double>> segments_;
  // The excerpt in progress is analysed as it arrives: `pending_` holds its
  // samples from the next frame's start on (less than one frame), `frames_`
  // the chroma of each frame so far. Blocks are formed when its length is
  // known, so no excerpt is ever held whole.
  std::vector<double> pending_;
  std::vector<double> mono_;  // scratch: the chunk being added, as mono
  std::vector<Chroma> frames_;
  std::int64_t excerptBegin_ = 0;  // first and one-past-last mono sample of the excerpt in progress
  std::int64_t excerptEnd_ = 0;
  std::int64_t received_ = 0;  // mono samples received
  std::int64_t consumed_ = 0;  // end of the last profiled excerpt
};

// Cosine of the angle between two vectors; 0 for different lengths or a
// (near) zero vector.
double soundCosineSimilarity(std::span<const double> a, std::span<const double> b);

// Whether two durations are compatible. Absent durations always match; auto
// allows 5 % of the longer one but at least 3 s; custom allows
// `customTolerance`, or 5 s without one.
bool soundDurationMatches(std::optional<Milliseconds> a, std::optional<Milliseconds> b, SoundDurationMode mode,
                          std::optional<Milliseconds> customTolerance);
