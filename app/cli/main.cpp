/*
 * Hands the command line to runScanCli and exits with its result.
 */
#include "app/cli/src/scan_cli.h"

int main(int argc, char** argv) { return runScanCli(argc, argv); }
