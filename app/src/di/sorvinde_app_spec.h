#pragma once
// This application's identity, handed to the shell at start-up.
#include "core/src/app/app_spec.h"

const AppSpec& sorvindeAppSpec();
