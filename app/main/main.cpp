// Sorvinde's entry point: the app identity and the home screen, handed to the
// shared shell's start-up.
#include "core/src/app/app_spec.h"
#include "core/src/app/bootstrap.h"
#include "core/src/app/shell.h"

namespace {

const AppSpec kSorvinde{
    QStringLiteral("sorvinde"),
    QStringLiteral("Sorvinde"),
    QStringLiteral("0.6.1"),
    QStringLiteral("Tovrel"),
    QStringLiteral("https://tovrel.example"),
    QSizeF(1100, 760),
    QSizeF(680, 480),
};

}  // namespace

int main(int argc, char** argv) {
  return TovrelBootstrap::run(argc, argv, kSorvinde,
                              [](StateContainer& container) { return new TovrelShell(container, nullptr); });
}
