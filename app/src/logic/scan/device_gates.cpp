/*
 * Sets up the read gates once, then hands out pointers to gates it still owns, so it must outlive
 * their users.
 */
#include "app/src/logic/scan/device_gates.h"

#include "app/src/logic/scan/work_pool.h"

#include <algorithm>

DeviceGates::DeviceGates(const std::vector<DeviceSample>& devices, int cpuWidth) : cpu_(std::max(1, cpuWidth)) {
  for (const DeviceSample& sample : devices) {
    // A device's first sample decides its width.
    if (reads_.count(sample.device)) continue;
    const int width = readStreamsFor(storageKindOf(sample.path));
    reads_.emplace(sample.device, std::make_unique<Gate>(width));
  }
}

HashGates DeviceGates::gatesFor(std::uint64_t device) {
  const auto it = reads_.find(device);
  return HashGates{it == reads_.end() ? nullptr : it->second.get(), &cpu_};
}
