// Per-class message handlers with the platform's semantics, and TMessageObject, the base of
// everything that receives messages (controls, the application, timers' windows).
//
//   class TMyControl : public TCustomControl {
//     VCL_CLASS(TMyControl, TCustomControl)
//     ...
//    protected:
//     VCL_MESSAGE(WM_SETFOCUS, WMSetFocus, TWMSetFocus)     // declares the handler too
//   };
//   void TMyControl::WMSetFocus(TWMSetFocus& message) {
//     Inherited(message);   // the nearest ancestor's handler for WM_SETFOCUS, else DefaultHandler
//     ...
//   }
//
// Dispatch(message) runs the most derived class's handler for message.Msg, or the virtual
// DefaultHandler when no class has one. The handler tables are filled when the libraries load
// (VCL_MESSAGE registers from the class body), so classes of any library take part; the
// resolved chain of handlers per (class, message) is cached.
//
// Inherited(message) continues the chain the dispatcher is running: call it from a handler with
// the message the handler received. Called any other way it goes to DefaultHandler.
//
// An object may free itself inside its own handler: neither the dispatcher nor the window
// procedure touch it afterwards. VCL_MESSAGE does not work in class templates.
#pragma once
#include <cstddef>
#include <type_traits>

#include "platform/rtl/Component.h"
#include "platform/ui/MessageRecords.h"

namespace vcl {

// A window procedure: a method (or any callable) that takes a message.
using TWndMethod = TEvent<void(TMessage& message)>;

namespace message_dispatch {

using THandlerThunk = void (*)(TObject* self, TMessage& message);
struct TChain;

// One running handler (Chain set) or one delivery through a window procedure (Chain nil).
// Frames live on the C++ stack and form a list from the innermost outwards.
struct TFrame {
  TFrame* Prev = nullptr;
  TObject* Object = nullptr;
  const TChain* Chain = nullptr;
  std::size_t Index = 0;
  TMessage* View = nullptr;
  bool Alive = true;  // cleared when Object is destroyed while the frame runs
};

// The innermost running frame (nil when no handler runs).
extern TFrame* gTopFrame;
inline TFrame*& TopFrame() { return gTopFrame; }
// True when no message handler or window procedure is running.
inline bool Idle() { return TopFrame() == nullptr; }

// Pushes a frame for its lifetime.
class TFrameScope {
 public:
  TFrameScope(TObject* object, const TChain* chain, std::size_t index, TMessage* view) {
    FFrame.Object = object;
    FFrame.Chain = chain;
    FFrame.Index = index;
    FFrame.View = view;
    FFrame.Prev = TopFrame();
    TopFrame() = &FFrame;
  }
  ~TFrameScope() { TopFrame() = FFrame.Prev; }
  TFrameScope(const TFrameScope&) = delete;
  TFrameScope& operator=(const TFrameScope&) = delete;
  TFrame& Frame() { return FFrame; }

 private:
  TFrame FFrame;
};

// Marks every running frame of an object that is being destroyed.
void ObjectDestroyed(TObject* object);

// From a catch block: hands the exception being handled to Application->HandleException
// (sender nil when the receiver did not survive its handler).
void ReportException(TObject* sender);

// Adds a class's handler; called from VCL_MESSAGE when the library loads. Later entries for
// the same class and message are ignored.
bool Register(TClass cls, Cardinal msg, THandlerThunk thunk);

// The class whose body a VCL_MESSAGE line is in, found from VCL_CLASS's Create.
template <class P>
using SelfOf = std::remove_pointer_t<P>;

template <class Self, class View, void (Self::*Method)(View&)>
void Thunk(TObject* self, TMessage& message) {
  static_assert(std::is_base_of_v<TMessage, View> && sizeof(View) == sizeof(TMessage),
                "a message view adds accessors to TMessage, never data");
  if constexpr (std::is_same_v<View, TMessage>) {
    (static_cast<Self*>(self)->*Method)(message);
  } else {
    View view;
    static_cast<TMessage&>(view) = message;
    TopFrame()->View = &view;  // so Inherited(view) recognises the call
    (static_cast<Self*>(self)->*Method)(view);
    message = view;  // the handler's answers; the message belongs to the caller, not the object
  }
}

}  // namespace message_dispatch

class TMessageObject : public TComponent {
  VCL_CLASS(TMessageObject, TComponent)
 public:
  explicit TMessageObject(TComponent* owner);
  ~TMessageObject() override;

  // Runs the most derived class's handler for message.Msg, or DefaultHandler.
  void Dispatch(TMessage& message);
  // Messages no handler takes end here; the base leaves them unanswered.
  virtual void DefaultHandler(TMessage& message);

  // Sends a message straight to the window procedure and returns its Result. Exceptions pass
  // to the caller.
  LRESULT Perform(Cardinal msg, WPARAM wParam = 0, LPARAM lParam = 0);
  template <class T>
  LRESULT Perform(Cardinal msg, WPARAM wParam, T* lParam) {
    return Perform(msg, wParam, reinterpret_cast<LPARAM>(lParam));
  }
  void Perform(TMessage& message);

  // The window procedure: WndProc until replaced. To subclass, keep the old value, install a
  // new one that calls the old, and put the old one back.
  TWndMethod WindowProc();
  void SetWindowProc(const TWndMethod& value);

  // Where delivered messages (posted, sent to a window handle, timers) enter: runs the window
  // procedure and hands an exception to Application->HandleException.
  virtual void MainWndProc(TMessage& message);

 protected:
  // The default window procedure: Dispatch.
  virtual void WndProc(TMessage& message);
  // From inside a handler: the nearest ancestor's handler for the same message, else
  // DefaultHandler.
  void Inherited(TMessage& message);

 private:
  friend struct TMessageObjectAccess;
  void RunHandler(const message_dispatch::TChain* chain, std::size_t index, TMessage& message);

  TWndMethod FWindowProc;    // assigned only while replaced
  Integer FHandleCount = 0;  // window handles naming this object (see MessageQueue.h)
};

}  // namespace vcl

#define VCL_MESSAGE_CAT2(a, b) a##b
#define VCL_MESSAGE_CAT(a, b) VCL_MESSAGE_CAT2(a, b)

// Declares `void Method(View& message)` and makes it the class's handler for message ID.
#define VCL_MESSAGE(ID, Method, View) \
  void Method(View& message);         \
  VCL_MESSAGE_ENTRY(ID, Method, View)

// Makes an already declared member `void Method(View&)` the class's handler for message ID
// (one method serving several messages).
#define VCL_MESSAGE_ENTRY(ID, Method, View)                                                                 \
  inline static const bool VCL_MESSAGE_CAT(VclMessageEntry_, __LINE__) = ::vcl::message_dispatch::Register( \
      StaticClass(), (ID),                                                                                  \
      &::vcl::message_dispatch::Thunk<::vcl::message_dispatch::SelfOf<decltype(Create())>, View,            \
                                      &::vcl::message_dispatch::SelfOf<decltype(Create())>::Method>);
