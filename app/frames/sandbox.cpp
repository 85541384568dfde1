#include "app/frames/sandbox.h"

#include <seccomp.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace {

// Address space: an 8K picture's decoder with its reference frames fits
// well within this; a header that makes a decoder allocate more is stopped.
constexpr rlim_t kAddressSpaceBytes = rlim_t{2} << 30;
// The CPU time a whole helper may ever use; each job sets its own share below.
constexpr rlim_t kCpuSecondsCeiling = 24 * 3600;

bool limit(int resource, rlim_t soft, rlim_t hard) {
  const rlimit value{soft, hard};
  return setrlimit(resource, &value) == 0;
}

bool closeOtherDescriptors() {
  // Nothing the scan's process had open may be reached from here.
  return syscall(SYS_close_range, 3u, ~0u, 0u) == 0;
}

bool installFilter() {
  scmp_filter_ctx filter = seccomp_init(SCMP_ACT_KILL_PROCESS);
  if (!filter) return false;
  bool ok = true;
  const auto allow = [&](int call) { ok = ok && seccomp_rule_add(filter, SCMP_ACT_ALLOW, call, 0) == 0; };
  // Talking to the scan: standard input and output only.
  ok = ok && seccomp_rule_add(filter, SCMP_ACT_ALLOW, SCMP_SYS(read), 1, SCMP_A0(SCMP_CMP_EQ, 0)) == 0;
  ok = ok && seccomp_rule_add(filter, SCMP_ACT_ALLOW, SCMP_SYS(write), 1, SCMP_A0(SCMP_CMP_EQ, 1)) == 0;
  // Memory, never executable.
  allow(SCMP_SYS(brk));
  allow(SCMP_SYS(munmap));
  allow(SCMP_SYS(mremap));
  allow(SCMP_SYS(madvise));
  ok = ok && seccomp_rule_add(filter, SCMP_ACT_ALLOW, SCMP_SYS(mmap), 1,
                              SCMP_A2(SCMP_CMP_MASKED_EQ, PROT_EXEC, 0)) == 0;
  ok = ok && seccomp_rule_add(filter, SCMP_ACT_ALLOW, SCMP_SYS(mprotect), 1,
                              SCMP_A2(SCMP_CMP_MASKED_EQ, PROT_EXEC, 0)) == 0;
  // Clocks, the CPU share of each job (its own, CPU time only), and leaving.
  allow(SCMP_SYS(clock_gettime));
  allow(SCMP_SYS(gettimeofday));
  allow(SCMP_SYS(getrusage));
  ok = ok && seccomp_rule_add(filter, SCMP_ACT_ALLOW, SCMP_SYS(prlimit64), 2, SCMP_A0(SCMP_CMP_EQ, 0),
                              SCMP_A1(SCMP_CMP_EQ, RLIMIT_CPU)) == 0;
  ok = ok && seccomp_rule_add(filter, SCMP_ACT_ALLOW, SCMP_SYS(setrlimit), 1, SCMP_A0(SCMP_CMP_EQ, RLIMIT_CPU)) == 0;
  allow(SCMP_SYS(futex));
  allow(SCMP_SYS(rt_sigreturn));
  allow(SCMP_SYS(exit));
  allow(SCMP_SYS(exit_group));
  ok = ok && seccomp_load(filter) == 0;
  seccomp_release(filter);
  return ok;
}

}  // namespace

bool enterSandbox() {
  if (!closeOtherDescriptors()) return false;
  if (!limit(RLIMIT_CORE, 0, 0) || !limit(RLIMIT_FSIZE, 0, 0)) return false;
#if !defined(__SANITIZE_ADDRESS__)
  // AddressSanitizer reserves terabytes of address space up front.
  if (!limit(RLIMIT_AS, kAddressSpaceBytes, kAddressSpaceBytes)) return false;
#endif
  if (!limit(RLIMIT_CPU, kCpuSecondsCeiling, kCpuSecondsCeiling)) return false;
  if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 || prctl(PR_SET_DUMPABLE, 0, 0, 0, 0) != 0) return false;
  return installFilter();
}

void allowCpuSeconds(unsigned seconds) {
  rusage used{};
  if (getrusage(RUSAGE_SELF, &used) != 0) return;
  const rlim_t spent = static_cast<rlim_t>(used.ru_utime.tv_sec + used.ru_stime.tv_sec) + 1;
  rlim_t soft = spent + seconds;
  if (soft > kCpuSecondsCeiling) soft = kCpuSecondsCeiling;
  limit(RLIMIT_CPU, soft, kCpuSecondsCeiling);
}
