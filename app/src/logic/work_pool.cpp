#include "app/src/logic/work_pool.h"
