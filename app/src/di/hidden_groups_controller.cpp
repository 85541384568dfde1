/*
 * Keeps a copy of the stored list that the first read fills and each change reloads, so readers
 * see what the store holds, not what was asked for.
 */
#include "app/src/di/hidden_groups_controller.h"

HiddenGroupsController::HiddenGroupsController(const FileSystem& fs, QString databasePath, QObject* parent)
    : QObject(parent), store_(fs, std::move(databasePath)) {}

void HiddenGroupsController::reload() const {
  value_ = store_.load();
  loaded_ = true;
}

// The reference points into the cached copy or a static empty list; hide and bringBack replace
// that copy, so take what you need before calling them.
const HiddenGroups& HiddenGroupsController::value() const {
  static const HiddenGroups kNone;
  if (!loaded_) reload();
  return value_ ? *value_ : kNone;
}

bool HiddenGroupsController::available() const {
  if (!loaded_) reload();
  return value_.has_value();
}

bool HiddenGroupsController::hide(const HiddenEntry& entry) {
  const bool stored = store_.add(entry);
  reload();
  Q_EMIT changed(value());
  return stored;
}

bool HiddenGroupsController::bringBack(const HiddenEntry& entry) {
  const bool stored = store_.remove(entry);
  reload();
  Q_EMIT changed(value());
  return stored;
}
