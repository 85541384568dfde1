#pragma once
// Confines the helper before it reads anything it is sent: no descriptors
// but standard input, output and error, a memory ceiling, no core files, no
// files written, no new privileges, and a seccomp filter that allows only
// what decoding into memory and talking over the two standard descriptors
// need. Anything else ends the process, which the scan takes as "could not
// be read".

// Applies every limit; false when one could not be applied (the helper then
// refuses to work).
bool enterSandbox();

// Lets the process spend `seconds` more CPU time from now before the kernel
// stops it.
void allowCpuSeconds(unsigned seconds);
