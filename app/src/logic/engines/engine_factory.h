#pragma once
// Picks the engine for the options' kind and runs one scan on the calling
// thread, reading through `fs`. `workers` is the per-file thread count; 0
// chooses it from the roots.
#include "app/src/logic/engines/scan_engine.h"

void runEngineFor(const FileSystem& fs, const ScanOptions& options, const CancelToken& cancel, const EmitFn& emit,
                  int workers = 0);
