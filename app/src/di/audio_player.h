#pragma once
// The audio player behind the playback controller: one local file at a time.
// The calls are made in the order stop, setStopAtEnd, setVolume, setSource,
// resume; setSource throws AudioPlayerError when the file cannot be opened at
// all. A source that opens but turns out unplayable (undecodable data, no
// audio device) is reported later through failed(); a player may report one
// source's failure more than once, so receivers must treat it as idempotent.
//
// Thread rules: interface thread only; the signals arrive on that thread.
#include <QObject>
#include <QString>

#include <stdexcept>

class AudioPlayerError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class AudioPlayer : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;
  ~AudioPlayer() override = default;

  virtual void stop() = 0;
  // Playback stops when the source ends: no looping, source kept.
  virtual void setStopAtEnd() = 0;
  // 0.0 to 1.0; applies to the current and later sources.
  virtual void setVolume(double volume) = 0;
  virtual void setSource(const QString& path) = 0;
  virtual void resume() = 0;
  // False when the system has no device to play sound on: playback would
  // run silently, so it is refused instead.
  virtual bool hasOutputDevice() const { return true; }

 Q_SIGNALS:
  // The current source played to its end.
  void completed();
  // The source `path` (as given to setSource) could not be played.
  void failed(const QString& path);
};
