#include "platform/ui/MessageDispatch.h"

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/ui/MessageQueueImpl.h"

namespace vcl {

namespace message_dispatch {

// The handlers for one (class, message): the class's own first, then its ancestors' in order.
struct TChain {
  std::vector<THandlerThunk> Handlers;
};

namespace {

struct TKey {
  TClass Class;
  Cardinal Msg;
  bool operator==(const TKey&) const = default;
};

struct TKeyHash {
  std::size_t operator()(const TKey& k) const {
    return std::hash<const void*>()(k.Class) ^ (std::size_t{k.Msg} * 0x9E3779B97F4A7C15ull);
  }
};

using TCache = std::unordered_map<TKey, std::unique_ptr<TChain>, TKeyHash>;

struct TRegistry {
  // Each class's own handlers, in declaration order.
  std::unordered_map<TClass, std::vector<std::pair<Cardinal, THandlerThunk>>> Own;
  TCache Cache;
  // Caches replaced by later registrations; kept because running frames may point into them.
  std::vector<std::unique_ptr<TCache>> Retired;
  // The last lookup, for runs of the same message to the same class.
  TKey Last{nullptr, 0};
  const TChain* LastChain = nullptr;
  bool LastValid = false;
};

// Never destroyed: libraries register from their static initialisers, and objects may still
// dispatch while other statics are torn down.
TRegistry& Registry() {
  static TRegistry* registry = new TRegistry;
  return *registry;
}

std::unique_ptr<TChain> BuildChain(const TRegistry& r, TClass cls, Cardinal msg) {
  auto chain = std::make_unique<TChain>();
  for (TClass c = cls; c; c = c->ClassParent()) {
    auto own = r.Own.find(c);
    if (own == r.Own.end()) continue;
    for (const auto& [id, thunk] : own->second)
      if (id == msg) {
        chain->Handlers.push_back(thunk);
        break;
      }
  }
  return chain;
}

// The chain for a class and message, nil when no class in the line handles it.
const TChain* FindChain(TClass cls, Cardinal msg) {
  TRegistry& r = Registry();
  const TKey key{cls, msg};
  if (r.LastValid && r.Last == key) return r.LastChain;
  auto it = r.Cache.find(key);
  if (it == r.Cache.end()) it = r.Cache.emplace(key, BuildChain(r, cls, msg)).first;
  const TChain* chain = it->second->Handlers.empty() ? nullptr : it->second.get();
  r.Last = key;
  r.LastChain = chain;
  r.LastValid = true;
  return chain;
}

}  // namespace

TFrame* gTopFrame = nullptr;

void ObjectDestroyed(TObject* object) {
  for (TFrame* f = TopFrame(); f; f = f->Prev)
    if (f->Object == object) f->Alive = false;
}

bool Register(TClass cls, Cardinal msg, THandlerThunk thunk) {
  TRegistry& r = Registry();
  auto& own = r.Own[cls];
  for (const auto& entry : own)
    if (entry.first == msg) return false;
  own.emplace_back(msg, thunk);
  if (!r.Cache.empty()) {
    r.Retired.push_back(std::make_unique<TCache>(std::move(r.Cache)));
    r.Cache = TCache();
  }
  r.LastValid = false;
  return true;
}

}  // namespace message_dispatch

using message_dispatch::TFrameScope;

TMessageObject::TMessageObject(TComponent* owner) : TComponent(owner) {}

TMessageObject::~TMessageObject() {
  message_dispatch::ObjectDestroyed(this);
  CancelDeferredFree(this);
  if (FHandleCount > 0) queue_detail::ReleaseHandlesOf(this);
}

void TMessageObject::Dispatch(TMessage& message) {
  const message_dispatch::TChain* chain = message_dispatch::FindChain(ClassType(), message.Msg);
  if (chain)
    RunHandler(chain, 0, message);
  else
    DefaultHandler(message);
}

void TMessageObject::RunHandler(const message_dispatch::TChain* chain, std::size_t index, TMessage& message) {
  TFrameScope scope(this, chain, index, &message);
  chain->Handlers[index](this, message);
}

void TMessageObject::Inherited(TMessage& message) {
  const message_dispatch::TFrame* f = message_dispatch::TopFrame();
  if (f && f->Chain && f->Object == this && f->View == &message) {
    const std::size_t next = f->Index + 1;
    if (next < f->Chain->Handlers.size()) {
      RunHandler(f->Chain, next, message);
      return;
    }
  }
  DefaultHandler(message);
}

void TMessageObject::DefaultHandler(TMessage&) {}

void TMessageObject::WndProc(TMessage& message) { Dispatch(message); }

LRESULT TMessageObject::Perform(Cardinal msg, WPARAM wParam, LPARAM lParam) {
  TMessage message = MakeMessage(msg, wParam, lParam);
  Perform(message);
  return message.Result;
}

void TMessageObject::Perform(TMessage& message) {
  if (FWindowProc) {
    // A copy: the procedure may replace itself (or free this object) while it runs.
    const TWndMethod proc = FWindowProc;
    proc(message);
  } else {
    WndProc(message);
  }
}

TWndMethod TMessageObject::WindowProc() {
  if (FWindowProc) return FWindowProc;
  return TWndMethod(this, &TMessageObject::WndProc);
}

void TMessageObject::SetWindowProc(const TWndMethod& value) {
  if (!value || value == TWndMethod(this, &TMessageObject::WndProc))
    FWindowProc.Clear();
  else
    FWindowProc = value;
}

void TMessageObject::MainWndProc(TMessage& message) {
  TFrameScope scope(this, nullptr, 0, &message);
  try {
    Perform(message);
  } catch (...) {
    message_dispatch::ReportException(scope.Frame().Alive ? this : nullptr);
  }
}

}  // namespace vcl
