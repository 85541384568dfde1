/*
 * Connects settings, locale, scanner and scan controller to one results area, so that a test can
 * push scan events in with feed() and then look at the widget. The settings live in a temporary
 * folder that the harness owns. makeGroup() supplies duplicate groups with fixed dates, so what is
 * drawn from them does not vary from run to run.
 */
#pragma once
// A results area over a real scan controller (with a scanner that never
// starts) and an English locale, for the widget tests and the screenshots.
#include "app/src/di/scan_controller.h"
#include "app/src/logic/pipeline/scanner.h"
#include "app/src/ui/results_area.h"
#include "app/src/ui/thumbnail_cache.h"
#include "core/src/app/locale_controller.h"
#include "core/src/platform/native_path.h"
#include "core/src/services/settings.h"
#include "testing/memory_file_system.h"
#include "testing/temp_tree.h"

#include <QCoreApplication>

#include <memory>

class ResultsHarness {
 public:
  // Only the first locale source gives a value; the other two stay empty.
  explicit ResultsHarness(const QString& language = QStringLiteral("en"))
      : settings_(pathFromNative(tree_.path("settings"))),
        locale_(settings_, LocaleSources{[language] { return std::optional<QString>(language); },
                                         [] { return std::optional<QString>(); },
                                         [] { return std::optional<QString>(); }}),
        scanner_(localFileSystem()),
        scan_(scanner_, localFileSystem()),
        area_(std::make_unique<ResultsArea>(scan_, locale_, cache_, localFileSystem())) {
    area_->resize(900, 640);
  }

  ScanController& scan() { return scan_; }
  ResultsArea& area() { return *area_; }
  TovrelLocaleController& locale() { return locale_; }
  ThumbnailCache& cache() { return cache_; }
  const TempTree& tree() const { return tree_; }

  // Feeds events and draws the outcome.
  void feed(std::initializer_list<ScanEvent> events) {
    // All events go in before the single flush, so a test that needs a state in between must call
    // feed() more than once.
    for (const ScanEvent& event : events) scan_.onEvent(event);
    area_->flush();
  }

 private:
  // The order matters: members are built from top to bottom, each from those above it, and
  // destroyed in reverse, so the area goes first.
  TempTree tree_;
  JsonSettingsService settings_;
  TovrelLocaleController locale_;
  DuplicateScanner scanner_;
  ScanController scan_;
  ThumbnailCache cache_;
  std::unique_ptr<ResultsArea> area_;
};

inline DuplicateGroup makeGroup(const QString& key, const QStringList& paths, std::int64_t size = 1000,
                                FileInformation info = {}) {
  DuplicateGroup g;
  g.key = key;
  g.size = size;
  const QDateTime base(QDate(2024, 3, 7), QTime(10, 0));
  for (int i = 0; i < paths.size(); ++i) {
    // The first path is the original, and each file is a day younger than the one before: index 2
    // gets 9 March 2024, 10:00.
    g.files.append({paths[i], size, base.addDays(i), i == 0, info, MemoryFileSystem::statusFor(paths[i], size)});
  }
  return g;
}
