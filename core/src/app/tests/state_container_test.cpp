/*
 * Checks the life cycle of the entries in StateContainer: built at the first read, shared
 * afterwards, and disposed of and destroyed in reverse order of creation. The test types write
 * each step into a Journal, and the tests compare its lines with the full expected sequence. To
 * see the teardown, a test closes the container's scope before it reads the journal, which must
 * outlive the container.
 */
#include "core/src/app/state_container.h"

#include "core/src/app/app_spec.h"
#include "core/src/services/settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Entries that record when they are built, disposed of and destroyed.
struct Journal {
  std::vector<std::string> lines;
};

// The number has no use inside the class; it makes A, B and C distinct types, which the container
// needs because it finds entries by type.
template <int N>
struct Entry {
  Entry(Journal& journal, std::string name) : journal(journal), name(std::move(name)) {
    // The parameter hides the member and has been moved from, so this->name is needed to read the
    // text.
    journal.lines.push_back("build " + this->name);
  }
  ~Entry() { journal.lines.push_back("destroy " + name); }
  Journal& journal;
  std::string name;
};
using A = Entry<1>;
using B = Entry<2>;
using C = Entry<3>;

// The factory runs long after this call, so it copies name and before but refers to journal. The
// before hook can read other entries, which are then built ahead of this one.
template <class T>
void defineLogged(StateContainer& container, Journal& journal, const std::string& name,
                  std::function<void(StateContainer&)> before = {}) {
  container.define<T>(
      [&journal, name, before](StateContainer& c) {
        if (before) before(c);
        return std::make_unique<T>(journal, name);
      },
      [&journal, name](T&) { journal.lines.push_back("dispose " + name); });
}

TEST(StateContainerTest, BuildsOnFirstReadOnceAndTearsDownNewestFirst) {
  Journal journal;
  {
    StateContainer container;
    defineLogged<A>(container, journal, "a");
    // B needs A, so A is built first and must outlive B.
    defineLogged<B>(container, journal, "b", [](StateContainer& c) { c.get<A>(); });
    defineLogged<C>(container, journal, "c");
    EXPECT_TRUE(journal.lines.empty());
    B& first = container.get<B>();
    // Equal addresses show that the second read returns the same object.
    EXPECT_EQ(&first, &container.get<B>());
    EXPECT_FALSE(container.isCreated<C>());
  }
  // All disposers run before the first destructor, so a disposer may still use any other entry. C
  // was not read and leaves no line.
  const std::vector<std::string> expected = {"build a", "build b", "dispose b", "dispose a", "destroy b", "destroy a"};
  EXPECT_EQ(journal.lines, expected);
}

TEST(StateContainerTest, BootstrapEntriesFailUntilSupplied) {
  StateContainer container;
  // A try block is used because the message is checked too; FAIL() reports a call that returns
  // normally.
  try {
    container.appSpec();
    FAIL();
  } catch (const NotImplementedError& e) {
    EXPECT_STREQ(e.what(), "appSpecProvider must be overridden by TovrelBootstrap.run");
  }
  try {
    container.settings();
    FAIL();
  } catch (const NotImplementedError& e) {
    EXPECT_STREQ(e.what(), "settingsServiceProvider must be overridden by TovrelBootstrap.run");
  }

  container.supplyAppSpec(AppSpec{"app", "App", "1.0", "Vendor", "https://vendor.example", {100, 50}, {10, 5}});
  EXPECT_EQ(container.appSpec().name, "App");
  EXPECT_THROW(container.supplyAppSpec(AppSpec{}), std::logic_error);
}

TEST(StateContainerTest, SuppliedEntriesAreDisposedOfLast) {
  Journal journal;
  {
    StateContainer container;
    // A supplied entry exists from this moment, so it counts as older than entries built by a
    // later read and goes after them.
    container.supply(std::make_unique<A>(journal, "supplied"),
                     [&journal](A&) { journal.lines.push_back("dispose supplied"); });
    defineLogged<B>(container, journal, "later");
    container.get<B>();
  }
  const std::vector<std::string> expected = {"build supplied", "build later",     "dispose later",
                                             "dispose supplied", "destroy later", "destroy supplied"};
  EXPECT_EQ(journal.lines, expected);
}

TEST(StateContainerTest, MisuseFailsLoudly) {
  Journal journal;
  StateContainer container;
  EXPECT_THROW(container.get<A>(), std::logic_error);

  // The factory asks for its own entry while that is being built. The container has to notice the
  // cycle and throw instead of recursing without end, so the return is not reached.
  container.define<B>([](StateContainer& c) {
    c.get<B>();
    return std::unique_ptr<B>();
  });
  EXPECT_THROW(container.get<B>(), std::logic_error);

  // A factory that throws leaves the entry unbuilt; a later read tries again.
  int attempts = 0;
  container.define<C>([&](StateContainer&) {
    if (++attempts == 1) throw std::runtime_error("not yet");
    return std::make_unique<C>(journal, "c");
  });
  // The first read makes attempts 1 and passes the factory's own exception through; the second
  // makes it 2 and gets the object.
  EXPECT_THROW(container.get<C>(), std::runtime_error);
  EXPECT_EQ(container.get<C>().name, "c");
  EXPECT_THROW(container.define<C>([&](StateContainer&) { return std::make_unique<C>(journal, "again"); }),
               std::logic_error);

  container.dispose();
  EXPECT_THROW(container.get<A>(), std::logic_error);
}

}  // namespace
