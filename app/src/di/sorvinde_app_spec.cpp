#include "app/src/di/sorvinde_app_spec.h"

const AppSpec& sorvindeAppSpec() {
  // Version and web address come from the build (SORVINDE_WEBSITE in
  // CMakeLists.txt); with no address the shell shows no link.
  static const AppSpec spec{
      QStringLiteral("sorvinde"),
      QStringLiteral("Sorvinde"),
      QStringLiteral(SORVINDE_VERSION),
      QStringLiteral("Tovrel"),
      QStringLiteral(SORVINDE_WEBSITE),
      QSizeF(1100, 760),
      QSizeF(680, 480),
  };
  return spec;
}
