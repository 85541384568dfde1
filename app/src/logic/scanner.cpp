#include "app/src/logic/scanner.h"
