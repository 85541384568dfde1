#pragma once
// The fingerprint of an image's bytes: decoded through Qt's image readers,
// turned upright, shrunk to a grey thumbnail and hashed (image_hash.h). Part
// of the media readers: the program reaches it through media_readers.h.
// Pure functions: no state, any thread.
#include "app/src/logic/media/image_decode.h"
#include "app/src/logic/media/image_hash.h"

#include <QByteArray>
#include <QImage>

#include <optional>

// Decodes, applies the EXIF orientation, shrinks to a 32x32 grey thumbnail and
// hashes it. Nothing for undecodable bytes or a side under 8 pixels. `scale`
// reduced lets the JPEG decoder skip detail the 32x32 grid averages away.
// The decode's share of the pixel budget is held until the hash is made;
// nothing when `cancel` is set while waiting for it.
std::optional<ImageFingerprint> fingerprintImage(const QByteArray& bytes, DecodeScale scale = DecodeScale::reduced,
                                                 const CancelToken& cancel = CancelToken());

// Grey levels (0.299 R + 0.587 G + 0.114 B) of the image shrunk to 32x32:
// nearest sample for palette images, box average of every source pixel
// otherwise (channel means truncated to the channel type). `reduction` is how
// many full-size pixels each pixel of `image` stands for along each side: the
// boxes are laid out on the full-size grid, so a reduced decode averages the
// same parts of the picture as a full one.
Matrix32 greyThumbnail(const QImage& image, bool palette, int reduction = 1);
