#pragma once
// The taskbar busy animation: twelve copies of the application icon, tilted
// from side to side, swapped into the main window's icon every 110 ms while
// the application is busy; stop() puts the window's own icons back.
//
// The frames are rendered once per process, written as icon files into a
// fresh "tovrel_taskbar_icon_*" folder under the temporary folder, loaded
// back through the platform layer and kept until dispose(), which also
// deletes the folder. Everything is best effort: any failure leaves the icon
// still and is never reported.
//
// Thread rules: interface thread only; the build runs from the event loop
// right after the first start(), the timer ticks there too.
#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QString>
#include <QTimer>

#include <array>
#include <functional>
#include <vector>

#include "core/src/platform/taskbar_icon.h"

// Tilt of each frame in radians: 12 degrees x sin(2 pi i / 12). Positive
// angles turn clockwise on screen.
const std::array<double, 12>& taskbarTiltAngles();
// The largest square that still fits into a 96 x 96 frame when turned by the
// full tilt: 96 / (cos 12 deg + sin 12 deg) = 80.94...; the icon is drawn at
// its floor.
double tiltIconSize();

// The bitmap of an icon image: a 40-byte BITMAPINFOHEADER with the height
// doubled for the mask, the pixels bottom row first as blue, green, red,
// straight alpha, then an all-zero mask of 1 bit per pixel padded to 32 bits
// per row. Throws std::runtime_error for an image without pixels.
QByteArray dibFromImage(const QImage& image);
// An icon file holding one image: the 22-byte icon header (sizes taken from
// the bitmap's header) followed by `dib`. Throws std::runtime_error when
// `dib` is shorter than its header.
QByteArray encodeIconDib(const QByteArray& dib);

// True unless the process runs under the test harness, recognised by the
// environment variable TOVREL_TEST_HARNESS set to "true" (or "1", as the
// project's test runner sets it). The harness has no taskbar to show.
bool taskbarAnimationSupported();

// The platform's window operations (taskbar_icon.h); tests replace them.
struct TaskbarIconOps {
  std::function<TaskbarWindow()> findAppWindow;
  std::function<TaskbarIcon(TaskbarWindow)> windowBigIcon;
  std::function<TaskbarIcon(TaskbarWindow)> windowSmallIcon;
  std::function<void(TaskbarWindow, TaskbarIcon, TaskbarIcon)> setWindowIcon;
  std::function<TaskbarIcon(const QString&)> loadIconFromFile;
  std::function<void(TaskbarIcon)> destroyIcon;

  static TaskbarIconOps native();
};

struct TaskbarIconAnimatorConfig {
  TaskbarIconOps ops = TaskbarIconOps::native();
  // A PNG, decoded at 80 x 80. Defaults to the embedded application icon.
  QString iconSource;
  // Where the frame folder is created; defaults to the system's temporary folder.
  QString tempRoot;
  bool supported = taskbarAnimationSupported();
};

class TaskbarIconAnimator : public QObject {
  Q_OBJECT
 public:
  static constexpr int kFrameSide = 96;
  static constexpr int kPeriodMs = 110;

  explicit TaskbarIconAnimator(TaskbarIconAnimatorConfig config = {}, QObject* parent = nullptr);
  ~TaskbarIconAnimator() override;  // disposes

  // Does nothing when unsupported, disposed or already running. Otherwise
  // marks the animator running, builds the frames (once, from the event loop)
  // and then attaches to the main window unless stop() came in meanwhile.
  // Attaching gives up when there are no frames or no window; a later start
  // tries again.
  void start();
  // Stops the timer and gives the window back the icons saved when
  // attaching. The frames stay for the next start. Repeating it is harmless.
  void stop();
  // stop(), then releases every frame icon and deletes the frame folder
  // (failures ignored). The animator does nothing afterwards.
  void dispose();

  bool isRunning() const { return running_; }
  bool isAnimating() const { return window_ != 0; }
  int frameCount() const { return static_cast<int>(frames_.size()); }
  // The folder holding frame_0.ico ..., empty until the build created it.
  const QString& frameFolder() const { return folder_; }

 private:
  enum class Build { notStarted, pending, done };

  void runBuild();
  void buildFrames();
  void attach();
  void tick();
  void releaseFrames();

  TaskbarIconAnimatorConfig config_;
  Build build_ = Build::notStarted;
  bool running_ = false;
  bool disposed_ = false;
  std::vector<TaskbarIcon> frames_;
  QString folder_;
  TaskbarWindow window_ = 0;
  TaskbarIcon savedBig_ = 0;
  TaskbarIcon savedSmall_ = 0;
  QTimer timer_;
  std::size_t nextFrame_ = 0;
};
