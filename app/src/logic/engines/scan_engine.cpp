#include "app/src/logic/engines/scan_engine.h"
