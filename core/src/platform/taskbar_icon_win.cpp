/*
 * Finds the application's main window among the top-level windows and reads or replaces its icons
 * through window messages. The search passes a WindowSearch through EnumWindows to the callback,
 * which filters by process and class name and records its candidates there. Window and icon
 * handles travel as plain integers and are cast back at each Windows call.
 */
#ifdef _WIN32
#include "core/src/platform/taskbar_icon.h"

#include <QtGlobal>

#include <windows.h>

#include <cwchar>
#include <string>

namespace {

// Qt registers its top-level windows that carry an icon under this class.
std::wstring mainWindowClass() {
  // Version parts 1, 2 and 3 give "Qt123QWindowIcon", so the name follows the Qt headers this was
  // built with.
  return QStringLiteral("Qt%1%2%3QWindowIcon")
      .arg(QT_VERSION_MAJOR)
      .arg(QT_VERSION_MINOR)
      .arg(QT_VERSION_PATCH)
      .toStdWString();
}

struct WindowSearch {
  std::wstring className;
  DWORD process = 0;
  HWND visible = nullptr;
  HWND firstHidden = nullptr;
};

BOOL CALLBACK visitWindow(HWND window, LPARAM context) {
  auto* search = reinterpret_cast<WindowSearch*>(context);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  // TRUE keeps the enumeration going. The process check matters because another Qt program may use
  // the same class name.
  if (owner != search->process) return TRUE;
  wchar_t name[64] = {};
  if (GetClassNameW(window, name, 64) == 0 || search->className != name) return TRUE;
  if (IsWindowVisible(window)) {
    search->visible = window;
    return FALSE;  // the first visible match wins at once
  }
  if (search->firstHidden == nullptr) search->firstHidden = window;
  return TRUE;
}

TaskbarIcon iconOf(TaskbarWindow window, WPARAM which, int classIndex) {
  if (window == 0) return 0;
  const HWND hwnd = reinterpret_cast<HWND>(window);
  auto icon = static_cast<TaskbarIcon>(SendMessageW(hwnd, WM_GETICON, which, 0));
  // The window has no icon of its own, so the one registered with its class is taken.
  if (icon == 0) icon = static_cast<TaskbarIcon>(GetClassLongPtrW(hwnd, classIndex));
  return icon;
}

}  // namespace

TaskbarWindow findAppWindow() {
  WindowSearch search;
  search.className = mainWindowClass();
  search.process = GetCurrentProcessId();
  EnumWindows(visitWindow, reinterpret_cast<LPARAM>(&search));
  // The hidden candidate counts only when the whole enumeration met no visible match.
  const HWND found = search.visible != nullptr ? search.visible : search.firstHidden;
  return reinterpret_cast<TaskbarWindow>(found);
}

TaskbarIcon windowBigIcon(TaskbarWindow window) { return iconOf(window, ICON_BIG, GCLP_HICON); }
TaskbarIcon windowSmallIcon(TaskbarWindow window) { return iconOf(window, ICON_SMALL, GCLP_HICONSM); }

void setWindowIcon(TaskbarWindow window, TaskbarIcon big, TaskbarIcon small) {
  if (window == 0) return;
  const HWND hwnd = reinterpret_cast<HWND>(window);
  // The window uses the handle it is given, so a loaded icon must not be destroyed while it is
  // still set here. A 0 removes the window's own icon, after which iconOf falls back to the class
  // icon.
  SendMessageW(hwnd, WM_SETICON, ICON_BIG, static_cast<LPARAM>(big));
  SendMessageW(hwnd, WM_SETICON, ICON_SMALL, static_cast<LPARAM>(small));
}

TaskbarIcon loadIconFromFile(const QString& path) {
  const std::wstring wide = path.toStdWString();
  // Loaded without LR_SHARED, so the handle belongs to the caller and needs DestroyIcon.
  HANDLE icon = LoadImageW(nullptr, wide.c_str(), IMAGE_ICON, 96, 96, LR_LOADFROMFILE);
  return reinterpret_cast<TaskbarIcon>(icon);
}

void destroyIcon(TaskbarIcon icon) {
  if (icon != 0) DestroyIcon(reinterpret_cast<HICON>(icon));
}
#endif  // _WIN32
