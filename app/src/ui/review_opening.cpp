/*
 * Reads a saved review, compares its members with the disk and fills in fresh media details for
 * the modes that need them. openReviewFile() runs these steps in order; withMemberDetails() takes
 * the image or the audio path by mode and overwrites each member's `info`. A member that cannot be
 * read does not stop the others.
 */
#include "app/src/ui/review_opening.h"

#include "app/src/logic/media/image_decode.h"
#include "app/src/logic/media/image_file.h"
#include "app/src/logic/media/media_readers.h"

#include <QBuffer>
#include <QImageReader>

#include <algorithm>

namespace {

// As the image scan reads them: no larger image file is read at all.
constexpr std::int64_t kMaxImageBytes = std::int64_t{512} << 20;

ImageFileInfo imageDetails(const FileSystem& fs, const MediaReaders& readers, const DuplicateFile& file) {
  ImageFileInfo info;
  info.fileSize = file.size;
  const ImageFileRead read = readImageFile(fs, file.path, kMaxImageBytes);
  // A failed read still returns the size held in the record; the other details are not filled in.
  if (read.outcome != ImageFileRead::Outcome::read) return info;
  QBuffer buffer;
  buffer.setData(read.bytes);
  QImageReader reader(&buffer);
  // Only the header is read: the size is declared there.
  if (restrictToAcceptedFormat(reader, read.bytes)) {
    const QSize size = reader.size();
    // An unknown size comes back as -1 by -1 and is stored as 0 by 0.
    info.width = std::max(0, size.width());
    info.height = std::max(0, size.height());
  }
  info.format = detectImageFormat(read.bytes);
  info.exif = readers.exif(read.bytes);
  return info;
}

}  // namespace

QList<DuplicateGroup> withMemberDetails(const FileSystem& fs, ScanMode mode, QList<DuplicateGroup> groups) {
  if (mode == ScanMode::exact) return groups;
  // Without the media readers the members show what the report holds.
  const MediaReaders* readers = programMediaReaders().readers;
  if (!readers) return groups;
  for (DuplicateGroup& group : groups) {
    for (DuplicateFile& file : group.files) {
      if (mode == ScanMode::images) {
        file.info = imageDetails(fs, *readers, file);
      } else {
        file.info = readers->audioInfo(fs, file.path).value_or(AudioFileInfo{});
      }
    }
  }
  return groups;
}

OpenedReview openReviewFile(const FileSystem& fs, const QString& path) {
  OpenedReview opened;
  opened.read = readReviewReport(fs, path);
  if (!opened.read.report) return opened;
  ReviewReport& report = *opened.read.report;
  opened.changed = changedMembers(fs, report.groups);
  // `report` refers into `opened`, so the groups moved out here come back, with their details,
  // into the value that is returned.
  report.groups = withMemberDetails(fs, report.request.mode(), std::move(report.groups));
  return opened;
}
