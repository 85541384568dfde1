// Sorvinde's entry point: the app identity, the home screen and the
// application's state entries, handed to the shared shell's start-up.
#include "app/src/di/sorvinde_app_spec.h"
#include "app/src/ui/home.h"
#include "core/src/app/bootstrap.h"

int main(int argc, char** argv) {
  return TovrelBootstrap::run(argc, argv, sorvindeAppSpec(), buildSorvindeHome, {defineSorvindeHomeEntries});
}
