#pragma once
// sorvinde-scan: the engines without a window, for scripts and benchmarks.
// Returns the process exit code: 0 done, 1 scan failed, 2 usage, 130 cancelled.
int runScanCli(int argc, char** argv);
