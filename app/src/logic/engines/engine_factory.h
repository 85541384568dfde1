#pragma once
// Picks the engine for the options' kind and runs one scan on the calling
// thread, reading through `fs`. `workers` is the per-file thread count; 0
// chooses it from the roots. With a `cache`, the engine reads unchanged
// files' results from it and stores what it computes; the completed scan's
// statistics carry what went wrong with the cache, and its entries are
// written before the scan's last event.
#include "app/src/logic/engines/scan_engine.h"

void runEngineFor(const FileSystem& fs, const ScanOptions& options, const CancelToken& cancel, const EmitFn& emit,
                  int workers = 0, ScanCache* cache = nullptr);
