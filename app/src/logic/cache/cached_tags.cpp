/*
 * Serves a song's tag record from a snapshot loaded once for many files, else reads it and hands
 * it to the cache.
 */
#include "app/src/logic/cache/cached_tags.h"

#include "app/src/logic/media/audio_tags.h"
#include "app/src/logic/cache/cache_records.h"

CacheSnapshot loadTags(ScanCache* cache, const std::vector<FoundFile>& files) {
  if (!cache) return {};
  std::vector<QString> paths;
  paths.reserve(files.size());
  for (const FoundFile& f : files) paths.push_back(f.path);
  return cache->load(CacheKind::tags, cache_tag::tags, paths);
}

CachedTags tagsOf(const FileSystem& fs, const FoundFile& file, const CacheSnapshot& snapshot, ScanCache* cache) {
  if (const QByteArray* value = snapshot.find(file.path, file.disk)) {
    // A stored "no usable title" is a hit too; bytes that fail to decode fall through to a read.
    if (std::optional<std::optional<AudioFileInfo>> hit = decodeTagsValue(*value)) return {std::move(*hit), true};
  }
  CachedTags read{readAudioInfo(fs, file.path), false};
  if (cache) cache->store(CacheKind::tags, cache_tag::tags, file.path, file.disk, encodeTagsValue(read.info));
  return read;
}
