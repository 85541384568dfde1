/*
 * Turns a toggle on a path into player calls and publishes the outcome as one whole PlaybackState.
 * toggle() builds the player if there is none and starts the file; the player's own signals come
 * back through the two connections that openPlayer() makes. starting_ tells those signals apart: a
 * failure during the start is only noted in startFailed_, and toggle() publishes the result once,
 * at its end.
 */
#include "app/src/di/playback_controller.h"

#include "app/src/logic/engines/scan_engine.h"
#include "core/src/platform/file_system.h"
#include "core/src/app/state_container.h"

#include <algorithm>

PlaybackController::PlaybackController(PlayerFactory makePlayer, QObject* parent)
    : QObject(parent), makePlayer_(std::move(makePlayer)) {}

PlaybackController::~PlaybackController() { dispose(); }

bool PlaybackController::samePath(const std::optional<QString>& current, const QString& requested) {
  return current && pathIdentity(*current) == pathIdentity(requested);
}

void PlaybackController::toggle(const QString& path) {
  if (samePath(state_.path, path)) {
    stop();
    return;
  }
  if (!player_) openPlayer();
  starting_ = path;
  startFailed_ = false;
  bool ok = player_->hasOutputDevice();
  // A missing output device takes the same way out as an exception: ok is false and fail()
  // publishes the path.
  if (ok) try {
    player_->stop();
    player_->setStopAtEnd();
    player_->setVolume(state_.volume);
    player_->setSource(path);
    player_->resume();
  } catch (const AudioPlayerError&) {
    ok = false;
  }
  // Cleared before publishing, so a failure reported from here on is matched against state_.path
  // instead.
  starting_.reset();
  if (ok && !startFailed_) {
    publish({path, state_.volume});
  } else {
    fail(path);
  }
}

void PlaybackController::stop() {
  if (player_) player_->stop();
  becomeIdle();
}

void PlaybackController::setVolume(double volume) {
  const double clamped = std::clamp(volume, 0.0, 1.0);
  publish({state_.path, clamped});
  if (player_) player_->setVolume(clamped);
}

void PlaybackController::dispose() {
  // Both connections go before the player, so nothing it signals while being destroyed reaches
  // this object.
  disconnect(completion_);
  disconnect(failure_);
  player_.reset();
}

void PlaybackController::openPlayer() {
  player_ = makePlayer_();
  completion_ = connect(player_.get(), &AudioPlayer::completed, this, [this] { becomeIdle(); });
  // A late failure belongs to the source it names: one that is no longer
  // playing (the user moved on) changes nothing, and a repeated report of the
  // same source finds the state already idle.
  failure_ = connect(player_.get(), &AudioPlayer::failed, this, [this](const QString& path) {
    if (starting_ == path) {
      startFailed_ = true;
    } else if (state_.path == path) {
      fail(path);
    }
  });
}

void PlaybackController::publish(PlaybackState next) {
  // Stored before the signal, so a slot that reads state() sees the value it was handed.
  state_ = std::move(next);
  Q_EMIT stateChanged(state_);
}

void PlaybackController::becomeIdle() { publish({std::nullopt, state_.volume}); }

void PlaybackController::fail(const QString& path) {
  publish({std::nullopt, state_.volume, path, player_ && !player_->hasOutputDevice()});
}

void definePlaybackEntry(StateContainer& container, PlaybackController::PlayerFactory makePlayer) {
  container.define<PlaybackController>(
      [makePlayer](StateContainer&) { return std::make_unique<PlaybackController>(makePlayer); },
      [](PlaybackController& controller) { controller.dispose(); });
}
