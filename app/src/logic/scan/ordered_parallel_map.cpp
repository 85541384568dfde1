#include "app/src/logic/scan/ordered_parallel_map.h"

#include <algorithm>

OrderedJobs::OrderedJobs(WorkPool& pool, std::size_t count, std::size_t window, StagePriority priority,
                         std::function<void(std::size_t)> run)
    : pool_(pool), count_(count), window_(window), priority_(priority), run_(std::move(run)) {
  tickets_.reserve(count_);
  // The first window starts at once, before the engine asks for anything.
  submitThrough(std::min(count_, window_ + 1));
}

OrderedJobs::~OrderedJobs() {
  for (const WorkPool::Ticket& ticket : tickets_) {
    if (ticket) pool_.abandon(ticket);
  }
}

void OrderedJobs::submitThrough(std::size_t end) {
  const std::size_t begin = tickets_.size();
  if (end <= begin) return;
  tickets_.resize(end);
  const auto submit = [&](std::size_t i) { tickets_[i] = pool_.submit([this, i] { run_(i); }, priority_ == StagePriority::urgent); };
  if (priority_ == StagePriority::urgent) {
    // Each goes to the front of the queue: last first, so they start in order.
    for (std::size_t i = end; i-- > begin;) submit(i);
  } else {
    for (std::size_t i = begin; i < end; ++i) submit(i);
  }
}

void OrderedJobs::wait(std::size_t index) {
  submitThrough(std::min(count_, index + window_ + 1));
  pool_.wait(tickets_[index]);
  tickets_[index].reset();
}

int workWidth(int requested, const QStringList& roots) { return requested > 0 ? requested : defaultWorkWidth(roots); }
