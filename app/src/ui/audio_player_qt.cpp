#include "app/src/ui/audio_player_qt.h"

#include "core/src/platform/file_system.h"
#include "core/src/platform/file_uri.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QMediaDevices>
#include <QMediaPlayer>

QtAudioPlayer::QtAudioPlayer(const FileSystem& fs, QObject* parent)
    : AudioPlayer(parent), fs_(fs), output_(std::make_unique<QAudioOutput>()), player_(std::make_unique<QMediaPlayer>()) {
  player_->setAudioOutput(output_.get());
  connect(player_.get(), &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
    if (status == QMediaPlayer::EndOfMedia) Q_EMIT completed();
    if (status == QMediaPlayer::InvalidMedia) reportFailure();
  });
  connect(player_.get(), &QMediaPlayer::errorOccurred, this,
          [this](QMediaPlayer::Error error, const QString&) {
            if (error != QMediaPlayer::NoError) reportFailure();
          });
}

QtAudioPlayer::~QtAudioPlayer() {
  // The player must let go of the output before the output goes.
  player_->disconnect(this);
  player_->stop();
  player_.reset();
  output_.reset();
}

void QtAudioPlayer::stop() { player_->stop(); }

void QtAudioPlayer::setStopAtEnd() { player_->setLoops(QMediaPlayer::Once); }

void QtAudioPlayer::setVolume(double volume) { output_->setVolume(static_cast<float>(volume)); }

void QtAudioPlayer::setSource(const QString& path) {
  // setSource only queues the file; opening it here first turns a missing or
  // unreadable file (or a FIFO, which must never block this thread) into an
  // error the caller can catch.
  if (!fs_.openForReading(path).ok()) throw AudioPlayerError("cannot open the file");
  source_ = path;
  failureReported_ = false;
  player_->setSource(fileUrlFromPath(path));
}

void QtAudioPlayer::resume() { player_->play(); }

bool QtAudioPlayer::hasOutputDevice() const { return !QMediaDevices::audioOutputs().isEmpty(); }

void QtAudioPlayer::reportFailure() {
  // The backend may signal one bad source through both the status and the
  // error, or repeat the error; the controller hears it once.
  if (failureReported_ || source_.isEmpty()) return;
  failureReported_ = true;
  Q_EMIT failed(source_);
}
