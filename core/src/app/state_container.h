#pragma once
// The application's state: one container on the interface thread that owns
// every entry (identity, settings store, controllers, services). An entry is
// built by its registered factory the first time it is read, kept for the
// whole run, and disposed of when the container goes: disposal steps run in
// reverse order of creation, then the objects are destroyed in that order,
// so an entry always outlives the entries built from it.
//
// The app identity and the settings store have no default: the bootstrap
// supplies them, and reading one without that fails with NotImplementedError.
//
// Thread rules: interface thread only. Factories receive the container and
// read their dependencies from it; there is no global instance.
#include <QString>

#include <functional>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

struct AppSpec;
class SettingsService;

class NotImplementedError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

class StateContainer {
 public:
  template <class T>
  using Factory = std::function<std::unique_ptr<T>(StateContainer&)>;
  template <class T>
  using Disposer = std::function<void(T&)>;

  StateContainer();
  ~StateContainer();
  StateContainer(const StateContainer&) = delete;
  StateContainer& operator=(const StateContainer&) = delete;

  // Registers how T is built on first read and what runs at disposal.
  // Replaces an earlier definition; throws std::logic_error once T exists.
  template <class T>
  void define(Factory<T> make, Disposer<T> dispose = {}) {
    defineErased(typeid(T), [make = std::move(make)](StateContainer& c) { return std::shared_ptr<void>(make(c)); },
                 eraseDisposer(std::move(dispose)));
  }

  // Puts a ready object in as T; it counts as created now.
  template <class T>
  T& supply(std::unique_ptr<T> object, std::type_identity_t<Disposer<T>> dispose = {}) {
    T& ref = *object;
    supplyErased(typeid(T), std::shared_ptr<void>(std::move(object)), eraseDisposer(std::move(dispose)));
    return ref;
  }

  // The entry, built now when this is its first read. Throws what its factory
  // throws, std::logic_error for an undefined or self-dependent entry or after
  // disposal.
  template <class T>
  T& get() {
    return *static_cast<T*>(getErased(typeid(T)));
  }

  template <class T>
  bool isDefined() const {
    return definitions_.count(typeid(T)) > 0 || objects_.count(typeid(T)) > 0;
  }
  template <class T>
  bool isCreated() const {
    return objects_.count(typeid(T)) > 0;
  }

  // The two entries of the bootstrap.
  void supplyAppSpec(const AppSpec& app);
  void supplySettings(std::unique_ptr<SettingsService> settings);
  const AppSpec& appSpec();
  SettingsService& settings();

  // Runs every disposal step, newest entry first, then destroys the entries.
  // Idempotent; the destructor calls it.
  void dispose();

 private:
  using ErasedFactory = std::function<std::shared_ptr<void>(StateContainer&)>;
  using ErasedDisposer = std::function<void(void*)>;

  template <class T>
  static ErasedDisposer eraseDisposer(Disposer<T> dispose) {
    if (!dispose) return {};
    return [dispose = std::move(dispose)](void* object) { dispose(*static_cast<T*>(object)); };
  }

  void defineErased(std::type_index type, ErasedFactory make, ErasedDisposer dispose);
  void supplyErased(std::type_index type, std::shared_ptr<void> object, ErasedDisposer dispose);
  void* getErased(std::type_index type);
  void* remember(std::type_index type, std::shared_ptr<void> object, ErasedDisposer dispose);

  struct Definition {
    ErasedFactory make;
    ErasedDisposer dispose;
  };
  struct Created {
    std::shared_ptr<void> object;
    ErasedDisposer dispose;
  };

  std::unordered_map<std::type_index, Definition> definitions_;
  std::unordered_map<std::type_index, void*> objects_;
  std::vector<Created> creationOrder_;
  std::unordered_set<std::type_index> building_;
  bool disposed_ = false;
};
