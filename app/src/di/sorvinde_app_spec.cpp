#include "app/src/di/sorvinde_app_spec.h"

const AppSpec& sorvindeAppSpec() {
  static const AppSpec spec{
      QStringLiteral("sorvinde"),
      QStringLiteral("Sorvinde"),
      QStringLiteral("0.6.1"),
      QStringLiteral("Tovrel"),
      QStringLiteral("https://tovrel.example"),
      QSizeF(1100, 760),
      QSizeF(680, 480),
  };
  return spec;
}
