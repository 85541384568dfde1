// The tag reader over arbitrary file content. The first byte picks the
// extension (and so TagLib's parser); the rest is the file, written to a
// scratch folder in memory because the reader opens files by path.
#include "app/src/logic/audio_tags.h"
#include "core/src/platform/native_path.h"
#include "fuzz/fuzz_support.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  initFuzzing();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::array<const char*, 9> kExtensions = {".mp3", ".flac", ".ogg", ".oga", ".m4a",
                                                          ".mp4", ".wav",  ".wma", ".ape"};
  if (size < 1) return 0;
  const std::string path =
      toNativePath(scratchFolder()) + "/input" + kExtensions[data[0] % kExtensions.size()];
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return 0;
  const bool written = ::write(fd, data + 1, size - 1) == static_cast<ssize_t>(size - 1);
  ::close(fd);
  if (written) readAudioInfo(pathFromNative(path));
  ::unlink(path.c_str());
  return 0;
}
