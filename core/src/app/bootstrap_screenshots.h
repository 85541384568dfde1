#pragma once
// A hidden mode for looking at the shell without a display: with the
// environment variable TOVREL_SCREENSHOT_DIR set, the program renders its
// window in light and dark, in a few languages, with the language menu and
// the about dialog open, plus a gallery of the shared controls, writes PNGs
// into that folder and exits. It changes the theme and language settings,
// so run it with TOVREL_DATA_DIR pointing at a scratch folder
// (scripts/screenshots.sh does). Interface thread only.
#include <QString>

class TovrelInterface;

// Writes the pictures; returns 0, or 1 when a file could not be written.
int captureShellScreenshots(TovrelInterface& running, const QString& folder);
