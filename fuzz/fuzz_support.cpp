/*
 * Sets up what fuzz targets share in one process; the application object and the folder are
 * function-level statics, so later calls reuse them.
 */
#include "fuzz/fuzz_support.h"


#include <QCoreApplication>
#include <QDir>
#include <QLoggingCategory>
#include <QtGlobal>

#include <unistd.h>

#include <cstdlib>
#include <string>

namespace {

void quietMessages(QtMsgType, const QMessageLogContext&, const QString&) {}

}  // namespace

void initFuzzing() {
  // QCoreApplication keeps references to these arguments, so they must live as long as it does.
  static int argc = 1;
  static char name[] = "fuzz";
  static char* argv[] = {name, nullptr};
  static QCoreApplication app(argc, argv);
  // Readers complain about every broken input; the fuzzer's own output is
  // what matters.
  qInstallMessageHandler(quietMessages);
  QLoggingCategory::setFilterRules(QStringLiteral("*=false"));
}

const QString& scratchFolder() {
  static const QString folder = [] {
    const std::string base = QDir("/dev/shm").exists() && access("/dev/shm", W_OK) == 0 ? "/dev/shm" : QDir::tempPath().toStdString();
    std::string pattern = base + "/sorvinde_fuzz_XXXXXX";
    // mkdtemp writes the name it chose over the X's in pattern, which is then returned.
    if (!mkdtemp(pattern.data())) std::abort();
    return QString::fromStdString(pattern);
  }();
  return folder;
}
