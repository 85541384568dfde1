#pragma once
// The window's entries in English over a hand-fed scanner, for widget tests
// that start scans without scanning.
#include "app/src/di/sorvinde_entries.h"
#include "app/src/logic/pipeline/tests/hand_fed_scanner.h"
#include "core/src/app/locale_controller.h"
#include "core/src/app/state_container.h"

#include <memory>
#include <optional>

// `scanner` points at the scanner once the container makes it.
inline void defineEntriesOverHandFedScanner(StateContainer& container, HandFedScanner*& scanner) {
  container.define<TovrelLocaleController>([](StateContainer& c) {
    LocaleSources english{[] { return std::optional<QString>(QStringLiteral("en")); }, {}, {}};
    return std::make_unique<TovrelLocaleController>(c.settings(), english);
  });
  defineSorvindeEntries(container);
  container.define<Scanner>([&scanner](StateContainer&) {
    auto made = std::make_unique<HandFedScanner>();
    scanner = made.get();
    return made;
  });
}
