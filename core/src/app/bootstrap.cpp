/*
 * Brings the shared shell up, runs it and takes it down. The window is shown first, then the
 * settings store is opened, the container filled and the root built on container and window. The
 * caller gets one object owning all three, or null when the store cannot be opened. Widgets need a
 * QApplication, so run makes sure of one before it calls start.
 */
#include "core/src/app/bootstrap.h"

#include <QApplication>
#include <QIcon>
#include <QMainWindow>
#include <QScreen>

#include <cstdio>
#include <exception>

#include "core/src/app/bootstrap_screenshots.h"
#include "core/src/app/state_container.h"
#include "core/src/services/settings.h"

namespace {

void setUpWindow(QMainWindow& window, const AppSpec& app) {
  window.setWindowTitle(app.name);
  window.setMinimumSize(app.minWindowSize.toSize());
  window.resize(app.windowSize.toSize());
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    // Centred by the size the window really took, since the minimum size can enlarge it. A 900 by
    // 700 window on a free area of 1920 by 1040 at the origin lands at 510, 170. Without a screen
    // the position is left alone.
    QRect frame(QPoint(0, 0), window.size());
    frame.moveCenter(screen->availableGeometry().center());
    window.move(frame.topLeft());
  }
  window.show();
  window.raise();
  window.activateWindow();
}

// The store's error names the folder and the reason.
void printStartupError(const AppSpec& app, const char* reason) {
  const QByteArray line =
      (app.name + QStringLiteral(" cannot start: ") + QString::fromLocal8Bit(reason) + QLatin1Char('\n')).toLocal8Bit();
  std::fputs(line.constData(), stderr);
  std::fflush(stderr);
}

}  // namespace

TovrelInterface::TovrelInterface(std::unique_ptr<QMainWindow> window, std::unique_ptr<StateContainer> container)
    : window_(std::move(window)), container_(std::move(container)) {}

// The root was built on references to the container and the window, so it goes first. The
// container is disposed last, once no widget is left that could use it.
TovrelInterface::~TovrelInterface() {
  root_.reset();
  window_.reset();
  container_->dispose();
}

std::unique_ptr<TovrelInterface> TovrelBootstrap::start(const AppSpec& app, const TovrelHomeBuilder& home,
                                                        const std::vector<Entry>& extras) {
  auto window = std::make_unique<QMainWindow>();
  setUpWindow(*window, app);

  const QString folder = settingsDirectory(app);
  std::unique_ptr<SettingsService> settings;
  try {
    settings = std::make_unique<JsonSettingsService>(folder);
  } catch (const std::exception& error) {
    // Returning here also destroys the window that is already on screen.
    printStartupError(app, error.what());
    return nullptr;
  }

  auto container = std::make_unique<StateContainer>();
  // The spec and the settings go in before any entry is defined; the extras follow the shell's own
  // entries.
  container->supplyAppSpec(app);
  container->supplySettings(std::move(settings));
  defineTovrelEntries(*container);
  for (const Entry& entry : extras) {
    if (entry) entry(*container);
  }

  auto running = std::make_unique<TovrelInterface>(std::move(window), std::move(container));
  // Built only now because the references must come from the new owner: the local pointers were
  // emptied by the move.
  running->root_ = std::make_unique<TovrelApp>(running->container(), running->window(), home);
  return running;
}

int TovrelBootstrap::run(int argc, char** argv, const AppSpec& app, const TovrelHomeBuilder& home,
                         const std::vector<Entry>& extras) {
  // Declared before the running interface and so destroyed after it, as widgets must not outlive
  // the application. An existing instance is reused and stays with its owner.
  std::unique_ptr<QApplication> ownApp;
  if (!QApplication::instance()) ownApp = std::make_unique<QApplication>(argc, argv);
  QCoreApplication::setApplicationName(app.id);
  QCoreApplication::setApplicationVersion(app.version);
  QCoreApplication::setOrganizationName(app.vendor);
  // The window's icon where the desktop takes it from the window (X11); on
  // Wayland it comes from the desktop entry named by the desktop file name.
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/assets/icon/icon.png")));

  const std::unique_ptr<TovrelInterface> running = start(app, home, extras);
  if (!running) return 1;
  const QString screenshots = qEnvironmentVariable("TOVREL_SCREENSHOT_DIR");
  if (!screenshots.isEmpty()) return captureShellScreenshots(*running, screenshots);
  return QApplication::exec();
}

// The leading colons pick the free function; without them this would call itself without end.
QString TovrelBootstrap::settingsDirectory(const AppSpec& app) { return ::settingsDirectory(app); }
