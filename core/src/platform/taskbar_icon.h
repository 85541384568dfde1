#pragma once
// Window-icon operations behind the taskbar busy animation. Handles are plain
// integers so the animation logic is the same on every system; 0 means "none".
//
// Linux (Qt): a window is the QWindow that hosts the application's main
// widget window, an icon is a QIcon kept in a process-wide table. The taskbars
// of X11 and Wayland desktops show the window's icon, so swapping it is enough.
// Windows: a window is an HWND and an icon an HICON (taskbar_icon_win.cpp).
//
// Every operation is best effort: a failing platform call gives 0 or does
// nothing. Interface thread only.
#include <QString>

#include <cstdint>

using TaskbarWindow = std::uintptr_t;
using TaskbarIcon = std::uintptr_t;

// The application's main window: a top-level window of this process whose
// window class is the main window host's; the first visible one, else the
// first invisible one, else 0.
TaskbarWindow findAppWindow();

// The window's current large and small icons (falling back to the icon every
// window of the application gets by default), or 0. Nothing to release: the
// icons stay owned by the window or the application.
TaskbarIcon windowBigIcon(TaskbarWindow window);
TaskbarIcon windowSmallIcon(TaskbarWindow window);

// Sets both icons of the window. Setting 0 on Linux gives the window back the
// application's default icon. Ignores a window that no longer exists.
void setWindowIcon(TaskbarWindow window, TaskbarIcon big, TaskbarIcon small);

// Loads a 96 x 96 icon from an icon file (lossless path text, see
// native_path.h); 0 when the file is missing, unreadable or not such an icon.
// The caller releases the handle with destroyIcon, exactly once.
TaskbarIcon loadIconFromFile(const QString& path);

// Releases an icon from loadIconFromFile. Does nothing for 0.
void destroyIcon(TaskbarIcon icon);
