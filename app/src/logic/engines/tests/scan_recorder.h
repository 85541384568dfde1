#pragma once
// Collects a scan's events for assertions.
#include "app/src/logic/engines/scan_engine.h"
#include "app/src/logic/grouping/group_fold.h"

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

  // Each group report with its group as the window and the command line list
  // it right after that report: a report of a grown group carries only the
  // members that joined, GroupFold unites them with the rest.
  std::vector<GroupFoundEvent> reportsAsListed() const {
    std::vector<GroupFoundEvent> out;
    GroupFold fold;
    for (const GroupFoundEvent& report : all<GroupFoundEvent>()) {
      fold.add(report);
      for (const DuplicateGroup& listed : fold.groups()) {
        if (listed.key == report.group.key) out.push_back(GroupFoundEvent{listed, report.removedKeys});
      }
    }
    return out;
  }

  int terminalCount() const {
    int n = 0;
    for (const ScanEvent& e : events) n += isTerminal(e) ? 1 : 0;
    return n;
  }
};
