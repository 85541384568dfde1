/*
 * Works out the running test and the totals on each call, so there is no stored sum to keep in
 * step with the groups.
 */
#include "app/src/di/scan_ui_state.h"

bool ScanUiState::isRunning() const {
  return phase == ScanPhase::enumerating || phase == ScanPhase::hashing || phase == ScanPhase::comparing;
}

std::int64_t ScanUiState::wastedBytes() const {
  std::int64_t sum = 0;
  for (const DuplicateGroup& group : groups) sum += group.wastedBytes();
  return sum;
}

std::int64_t ScanUiState::duplicateCount() const {
  std::int64_t sum = 0;
  // A group of three files adds 2.
  for (const DuplicateGroup& group : groups) sum += static_cast<std::int64_t>(group.files.size()) - 1;
  return sum;
}
