// The settings loader over arbitrary file content: load, read the keys the
// program reads, then change one value so the map is encoded again.
#include "core/src/services/settings.h"
#include "fuzz/fuzz_support.h"
#include "core/src/platform/native_path.h"

#include <fcntl.h>
#include <unistd.h>

#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  initFuzzing();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string file = toNativePath(scratchFolder()) + "/settings.json";
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return 0;
  const bool written = ::write(fd, data, size) == static_cast<ssize_t>(size);
  ::close(fd);
  if (!written) return 0;

  std::string encoded;
  JsonSettingsService settings(scratchFolder(), [&](const QString&, const std::string& bytes) -> std::optional<QString> {
    encoded = bytes;
    return std::nullopt;
  });
  for (const char* key : {"themeMode", "locale", "roots", "mode", "mode.images.similarity", "mode.music.tolerance", ""}) {
    settings.getString(QString::fromLatin1(key));
    settings.getInt(QString::fromLatin1(key));
    settings.getBool(QString::fromLatin1(key));
  }
  settings.setInt(QStringLiteral("mode.images.similarity"), 90);
  settings.waitForWrites();
  if (encoded.empty()) __builtin_trap();
  // A damaged input was kept aside by the write: don't let them pile up.
  if (const std::optional<QString> keptAs = settings.damagedFileKeptAs()) ::unlink(toNativePath(*keptAs).c_str());
  return 0;
}
