#pragma once
// A scanner that tests and benchmarks drive by hand: it records every start,
// completes a start at once or, with `holdStarts`, when the test calls
// ready(), and delivers the events the test sends. It never scans.
#include "app/src/logic/pipeline/scanner.h"

#include <optional>
#include <utility>
#include <vector>

class HandFedScanner final : public Scanner {
 public:
  void start(const ScanOptions& options, StartCallback done) override {
    started.push_back(options);
    if (holdStarts) {
      pending = std::move(done);
    } else {
      done(std::nullopt);
    }
  }
  void cancel() override { ++cancels; }
  void dispose() override {}
  bool isRunning() const override { return false; }

  // Completes the held start, with an error or without.
  void ready(std::optional<QString> error = std::nullopt) {
    StartCallback done = std::move(pending);
    pending = nullptr;
    done(std::move(error));
  }
  void send(const ScanEvent& e) { Q_EMIT event(e); }

  bool holdStarts = false;
  std::vector<ScanOptions> started;
  int cancels = 0;
  StartCallback pending;
};
