#pragma once
// The list of groups and members marked "Not duplicates": read from the
// scan cache's database file on first use, changed by hide and bringBack,
// each change stored before it is published. The scan controller reads it
// when a scan starts; the "Hidden groups" dialog draws it.
//
// Thread rules: interface thread only. Each change is one short write to a
// small table.
#include "app/src/logic/cache/hidden_group_store.h"

#include <QObject>

class HiddenGroupsController : public QObject {
  Q_OBJECT
 public:
  HiddenGroupsController(const FileSystem& fs, QString databasePath, QObject* parent = nullptr);

  // The list as stored; empty when the file cannot be used.
  const HiddenGroups& value() const;
  // False when the file cannot be used (then nothing changed).
  bool available() const;

  // Stores `entry` and publishes the list. False when it could not be kept.
  bool hide(const HiddenEntry& entry);
  // Forgets `entry`: its groups are listed again from the next scan on.
  bool bringBack(const HiddenEntry& entry);

 Q_SIGNALS:
  void changed(const HiddenGroups& value);

 private:
  void reload() const;

  HiddenGroupStore store_;
  mutable std::optional<HiddenGroups> value_;
  mutable bool loaded_ = false;
};
