// The tag reader over arbitrary file content. The first byte picks the
// extension (and so TagLib's parser); the rest is the file, served from the
// in-memory file system so no input touches the disk.
#include "app/src/logic/media/audio_tags.h"
#include "fuzz/fuzz_support.h"
#include "testing/memory_file_system.h"

#include <array>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  initFuzzing();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::array<const char*, 9> kExtensions = {".mp3", ".flac", ".ogg", ".oga", ".m4a",
                                                          ".mp4", ".wav",  ".wma", ".ape"};
  if (size < 1) return 0;
  const QString path = QStringLiteral("/fuzz/input") + QLatin1String(kExtensions[data[0] % kExtensions.size()]);
  MemoryFileSystem fs;
  fs.write(path, QByteArray(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1)));
  readAudioInfo(fs, path);
  return 0;
}
