/*
 * Checks the hub that passes app events to listeners. post() only queues an event, from any
 * thread; pump() delivers the queue on the thread calling it, in posting order and, for one event,
 * in the order the listeners were added. Process signals enter the same queue as an exit event,
 * while a quit request is a separate flag with an exit code. Recorder collects what the listeners
 * hear, so that whole sequences can be compared.
 */
#include "platform/device/app_lifecycle.h"

#include <unistd.h>

#include <csignal>
#include <stdexcept>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/device/signal_watcher.h"

using platform::AppEvent;
using platform::AppLifecycle;

namespace {

const char* name(AppEvent e) {
  switch (e) {
    case AppEvent::Activate:
      return "activate";
    case AppEvent::Deactivate:
      return "deactivate";
    case AppEvent::Exiting:
      return "exiting";
  }
  return "?";
}

// Records every event as "<listener>:<event>".
struct Recorder {
  AppLifecycle hub;
  std::vector<std::string> log;
  AppLifecycle::ListenerId listen(const std::string& who, AppEvent e) {
    // The listener keeps a pointer to this Recorder, which must therefore stay in place as long as
    // its hub may deliver.
    return hub.addListener(e, [this, who, e] { log.push_back(who + ":" + name(e)); });
  }
};

TEST(AppLifecycle, EventsWaitForPumpAndKeepTheirOrder) {
  Recorder r;
  for (AppEvent e : {AppEvent::Activate, AppEvent::Deactivate, AppEvent::Exiting}) r.listen("a", e);
  r.listen("b", AppEvent::Deactivate);
  r.hub.post(AppEvent::Deactivate);
  r.hub.post(AppEvent::Activate);
  // The same event again: repeats are not merged, so both listeners hear it twice.
  r.hub.post(AppEvent::Deactivate);
  r.hub.post(AppEvent::Exiting);
  EXPECT_TRUE(r.log.empty());
  EXPECT_TRUE(r.hub.hasPending());
  r.hub.pump();
  EXPECT_EQ(r.log, (std::vector<std::string>{"a:deactivate", "b:deactivate", "a:activate", "a:deactivate",
                                             "b:deactivate", "a:exiting"}));
  EXPECT_FALSE(r.hub.hasPending());
}

TEST(AppLifecycle, ListenersChangingTheHubDuringDelivery) {
  Recorder r;
  // Declared before the first listener, which captures it by reference and reads the id only at
  // delivery, when it has been filled in.
  AppLifecycle::ListenerId second = 0;
  r.hub.addListener(AppEvent::Deactivate, [&] {
    r.log.push_back("first");
    r.hub.removeListener(second);
    r.listen("late", AppEvent::Deactivate);
    r.hub.post(AppEvent::Activate);
  });
  second = r.listen("second", AppEvent::Deactivate);
  r.listen("act", AppEvent::Activate);
  r.hub.post(AppEvent::Deactivate);
  r.hub.pump();
  // The removed listener is skipped, the new one waits for the next event,
  // and the event posted meanwhile waits for the next pump.
  EXPECT_EQ(r.log, (std::vector<std::string>{"first"}));
  EXPECT_TRUE(r.hub.hasPending());
  r.hub.pump();
  EXPECT_EQ(r.log, (std::vector<std::string>{"first", "act:activate"}));
}

TEST(AppLifecycle, ThrowingListenerIsLoggedAndTheOthersStillRun) {
  Recorder r;
  std::vector<std::string> errors;
  platform::setLogSink([&](platform::LogLevel level, std::string_view m) {
    if (level == platform::LogLevel::Error) errors.emplace_back(m);
  });
  // Added first, so that the other listener is reached only if the exception is caught inside
  // pump().
  r.hub.addListener(AppEvent::Deactivate, [] { throw std::runtime_error("boom"); });
  r.listen("after", AppEvent::Deactivate);
  r.hub.post(AppEvent::Deactivate);
  r.hub.pump();
  platform::setLogSink({});
  EXPECT_EQ(r.log, (std::vector<std::string>{"after:deactivate"}));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("boom"), std::string::npos);
}

TEST(AppLifecycle, EventsPostedOnAnotherThreadAreDeliveredOnThePumpingThread) {
  AppLifecycle hub;
  std::thread::id deliveredOn;
  hub.addListener(AppEvent::Activate, [&] { deliveredOn = std::this_thread::get_id(); });
  // Joined before pumping, so the event is certain to be in the queue.
  std::thread([&] { hub.post(AppEvent::Activate); }).join();
  hub.pump();
  EXPECT_EQ(deliveredOn, std::this_thread::get_id());
}

TEST(AppLifecycle, QuitRequestCarriesTheExitCode) {
  AppLifecycle hub;
  EXPECT_FALSE(hub.quitRequested());
  // Takes effect at once, without a pump.
  hub.requestQuit(3);
  EXPECT_TRUE(hub.quitRequested());
  EXPECT_EQ(hub.exitCode(), 3);
}

TEST(AppLifecycle, SignalBecomesOneExitingEventAtPump) {
  Recorder r;
  r.listen("main", AppEvent::Exiting);
  // Must come before the signals are raised, since their default action would end the test
  // process.
  ASSERT_TRUE(r.hub.watchSignals());
  ASSERT_GE(platform::SignalWatcher::wakeFd(), 0);
  // Two different signals before one pump must still give a single exit event.
  std::raise(SIGTERM);
  std::raise(SIGINT);
  EXPECT_TRUE(r.log.empty());
  EXPECT_TRUE(r.hub.hasPending());
  char byte;
  // A byte is readable before the pump, which lets a loop waiting on this descriptor wake up for
  // the signal.
  EXPECT_EQ(read(platform::SignalWatcher::wakeFd(), &byte, 1), 1);
  r.hub.pump();
  platform::SignalWatcher::uninstall();
  EXPECT_EQ(r.log, (std::vector<std::string>{"main:exiting"}));
  EXPECT_FALSE(r.hub.hasPending());
  EXPECT_EQ(read(platform::SignalWatcher::wakeFd(), &byte, 1), -1) << "take() leaves the pipe empty";
}

}  // namespace
