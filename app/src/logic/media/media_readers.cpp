/*
 * Finds the media readers module on disk, opens it with dlopen and hands out the readers object it
 * exports. mediaReaders() asks programMediaReaders(), which searches once and keeps the outcome,
 * good or bad; loadMediaReaders() does the opening. Failures travel as error text in
 * MediaReadersLoad until mediaReaders() turns them into an exception.
 */
#include "app/src/logic/media/media_readers.h"

#include <dlfcn.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace {

QString failure(const std::string& path, const QString& why) {
  return QStringLiteral("the media readers (%1) could not be loaded: %2").arg(QString::fromLocal8Bit(path), why);
}

std::string executableFolder() {
  char self[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  // readlink adds no terminating zero, so the path is built from the returned length.
  if (n <= 0) return {};
  const std::string path(self, static_cast<std::size_t>(n));
  // The slash stays, so /opt/app/bin/prog gives /opt/app/bin/ and a file name can be appended
  // directly.
  return path.substr(0, path.rfind('/') + 1);
}

bool exists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

}  // namespace

MediaReadersLoad loadMediaReaders(const std::string& path) {
  // Kept open for the life of the process: the readers live in it.
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module) return {nullptr, failure(path, QString::fromLocal8Bit(dlerror()))};
  const auto entry = reinterpret_cast<MediaReadersEntry>(dlsym(module, kMediaReadersEntryName));
  if (!entry) {
    dlclose(module);
    return {nullptr, failure(path, QStringLiteral("it is not a media readers module"))};
  }
  // The version is settled before any virtual call, because another build's class may have a
  // different table of methods.
  const MediaReaders* readers = entry(MediaReaders::kInterfaceVersion);
  if (!readers) {
    dlclose(module);
    return {nullptr, failure(path, QStringLiteral("it belongs to another version of the program"))};
  }
  return {readers, {}};
}

const MediaReadersLoad& programMediaReaders() {
  static const MediaReadersLoad load = [] {
    // Beside the program in a build folder; in the library folder when installed.
    const std::string folder = executableFolder();
    const std::vector<std::string> places{folder + kMediaModuleFileName,
                                          folder + SORVINDE_MEDIA_MODULE_FROM_PROGRAM "/" + kMediaModuleFileName};
    for (const std::string& place : places) {
      // The first place that exists decides: if its module fails to load, the second is not tried.
      if (exists(place)) return loadMediaReaders(place);
    }
    return MediaReadersLoad{nullptr, failure(places.back(), QStringLiteral("the file is missing"))};
  }();
  return load;
}

const MediaReaders& mediaReaders() {
  const MediaReadersLoad& load = programMediaReaders();
  if (!load.readers) throw MediaReadersMissing(load.error.toStdString());
  return *load.readers;
}
