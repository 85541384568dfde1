#include "app/src/logic/hashing.h"
