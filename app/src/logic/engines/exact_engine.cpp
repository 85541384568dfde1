#include "app/src/logic/engines/exact_engine.h"
