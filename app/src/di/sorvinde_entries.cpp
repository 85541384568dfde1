/*
 * Registers how the scanner, its helpers and the option controllers are built, and gathers the
 * match options into one bundle. The builders fetch what they depend on from the container, so
 * reading the scan controller also brings up the scanner, the file system and the hidden groups.
 * The settings reset is the one step that works on the store during registration.
 */
#include "app/src/di/sorvinde_entries.h"

#include "app/src/di/hidden_groups_controller.h"
#include "app/src/di/option_controllers.h"
#include "app/src/di/scan_controller.h"
#include "app/src/logic/cache/scan_cache.h"
#include "app/src/logic/pipeline/scanner.h"
#include "core/src/app/state_container.h"

namespace {

// Fits a controller whose constructor takes the container's settings; one that needs more gets its
// own define call.
template <class Controller>
void defineOption(StateContainer& container) {
  container.define<Controller>([](StateContainer& c) { return std::make_unique<Controller>(c.settings()); });
}

}  // namespace

void defineSorvindeEntries(StateContainer& container) {
  // An entry defined beforehand is kept, and the scanner, the cache, the hidden groups and the
  // scan controller then all work on that file system.
  if (!container.isDefined<FileSystemEntry>()) {
    container.define<FileSystemEntry>(
        [](StateContainer&) { return std::make_unique<FileSystemEntry>(FileSystemEntry{localFileSystem()}); });
  }
  // The cache opens its database on the first scan's worker thread.
  container.define<Scanner>(
      [](StateContainer& c) {
        const FileSystem& fs = c.get<FileSystemEntry>().fileSystem;
        return std::make_unique<DuplicateScanner>(fs, nullptr, 10000,
                                                  std::make_shared<ScanCache>(fs, ScanCache::defaultPath()));
      },
                            [](Scanner& scanner) { scanner.dispose(); });
  // Beside the scan cache, in its file.
  container.define<HiddenGroupsController>([](StateContainer& c) {
    return std::make_unique<HiddenGroupsController>(c.get<FileSystemEntry>().fileSystem, ScanCache::defaultPath());
  });
  // The controller holds plain references to the scanner and the file system and a plain pointer
  // to the hidden groups. Fetching them here builds them first, and they have to stay alive as
  // long as it does.
  container.define<ScanController>(
      [](StateContainer& c) {
        auto controller = std::make_unique<ScanController>(c.get<Scanner>(), c.get<FileSystemEntry>().fileSystem);
        controller->setHiddenGroups(&c.get<HiddenGroupsController>());
        return controller;
      },
                                    [](ScanController& controller) { controller.dispose(); });

  // Before any option controller reads the store.
  resetMatchDefaultsIfNeeded(container.settings());
  defineOption<FoldersController>(container);
  defineOption<ScanModeController>(container);
  defineOption<ExactMinSizeController>(container);
  defineOption<ImageMinSizeController>(container);
  defineOption<ImageSimilarityPercentController>(container);
  defineOption<MusicFieldsController>(container);
  defineOption<MusicFuzzyController>(container);
  defineOption<MusicFuzzyPercentController>(container);
  defineOption<MusicToleranceController>(container);
  defineOption<SoundDurationController>(container);
  defineOption<SoundThresholdController>(container);
  defineOption<VideoSimilarityController>(container);
  defineOption<VideoMinSizeController>(container);
  defineOption<VideoDurationToleranceController>(container);
  defineOption<MaxSizeController>(container);
  defineOption<ExclusionsController>(container);
  defineOption<ReferenceFoldersController>(container);
  defineOption<KeepRuleController>(container);
}

OptionControllers optionControllersOf(StateContainer& c) {
  // The values are matched to the members by position, so this order must follow the declaration
  // of OptionControllers, not the order of registration above: image similarity comes before image
  // size here. Each get also builds a controller not read before. The folders and the scan mode
  // are not part of the bundle.
  return OptionControllers{c.get<ExactMinSizeController>(),   c.get<ImageSimilarityPercentController>(),
                           c.get<ImageMinSizeController>(),   c.get<MusicFieldsController>(),
                           c.get<MusicFuzzyController>(),     c.get<MusicFuzzyPercentController>(),
                           c.get<MusicToleranceController>(), c.get<SoundThresholdController>(),
                           c.get<SoundDurationController>(),  c.get<VideoSimilarityController>(),
                           c.get<VideoMinSizeController>(),   c.get<VideoDurationToleranceController>(),
                           c.get<MaxSizeController>(),
                           c.get<ExclusionsController>(),     c.get<ReferenceFoldersController>(),
                           c.get<KeepRuleController>()};
}
