#pragma once
// The frame viewer of the videos mode: two members of a group side by side,
// each with its position in the group, its stream details and buttons that
// play it in the desktop's default player or reveal it, and below them the
// sampled frames of both, row by row at the same positions, which is how a
// person sees whether two videos are the same. The frames come from the
// decoding helpers, never from a decoder in this process, and are read on a
// pool thread. Left and Right move the right side through the group, with
// Shift the left side; Escape closes. Interface thread only.
#include "app/src/logic/scan/models.h"
#include "app/src/ui/video_viewer_state.h"
#include "core/src/platform/file_system.h"

#include <QDialog>
#include <QWidget>

#include <array>
#include <memory>

class AppStrings;
class FrameHelperPool;
class NavButton;
class QLabel;
class QToolButton;

// The frames of the two shown members, painted in rows fitted to the width.
class FramePairs : public QWidget {
  Q_OBJECT
 public:
  FramePairs(const VideoViewerState& state, const AppStrings& strings, QWidget* parent = nullptr);
  // The height the rows take at `width`.
  int heightFor(int width) const;
  void refresh();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Height over width of a frame cell: the taller of the two videos.
  double cellAspect() const;
  int rows() const;

  const VideoViewerState& state_;
  const AppStrings& strings_;
};

class VideoViewerDialog : public QDialog {
  Q_OBJECT
 public:
  // `parent` is the window the viewer covers; files are opened through `fs`,
  // which must outlive the dialog, and sampled by `helpers`.
  VideoViewerDialog(const DuplicateGroup& group, int startIndex, const AppStrings& strings, const FileSystem& fs,
                    std::shared_ptr<FrameHelperPool> helpers, QWidget* parent = nullptr);
  ~VideoViewerDialog() override;

  const VideoViewerState& state() const { return state_; }
  // A side's heading ("2 / 3 · original" and the file's name).
  QString headingText(ViewerSide side) const;
  // The buttons' actions, for tests and keyboard-less use.
  void step(ViewerSide side, int step);
  FramePairs* frames() const { return frames_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  struct Column {
    QLabel* heading = nullptr;
    QLabel* details = nullptr;
    NavButton* previous = nullptr;
    NavButton* next = nullptr;
  };

  QWidget* buildColumn(ViewerSide side);
  void addKeys();
  void showMembers();
  // Starts reading a member's frames off the interface thread, once.
  void request(int member);
  void framesRead(int member, std::optional<VideoStills> stills);
  const DuplicateFile& shown(ViewerSide side) const { return group_.files.at(state_.member(side)); }

  DuplicateGroup group_;
  const AppStrings& strings_;
  const FileSystem& fs_;
  std::shared_ptr<FrameHelperPool> helpers_;
  VideoViewerState state_;
  // Cancelled when the viewer closes: a read still running stops at once.
  CancelToken cancel_;
  std::array<Column, 2> columns_;
  FramePairs* frames_ = nullptr;
};
