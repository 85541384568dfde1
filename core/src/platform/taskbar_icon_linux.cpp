#include "core/src/platform/taskbar_icon.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QWindow>

#include <fstream>
#include <iterator>
#include <string>
#include <unordered_map>

#include "core/src/platform/native_path.h"

namespace {

// Qt Widgets hosts every top-level widget in a window of this class; dialogs,
// menus and tooltips differ by window type, which is checked as well.
constexpr char kMainWindowHostClass[] = "QWidgetWindow";
constexpr int kIconSide = 96;

// Icons handed out as handles. The handle is the icon's cache key, so asking
// twice for the same window icon gives the same entry instead of a new one.
std::unordered_map<TaskbarIcon, QIcon>& iconTable() {
  static std::unordered_map<TaskbarIcon, QIcon> table;
  return table;
}

// Pixmaps must not outlive the application object; empty the table with it.
void clearIconTable() { iconTable().clear(); }

TaskbarIcon registerIcon(const QIcon& icon) {
  if (icon.isNull()) return 0;
  static const bool clearedOnExit = (qAddPostRoutine(clearIconTable), true);
  Q_UNUSED(clearedOnExit);
  const auto handle = static_cast<TaskbarIcon>(icon.cacheKey());
  if (handle != 0) iconTable().emplace(handle, icon);
  return handle;
}

QIcon iconFor(TaskbarIcon handle) {
  const auto found = iconTable().find(handle);
  return found == iconTable().end() ? QIcon() : found->second;
}

// The window behind a handle, or nullptr once it has been destroyed.
QWindow* liveWindow(TaskbarWindow handle) {
  if (handle == 0 || qGuiApp == nullptr) return nullptr;
  for (QWindow* window : QGuiApplication::topLevelWindows()) {
    if (reinterpret_cast<TaskbarWindow>(window) == handle) return window;
  }
  return nullptr;
}

bool isMainWindowHost(const QWindow* window) {
  return qstrcmp(window->metaObject()->className(), kMainWindowHostClass) == 0 &&
         window->type() == Qt::Window && window->transientParent() == nullptr;
}

TaskbarIcon currentIcon(TaskbarWindow handle) {
  QWindow* window = liveWindow(handle);
  // QWindow::icon() already falls back to the application's icon.
  return window == nullptr ? 0 : registerIcon(window->icon());
}

}  // namespace

TaskbarWindow findAppWindow() {
  if (qGuiApp == nullptr) return 0;
  QWindow* firstHidden = nullptr;
  for (QWindow* window : QGuiApplication::topLevelWindows()) {
    if (!isMainWindowHost(window)) continue;
    if (window->isVisible()) return reinterpret_cast<TaskbarWindow>(window);
    if (firstHidden == nullptr) firstHidden = window;
  }
  return reinterpret_cast<TaskbarWindow>(firstHidden);
}

// A QWindow has a single icon; the desktop picks the size it needs from it.
TaskbarIcon windowBigIcon(TaskbarWindow window) { return currentIcon(window); }
TaskbarIcon windowSmallIcon(TaskbarWindow window) { return currentIcon(window); }

void setWindowIcon(TaskbarWindow handle, TaskbarIcon big, TaskbarIcon small) {
  QWindow* window = liveWindow(handle);
  if (window == nullptr) return;
  window->setIcon(iconFor(big != 0 ? big : small));
}

TaskbarIcon loadIconFromFile(const QString& path) {
  if (qGuiApp == nullptr) return 0;  // pixmaps need the GUI application
  std::ifstream in(toNativePath(path), std::ios::binary);
  if (!in) return 0;
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return 0;
  const QImage image = QImage::fromData(reinterpret_cast<const uchar*>(bytes.data()),
                                        static_cast<int>(bytes.size()), "ICO");
  if (image.isNull() || image.width() != kIconSide || image.height() != kIconSide) return 0;
  return registerIcon(QIcon(QPixmap::fromImage(image)));
}

void destroyIcon(TaskbarIcon icon) {
  if (icon != 0) iconTable().erase(icon);
}
