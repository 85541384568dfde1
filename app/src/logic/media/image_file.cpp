/*
 * Reads an image through one open file, so the layout check and the final read work on the same
 * handle; every early plain return is the default outcome, unreadable.
 */
#include "app/src/logic/media/image_file.h"

#include "app/src/logic/media/container_checks.h"
#include "core/src/platform/file_range.h"

ImageFileRead readImageFile(const FileSystem& fs, const QString& path, std::int64_t maxBytes) {
  const FsResult<OpenFile> opened = fs.openForReading(path);
  if (!opened.ok()) return {};
  const OpenFile& file = *opened.value;
  const std::int64_t size = file.status().size;
  if (size > maxBytes) return {};
  // A range that cannot be read reaches the layout check as empty bytes, not as an error.
  const ReadAt read = [&file](std::int64_t offset, std::int64_t length) {
    return readRange(file, offset, length).value_or(QByteArray());
  };
  const ImageLayout layout = checkImageLayout(read, size);
  if (layout.refused) return {ImageFileRead::Outcome::refused, {}};
  std::optional<QByteArray> bytes = readRange(file, 0, layout.extent);
  if (!bytes) return {};
  return {ImageFileRead::Outcome::read, std::move(*bytes)};
}
