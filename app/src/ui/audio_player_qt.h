#pragma once
// The real audio player: Qt Multimedia on its default backend (GStreamer on
// Linux). Nothing touches the audio system until the first setSource, and a
// machine without an audio device only makes sources fail.
// Interface thread only.
#include "app/src/di/audio_player.h"
#include "core/src/platform/file_system.h"

#include <memory>

class QAudioOutput;
class QMediaPlayer;

class QtAudioPlayer final : public AudioPlayer {
  Q_OBJECT
 public:
  // Sources are checked through `fs`, which must outlive the player.
  explicit QtAudioPlayer(const FileSystem& fs, QObject* parent = nullptr);
  ~QtAudioPlayer() override;

  void stop() override;
  void setStopAtEnd() override;
  void setVolume(double volume) override;
  void setSource(const QString& path) override;
  void resume() override;
  bool hasOutputDevice() const override;

 private:
  void reportFailure();

  const FileSystem& fs_;
  std::unique_ptr<QAudioOutput> output_;
  std::unique_ptr<QMediaPlayer> player_;
  QString source_;
  bool failureReported_ = false;
};
