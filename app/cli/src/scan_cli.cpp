#include "app/cli/src/scan_cli.h"

int runScanCli(int, char**) { return 0; }
