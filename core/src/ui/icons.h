#pragma once
// Icons from the Material Design icon font embedded in the program. An icon is
// named as in the font's codepoint map ("dark_mode", "folder_open") or given
// as a hexadecimal codepoint ("e51c"). Icons are drawn on demand at any size
// and pixel ratio; the disabled mode uses the colour at 38 % opacity.
// Interface thread only (needs the QGuiApplication).
#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

#include <optional>

// The glyph of a name or hexadecimal codepoint; none when the font has no
// such name.
std::optional<char32_t> materialCodepoint(const QString& nameOrCodepoint);

// The icon in `color`; `size` is its nominal (logical) edge, reported as its
// only available size (it draws sharp at any size). An unknown name
// gives a null icon.
QIcon materialIcon(const QString& nameOrCodepoint, const QColor& color, int size = 24);

// One rendering at `size` logical pixels for the given device pixel ratio.
QPixmap materialPixmap(const QString& nameOrCodepoint, const QColor& color, int size, qreal devicePixelRatio = 1.0);
