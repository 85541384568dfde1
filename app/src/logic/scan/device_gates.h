#pragma once
// Reading apart from hashing: one read gate per device, as wide as its kind
// allows (readStreamsFor), and one CPU gate as wide as the cores, so a disk
// that must be read one file at a time still has its files hashed on every
// core. Built on the engine's thread before any job runs; afterwards only
// gatesFor() is called, from any thread.
#include "app/src/logic/scan/hashing.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

struct DeviceSample {
  std::uint64_t device = 0;
  QString path;  // any file on that device
};

class DeviceGates {
 public:
  DeviceGates(const std::vector<DeviceSample>& devices, int cpuWidth);
  DeviceGates(const DeviceGates&) = delete;
  DeviceGates& operator=(const DeviceGates&) = delete;

  // The gates for a file on `device`; a device not sampled reads unlimited.
  HashGates gatesFor(std::uint64_t device);

 private:
  std::unordered_map<std::uint64_t, std::unique_ptr<Gate>> reads_;
  Gate cpu_;
};
