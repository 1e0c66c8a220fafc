// Message dispatch: 1,000,000 posted messages through the queue into a three-class handler
// chain, against the same messages sent synchronously (Perform) and a plain baseline, a virtual
// call with a switch on the message id. Read per_msg side by side.
#include <benchmark/benchmark.h>

#include "platform/ui/Application.h"
#include "platform/ui/MessageQueue.h"

namespace {

using namespace vcl;

constexpr Cardinal WM_WORK = WM_USER + 100;
constexpr int Batch = 1000;    // messages posted before each pump (the queue holds 10,000)
constexpr int Batches = 1000;  // 1,000,000 messages per run

class TBenchBase : public TMessageObject {
  VCL_CLASS(TBenchBase, TMessageObject)
 public:
  TBenchBase() : TMessageObject(nullptr) {}
  Int64 Sum = 0;

 protected:
  VCL_MESSAGE(WM_WORK, WMWork, TMessage)
  VCL_MESSAGE(WM_SIZE, WMSize, TWMSize)
};
void TBenchBase::WMWork(TMessage& message) { Sum += static_cast<Int64>(message.WParam); }
void TBenchBase::WMSize(TWMSize& message) { Sum += message.Width(); }

class TBenchMiddle : public TBenchBase {
  VCL_CLASS(TBenchMiddle, TBenchBase)
 public:
  TBenchMiddle() = default;

 protected:
  VCL_MESSAGE(WM_MOVE, WMMove, TWMMove)
};
void TBenchMiddle::WMMove(TWMMove& message) { Sum += message.XPos(); }

// The handler of the most derived class calls inherited: two handlers run per message.
class TBenchLeaf : public TBenchMiddle {
  VCL_CLASS(TBenchLeaf, TBenchMiddle)
 public:
  TBenchLeaf() = default;

 protected:
  VCL_MESSAGE(WM_WORK, WMWork, TMessage)
};
void TBenchLeaf::WMWork(TMessage& message) {
  ++Sum;
  Inherited(message);
}

void PerMessage(benchmark::State& state, int64_t messagesPerIteration) {
  state.SetItemsProcessed(state.iterations() * messagesPerIteration);
  // Seconds per message (printed with its SI prefix, e.g. 120ns).
  const double messages = static_cast<double>(state.iterations() * messagesPerIteration);
  state.counters["per_msg"] =
      benchmark::Counter(messages, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_PostedThroughQueue(benchmark::State& state) {
  TBenchLeaf* target = TBenchLeaf::Create();
  const HWND wnd = AllocateWindowHandle(target);
  for (auto _ : state) {
    for (int i = 0; i < Batch; ++i) PostMessage(wnd, WM_WORK, static_cast<WPARAM>(i));
    Application->ProcessMessages();
  }
  benchmark::DoNotOptimize(target->Sum);
  PerMessage(state, Batch);
  target->Free();
}
BENCHMARK(BM_PostedThroughQueue)->Iterations(Batches);

void BM_PerformThroughHandlerTable(benchmark::State& state) {
  TBenchLeaf* target = TBenchLeaf::Create();
  for (auto _ : state)
    for (int i = 0; i < Batch; ++i) target->Perform(WM_WORK, static_cast<WPARAM>(i));
  benchmark::DoNotOptimize(target->Sum);
  PerMessage(state, Batch);
  target->Free();
}
BENCHMARK(BM_PerformThroughHandlerTable)->Iterations(Batches);

// Baseline: what a hand-written window procedure costs.
struct TSwitchBase {
  virtual ~TSwitchBase() = default;
  virtual void WndProc(TMessage& message) {
    switch (message.Msg) {
      case WM_WORK:
        Sum += static_cast<Int64>(message.WParam);
        break;
      case WM_SIZE:
        Sum += message.WParamLo();
        break;
      default:
        break;
    }
  }
  Int64 Sum = 0;
};
struct TSwitchLeaf : TSwitchBase {
  void WndProc(TMessage& message) override {
    if (message.Msg == WM_WORK) ++Sum;
    TSwitchBase::WndProc(message);
  }
};

void BM_BaselineVirtualSwitch(benchmark::State& state) {
  TSwitchLeaf leaf;
  TSwitchBase* target = &leaf;
  benchmark::DoNotOptimize(target);
  for (auto _ : state)
    for (int i = 0; i < Batch; ++i) {
      TMessage message = MakeMessage(WM_WORK, static_cast<WPARAM>(i));
      benchmark::DoNotOptimize(target);
      target->WndProc(message);
      benchmark::DoNotOptimize(message);
    }
  benchmark::DoNotOptimize(leaf.Sum);
  PerMessage(state, Batch);
}
BENCHMARK(BM_BaselineVirtualSwitch)->Iterations(Batches);

}  // namespace
