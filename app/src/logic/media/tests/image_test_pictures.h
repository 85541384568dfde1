#pragma once
// Pictures for the image tests, made in memory: smooth colour scenes, encoded
// files, EXIF blocks written with exiv2, a hand-made GIF and a CRC for
// patching PNG headers.
#include <QByteArray>
#include <QImage>
#include <QString>

#include <cstdint>
#include <utility>
#include <vector>

// A smooth colour scene with large features; different seeds look different.
QImage smoothPicture(int width, int height, int seed = 0);

// The image encoded by Qt in `format` ("png", "jpg", "bmp", "webp").
QByteArray encodeImage(const QImage& image, const char* format, int quality = 90);

// `bytes` with EXIF tags set (exiv2 keys such as "Exif.Image.Make" and text values).
QByteArray withExif(const QByteArray& bytes, const std::vector<std::pair<const char*, QString>>& tags);

// A GIF of `frames` frames, each width x height, all pixels of frame f using
// palette entry (f % 2); palette 0 black, 1 white. frame0 overrides frame 0's
// indices when not empty (row-major, values 0 or 1); it may be shorter than the
// frame, which then holds a truncated picture.
QByteArray makeGif(int width, int height, int frames, const std::vector<std::uint8_t>& frame0 = {});

std::uint32_t crc32Of(const char* data, std::size_t size);
