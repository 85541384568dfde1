#pragma once
// sorvinde-scan as a user runs it: a separate process with its home, data and
// cache folders inside the test's tree, so no run touches the real ones.
#include "testing/temp_tree.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <string>

struct ScanRun {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// `program`: another copy of the scanner; `extra`: more of its environment.
inline ScanRun runScan(const QStringList& args, const TempTree& tree,
                       const QString& program = QStringLiteral(SORVINDE_SCAN_BINARY),
                       const QProcessEnvironment& extra = {}) {
  QProcess process;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("HOME", QString::fromStdString(tree.path("home")));
  env.insert("XDG_DATA_HOME", QString::fromStdString(tree.path("home/data")));
  env.insert("XDG_CACHE_HOME", QString::fromStdString(tree.path("home/cache")));
  env.insert(extra);
  process.setProcessEnvironment(env);
  process.start(program, args);
  process.waitForFinished(120000);
  return ScanRun{process.exitCode(), process.readAllStandardOutput().toStdString(),
                 process.readAllStandardError().toStdString()};
}
