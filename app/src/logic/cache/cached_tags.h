#pragma once
// A song's tag record through the scan cache, for the music and sound
// engines: the stored record while the file is unchanged, else read and
// stored. Any thread.
#include "app/src/logic/scan/models.h"
#include "app/src/logic/cache/scan_cache.h"
#include "core/src/platform/file_system.h"

#include <vector>

struct CachedTags {
  std::optional<AudioFileInfo> info;  // none: no usable title
  bool fromCache = false;
};

// The stored records of the files (an empty snapshot without a cache).
CacheSnapshot loadTags(ScanCache* cache, const std::vector<FoundFile>& files);

// `file`'s record from `snapshot`, else readAudioInfo's through `fs`, kept in
// `cache` when there is one.
CachedTags tagsOf(const FileSystem& fs, const FoundFile& file, const CacheSnapshot& snapshot, ScanCache* cache);
