#pragma once
// The audio preview of the results: at most one file plays at a time. toggle()
// on the playing file stops it, on another file switches to that file. Every
// change publishes a new PlaybackState through stateChanged. The player is
// made on the first toggle and reused until dispose(); a file that cannot be
// played leaves the state idle with that file as failedPath.
//
// Thread rules: interface thread only.
#include "app/src/di/audio_player.h"

#include <QMetaObject>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class StateContainer;

struct PlaybackState {
  // The file playing, exactly as passed to toggle; none when idle.
  std::optional<QString> path;
  double volume = 1.0;
  // The last file that could not be played (until another one plays), and
  // whether that was for want of a sound output device.
  std::optional<QString> failedPath;
  bool noOutputDevice = false;

  friend bool operator==(const PlaybackState&, const PlaybackState&) = default;
};

class PlaybackController : public QObject {
  Q_OBJECT
 public:
  using PlayerFactory = std::function<std::unique_ptr<AudioPlayer>()>;

  // `makePlayer` is called once, by the first toggle that needs a player.
  explicit PlaybackController(PlayerFactory makePlayer, QObject* parent = nullptr);
  ~PlaybackController() override;

  const PlaybackState& state() const { return state_; }

  // Stops `path` when it is the one playing (letter case ignored), otherwise
  // plays it from the start.
  void toggle(const QString& path);
  // Stops the player, if any; the state becomes idle either way.
  void stop();
  // Clamped to 0..1; stored at once and applied to the player if it exists.
  void setVolume(double volume);
  // Drops the completion subscription, then the player. Idempotent.
  void dispose();

  // False without a current path; otherwise whether both name the same file
  // ignoring letter case.
  static bool samePath(const std::optional<QString>& current, const QString& requested);

 Q_SIGNALS:
  void stateChanged(const PlaybackState& state);

 private:
  void openPlayer();
  void publish(PlaybackState next);
  void becomeIdle();
  void fail(const QString& path);

  PlayerFactory makePlayer_;
  std::unique_ptr<AudioPlayer> player_;
  // The source being handed to the player, and whether the player already
  // rejected it, for a player that reports failures straight away.
  std::optional<QString> starting_;
  bool startFailed_ = false;
  QMetaObject::Connection completion_;
  QMetaObject::Connection failure_;
  PlaybackState state_;
};

// Registers the controller with the container: built on first read around
// the player that `makePlayer` makes (the window passes the Qt Multimedia
// one), disposed of with the container.
void definePlaybackEntry(StateContainer& container, PlaybackController::PlayerFactory makePlayer);
