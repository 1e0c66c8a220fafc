// Shared pieces of the message, queue, timer and application tests.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/rtl/Clock.h"
#include "platform/ui/Application.h"
#include "platform/ui/MessageQueue.h"
#include "platform/ui/Timers.h"

namespace message_test {

using namespace vcl;

// A message target with a window handle that logs what reaches it. Messages without a class
// handler go to OnMessage (when set) through DefaultHandler.
class TProbe : public TMessageObject {
  VCL_CLASS(TProbe, TMessageObject)
 public:
  explicit TProbe(std::vector<String>* log, String name = "probe")
      : TMessageObject(nullptr), FLog(log), FName(std::move(name)) {
    FHandle = AllocateWindowHandle(this);
  }
  ~TProbe() override {
    ReleaseWindowHandle(FHandle);
    if (FDestroyed) *FDestroyed = true;
  }

  HWND Handle() const { return FHandle; }
  const String& ProbeName() const { return FName; }
  void SetDestroyedFlag(bool* flag) { FDestroyed = flag; }

  std::function<void(TProbe* self, TMessage& message)> OnMessage;

 protected:
  void DefaultHandler(TMessage& message) override {
    if (FLog) FLog->push_back(FName + ":" + std::to_string(message.Msg));
    if (OnMessage) {
      // A copy: the behaviour may free this probe.
      const auto behaviour = OnMessage;
      behaviour(this, message);
    }
  }

 private:
  std::vector<String>* FLog;
  String FName;
  HWND FHandle = 0;
  bool* FDestroyed = nullptr;
};

// Every test starts with an empty queue, the virtual clock, no keys down and a quiet
// application, and leaves it so.
class MessageLoopTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }

  static void Reset() {
    DiscardPostedMessages();
    ResetKeyboardState();
    Application->ClearShownExceptions();
    Application->OnException = nullptr;
    Application->OnMessage = nullptr;
    Application->OnIdle = nullptr;
  }

  // The messages shown by the application, as "Class: message".
  static std::vector<String> Shown() {
    std::vector<String> out;
    for (const auto& e : Application->ShownExceptions()) out.push_back(e.ClassName + ": " + e.Message);
    return out;
  }

  TVirtualClockScope FClock;
  std::vector<String> FLog;
};

inline String Entry(const String& name, Cardinal msg) { return name + ":" + std::to_string(msg); }

}  // namespace message_test
