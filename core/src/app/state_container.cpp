/*
 * Creates entries on first read and tracks them in two structures: a lookup table of raw pointers
 * by type, and an owning list in order of completion. A read checks the lookup table first, then
 * runs the stored factory, which may read further entries through the same container. Supplied
 * objects skip the factory but join the same two structures. Disposal walks the owning list
 * backwards.
 */
#include "core/src/app/state_container.h"

#include "core/src/app/app_spec.h"
#include "core/src/services/settings.h"

#include <string>

namespace {

std::logic_error entryError(const char* what, std::type_index type) {
  return std::logic_error(std::string(what) + ": " + type.name());
}

}  // namespace

StateContainer::StateContainer() {
  // Placeholder that makes a read before the object is supplied fail with a named cause; supplying
  // removes this definition.
  define<AppSpec>([](StateContainer&) -> std::unique_ptr<AppSpec> {
    throw NotImplementedError("appSpecProvider must be overridden by TovrelBootstrap.run");
  });
  define<SettingsService>([](StateContainer&) -> std::unique_ptr<SettingsService> {
    throw NotImplementedError("settingsServiceProvider must be overridden by TovrelBootstrap.run");
  });
}

StateContainer::~StateContainer() { dispose(); }

void StateContainer::supplyAppSpec(const AppSpec& app) { supply(std::make_unique<AppSpec>(app)); }

void StateContainer::supplySettings(std::unique_ptr<SettingsService> settings) { supply(std::move(settings)); }

const AppSpec& StateContainer::appSpec() { return get<AppSpec>(); }

SettingsService& StateContainer::settings() { return get<SettingsService>(); }

void StateContainer::defineErased(std::type_index type, ErasedFactory make, ErasedDisposer dispose) {
  if (objects_.count(type)) throw entryError("state entry already created", type);
  definitions_[type] = Definition{std::move(make), std::move(dispose)};
}

void StateContainer::supplyErased(std::type_index type, std::shared_ptr<void> object, ErasedDisposer dispose) {
  if (disposed_) throw entryError("state container disposed", type);
  if (objects_.count(type)) throw entryError("state entry already created", type);
  definitions_.erase(type);
  remember(type, std::move(object), std::move(dispose));
}

void* StateContainer::getErased(std::type_index type) {
  if (const auto found = objects_.find(type); found != objects_.end()) return found->second;
  if (disposed_) throw entryError("state container disposed", type);
  const auto definition = definitions_.find(type);
  if (definition == definitions_.end()) throw entryError("no state entry defined", type);
  if (!building_.insert(type).second) throw entryError("state entry depends on itself", type);
  // Removes the mark on every exit, a throwing factory included, so a later read can try again.
  struct Unmark {
    std::unordered_set<std::type_index>& building;
    std::type_index type;
    ~Unmark() { building.erase(type); }
  } unmark{building_, type};
  // Copies: the factory may define further entries and move the map.
  const Definition recipe = definition->second;
  std::shared_ptr<void> object = recipe.make(*this);
  if (!object) throw entryError("state entry factory gave nothing", type);
  return remember(type, std::move(object), recipe.dispose);
}

void* StateContainer::remember(std::type_index type, std::shared_ptr<void> object, ErasedDisposer dispose) {
  void* raw = object.get();
  objects_[type] = raw;
  // Entries read by a factory finish, and so are appended, before the entry being built; disposal
  // relies on this order.
  creationOrder_.push_back(Created{std::move(object), std::move(dispose)});
  return raw;
}

void StateContainer::dispose() {
  if (disposed_) return;
  // Set first, so a disposal step can still read existing entries but not build new ones, and a
  // nested dispose() returns at once.
  disposed_ = true;
  // Every disposal step runs before the container releases its first object. Popping from the back
  // then fixes the destruction order, which clearing the vector would leave open.
  for (auto it = creationOrder_.rbegin(); it != creationOrder_.rend(); ++it) {
    if (it->dispose) it->dispose(it->object.get());
  }
  while (!creationOrder_.empty()) creationOrder_.pop_back();
  objects_.clear();
  definitions_.clear();
}
