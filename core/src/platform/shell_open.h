#pragma once
// Handing a file, folder or web address to the desktop: the file manager
// reveals a file or opens a folder, the browser opens a web address. No
// command line is ever built; paths travel as URLs or D-Bus arguments.
// Interface thread: both calls return at once and report nothing.
#include <QString>
#include <QUrl>

// Opens `path` when it is a folder; otherwise opens its containing folder
// with the item selected where the file manager supports it. A path that does
// not exist takes the second branch.
void openInExplorer(const QString& path);

// Opens the file in the desktop's default application for its type (a video
// in the default player). A failure is not reported.
void openWithDefaultApp(const QString& path);

// Opens the web address in the default browser. A failure is not reported.
void openUrl(const QString& webAddress);

// The address as the browser gets it: https is assumed when no scheme is
// given; anything but http or https gives an invalid URL (nothing opens).
QUrl browserUrl(const QString& webAddress);
