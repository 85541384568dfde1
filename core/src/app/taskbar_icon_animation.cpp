/*
 * Renders tilted copies of an icon, stores each as an icon file, loads them back as native handles
 * and cycles a window through them by timer. The first start() queues the build on the event loop;
 * when it ends, attach() saves the window's own icons and starts the timer, provided the animator
 * is still meant to run. stop() restores those icons and keeps the frames for reuse, while
 * dispose() stops first and then frees handles and folder. The running flag carries the wish to
 * animate across the build; a nonzero window_ means the animation is attached.
 */
#include "core/src/app/taskbar_icon_animation.h"

#include <QDir>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>
#include <QtEndian>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <stdexcept>
#include <string>
#include <system_error>

#include "core/src/platform/native_path.h"

// The application icon is compiled into this library; a static library has to
// register its resources by hand.
static void initAppIconResource() { Q_INIT_RESOURCE(app_icon); }

namespace {

constexpr double kTiltAmplitude = 12.0 * std::numbers::pi / 180.0;
constexpr int kBitmapHeaderSize = 40;
// A 6-byte file header plus one 16-byte image entry.
constexpr int kIconHeaderSize = 22;
const char kFolderPrefix[] = "tovrel_taskbar_icon_";
const QString kDefaultIconSource = QStringLiteral(":/assets/icon/icon.png");

void putU16(QByteArray& out, int offset, quint16 value) {
  qToLittleEndian(value, out.data() + offset);
}
void putU32(QByteArray& out, int offset, quint32 value) {
  qToLittleEndian(value, out.data() + offset);
}

QImage loadScaledIcon(const QString& source) {
  QImageReader reader(source);
  // 80.94 becomes 80, so the turned square stays inside the frame; a source that is not square is
  // stretched.
  const int side = static_cast<int>(std::floor(tiltIconSize()));
  reader.setScaledSize(QSize(side, side));
  QImage icon = reader.read();
  if (icon.isNull()) throw std::runtime_error("icon asset unreadable");
  return icon;
}

QImage renderFrame(const QImage& icon, double angle) {
  const int side = TaskbarIconAnimator::kFrameSide;
  QImage frame(side, side, QImage::Format_ARGB32_Premultiplied);
  frame.fill(Qt::transparent);
  QPainter painter(&frame);
  // Smooth edges and sampling: at 96 pixels a nearest-sample turn shows steps.
  painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
  // Moving the origin to the centre first makes the icon turn about its own middle: in a 96-pixel
  // frame an 80-pixel icon is drawn from -40 to 40 around the point 48, 48.
  painter.translate(side / 2.0, side / 2.0);
  painter.rotate(angle * 180.0 / std::numbers::pi);
  painter.drawImage(QPointF(-icon.width() / 2.0, -icon.height() / 2.0), icon);
  painter.end();
  return frame;
}

// TMPDIR keeps its exact bytes; QDir::tempPath() would decode them.
QString systemTempFolder() {
  const QByteArray tmpdir = qgetenv("TMPDIR");
  return tmpdir.isEmpty() ? QDir::tempPath() : pathFromNative(tmpdir.toStdString());
}

// A new, uniquely named folder under `root`.
QString makeFrameFolder(const QString& root) {
#ifdef _WIN32
  QTemporaryDir dir(root + QLatin1Char('/') + QLatin1String(kFolderPrefix) + QStringLiteral("XXXXXX"));
  if (!dir.isValid()) throw std::runtime_error("cannot create the frame folder");
  // The local object would otherwise delete the folder on return; releaseFrames() removes it
  // later.
  dir.setAutoRemove(false);
  return dir.path();
#else
  std::string pattern = toNativePath(root) + "/" + kFolderPrefix + "XXXXXX";
  // mkdtemp writes the chosen name over the X characters in place, so pattern holds the real path
  // afterwards.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create the frame folder");
  return pathFromNative(pattern);
#endif
}

void writeFile(const QString& path, const QByteArray& bytes) {
  std::ofstream out(toNativePath(path), std::ios::binary | std::ios::trunc);
  out.write(bytes.constData(), bytes.size());
  // Closing flushes the buffer, so a late write error such as a full disk shows up in the check
  // below.
  out.close();
  if (!out) throw std::runtime_error("cannot write a frame file");
}

}  // namespace

const std::array<double, 12>& taskbarTiltAngles() {
  static const std::array<double, 12> angles = [] {
    std::array<double, 12> out{};
    for (std::size_t i = 0; i < out.size(); ++i) {
      // One full sine wave: about 0 degrees at frames 0 and 6, +12 at frame 3, -12 at frame 9.
      // Frame 11 stands at -6, so wrapping to frame 0 continues the swing without a jump.
      out[i] = kTiltAmplitude * std::sin(2.0 * std::numbers::pi * static_cast<double>(i) / 12.0);
    }
    return out;
  }();
  return angles;
}

double tiltIconSize() {
  // A square of side s turned by an angle a needs a box of s * (cos a + sin a); this is solved for
  // s.
  return TaskbarIconAnimator::kFrameSide / (std::cos(kTiltAmplitude) + std::sin(kTiltAmplitude));
}

QByteArray dibFromImage(const QImage& image) {
  if (image.isNull()) throw std::runtime_error("frame has no pixels");
  // Icons expect straight (not premultiplied) alpha.
  const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
  const int width = rgba.width();
  const int height = rgba.height();
  const int stride = (width * 4 + 3) / 4 * 4;
  // Mask rows are rounded up to whole 32-bit words: 96 pixels give (96 + 31) / 32 * 4 = 12 bytes.
  // A 96 x 96 frame thus takes 40 + 36864 + 1152 = 38056 bytes.
  const int maskStride = (width + 31) / 32 * 4;
  const int pixelBytes = stride * height;

  QByteArray dib(kBitmapHeaderSize + pixelBytes + maskStride * height, '\0');
  putU32(dib, 0, kBitmapHeaderSize);
  putU32(dib, 4, static_cast<quint32>(width));
  putU32(dib, 8, static_cast<quint32>(2 * height));  // colour image and mask stacked
  putU16(dib, 12, 1);
  putU16(dib, 14, 32);
  putU32(dib, 20, static_cast<quint32>(pixelBytes));

  char* out = dib.data() + kBitmapHeaderSize;
  for (int r = 0; r < height; ++r) {
    const uchar* src = rgba.constScanLine(height - 1 - r);
    char* dst = out + r * stride;
    for (int x = 0; x < width; ++x) {
      dst[4 * x + 0] = static_cast<char>(src[4 * x + 2]);
      dst[4 * x + 1] = static_cast<char>(src[4 * x + 1]);
      dst[4 * x + 2] = static_cast<char>(src[4 * x + 0]);
      dst[4 * x + 3] = static_cast<char>(src[4 * x + 3]);
    }
  }
  // The mask stays zero: the alpha channel decides transparency.
  return dib;
}

QByteArray encodeIconDib(const QByteArray& dib) {
  if (dib.size() < kBitmapHeaderSize) throw std::runtime_error("bitmap too short");
  const auto width = qFromLittleEndian<quint32>(dib.constData() + 4);
  // Undoes the doubling for the mask: a stored 192 gives 96.
  const auto height = qFromLittleEndian<quint32>(dib.constData() + 8) / 2;
  QByteArray file(kIconHeaderSize, '\0');
  putU16(file, 2, 1);  // type: icon
  putU16(file, 4, 1);  // one image
  // A side of 256 is written as 0 in the one-byte fields.
  file[6] = static_cast<char>(width & 0xFF);
  file[7] = static_cast<char>(height & 0xFF);
  putU16(file, 10, 1);   // planes
  putU16(file, 12, 32);  // bits per pixel
  putU32(file, 14, static_cast<quint32>(dib.size()));
  putU32(file, 18, kIconHeaderSize);
  return file + dib;
}

bool taskbarAnimationSupported() {
  const QByteArray harness = qgetenv("TOVREL_TEST_HARNESS");
  return harness != "true" && harness != "1";
}

TaskbarIconOps TaskbarIconOps::native() {
  return {::findAppWindow, ::windowBigIcon, ::windowSmallIcon, ::setWindowIcon, ::loadIconFromFile, ::destroyIcon};
}

TaskbarIconAnimator::TaskbarIconAnimator(TaskbarIconAnimatorConfig config, QObject* parent)
    : QObject(parent), config_(std::move(config)) {
  initAppIconResource();
  if (config_.iconSource.isEmpty()) config_.iconSource = kDefaultIconSource;
  if (config_.tempRoot.isEmpty()) config_.tempRoot = systemTempFolder();
  connect(&timer_, &QTimer::timeout, this, &TaskbarIconAnimator::tick);
}

TaskbarIconAnimator::~TaskbarIconAnimator() { dispose(); }

void TaskbarIconAnimator::start() {
  if (!config_.supported || disposed_ || running_) return;
  running_ = true;
  switch (build_) {
    case Build::notStarted:
      build_ = Build::pending;
      // The zero delay lets start() return before rendering begins; with this as context, the call
      // is dropped if the animator is destroyed first.
      QTimer::singleShot(0, this, &TaskbarIconAnimator::runBuild);
      break;
    case Build::pending:
      break;  // the running build attaches when it ends
    case Build::done:
      attach();
      break;
  }
}

void TaskbarIconAnimator::stop() {
  if (!running_) return;
  running_ = false;
  timer_.stop();
  if (window_ != 0) {
    config_.ops.setWindowIcon(window_, savedBig_, savedSmall_);
    window_ = 0;
  }
}

void TaskbarIconAnimator::dispose() {
  if (disposed_) return;
  stop();
  disposed_ = true;
  releaseFrames();
}

void TaskbarIconAnimator::runBuild() {
  if (disposed_) return;
  buildFrames();
  build_ = Build::done;
  if (disposed_) {
    releaseFrames();  // disposed from within the build
    return;
  }
  if (running_) attach();
}

void TaskbarIconAnimator::buildFrames() {
  std::vector<TaskbarIcon> loaded;
  try {
    const QImage icon = loadScaledIcon(config_.iconSource);
    folder_ = makeFrameFolder(config_.tempRoot);
    for (double angle : taskbarTiltAngles()) {
      const QString path = folder_ + QStringLiteral("/frame_%1.ico").arg(loaded.size());
      writeFile(path, encodeIconDib(dibFromImage(renderFrame(icon, angle))));
      const TaskbarIcon handle = config_.ops.loadIconFromFile(path);
      // Frames loaded so far are kept; a shorter cycle is still used if it has at least two.
      if (handle == 0) break;
      loaded.push_back(handle);
    }
  } catch (...) {
    // Building is best effort; a failure leaves the animation off.
    for (TaskbarIcon handle : loaded) config_.ops.destroyIcon(handle);
    return;
  }
  // One frame cannot show movement, so a lone handle is destroyed and the animator stays without
  // frames.
  if (loaded.size() >= 2) {
    frames_ = std::move(loaded);
  } else {
    for (TaskbarIcon handle : loaded) config_.ops.destroyIcon(handle);
  }
}

// Clearing the running flag on failure lets a later start() get past its early return and look for
// the window again. Missing frames stay missing, because the build is not repeated.
void TaskbarIconAnimator::attach() {
  if (frames_.size() < 2) {
    running_ = false;
    return;
  }
  const TaskbarWindow window = config_.ops.findAppWindow();
  if (window == 0) {
    running_ = false;
    return;
  }
  window_ = window;
  savedBig_ = config_.ops.windowBigIcon(window);
  savedSmall_ = config_.ops.windowSmallIcon(window);
  nextFrame_ = 0;
  timer_.start(kPeriodMs);
}

void TaskbarIconAnimator::tick() {
  // The timer is started only with a window and at least two frames, so the index and the modulo
  // are valid. Twelve frames make one swing in 12 * 110 = 1320 ms.
  const TaskbarIcon frame = frames_[nextFrame_];
  config_.ops.setWindowIcon(window_, frame, frame);
  nextFrame_ = (nextFrame_ + 1) % frames_.size();
}

// dispose() calls stop() first, so the window is given its own icons back before the frame handles
// are destroyed. The folder is removed even if the build failed partway, since its path is stored
// before the first frame is written.
void TaskbarIconAnimator::releaseFrames() {
  for (TaskbarIcon handle : frames_) config_.ops.destroyIcon(handle);
  frames_.clear();
  if (!folder_.isEmpty()) {
    std::error_code ignored;
    std::filesystem::remove_all(toNativePath(folder_), ignored);
    folder_.clear();
  }
}
