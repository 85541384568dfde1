#pragma once
// Collects a scan's events for assertions.
#include "app/src/logic/engines/scan_engine.h"

#include <vector>

struct ScanRecorder {
  std::vector<ScanEvent> events;
  // Runs before an event is recorded; lets a test act mid-scan.
  std::function<void(const ScanEvent&)> onEvent;

  EmitFn emitter() {
    return [this](const ScanEvent& e) {
      if (onEvent) onEvent(e);
      events.push_back(e);
    };
  }

  template <typename T>
  std::vector<T> all() const {
    std::vector<T> out;
    for (const ScanEvent& e : events) {
      if (const T* t = std::get_if<T>(&e)) out.push_back(*t);
    }
    return out;
  }

  int terminalCount() const {
    int n = 0;
    for (const ScanEvent& e : events) n += isTerminal(e) ? 1 : 0;
    return n;
  }
};
