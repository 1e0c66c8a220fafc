// One paint cycle of a window holding 200 child controls (20 x 10 boxes of 48 x 72 pixels, each
// filled and labelled) after one small rectangle was invalidated across the tree.
// BM_PaintOneRectangle: only the 4 children the rectangle touches (and the parent) paint; the
// counter "children/cycle" shows it. BM_PaintWholeTree invalidates everything, the baseline the
// partial cycle should stay far below.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/BenchSupport.h"
#include "platform/rtl/Clock.h"
#include "platform/ui/Controls.h"

using namespace vcl;

namespace {

Integer Painted = 0;

// The bench window, filled with the button face colour.
class TPaintedBenchWindow : public benchsupport::TBenchWindow {
  VCL_CLASS(TPaintedBenchWindow, benchsupport::TBenchWindow)
 public:
  explicit TPaintedBenchWindow(TComponent* owner) : TBenchWindow(owner) {}

 protected:
  void Paint() override {
    Canvas()->Brush()->SetColor(clBtnFace);
    Canvas()->FillRect(ClientRect());
  }
};

class TBenchBox : public TCustomControl {
  VCL_CLASS(TBenchBox, TCustomControl)
 public:
  explicit TBenchBox(TComponent* owner) : TCustomControl(owner) { SetControlStyle(ControlStyle() + csOpaque); }

 protected:
  void Paint() override {
    ++Painted;
    Canvas()->Brush()->SetColor(clWindow);
    Canvas()->FillRect(ClientRect());
    Canvas()->TextOut(4, 4, Name());
  }
};

struct TTree {
  TVirtualClockScope Clock;
  TPaintedBenchWindow* Window;
  TTree() {
    Desktop().Reset();
    Window = TPaintedBenchWindow::Create(nullptr);
    Window->SetBounds(0, 0, 20 * 48, 10 * 72);
    for (Integer row = 0; row < 10; ++row)
      for (Integer col = 0; col < 20; ++col) {
        auto* box = TBenchBox::Create(Window);
        box->SetName("Box" + std::to_string(row * 20 + col));
        box->SetBounds(col * 48, row * 72, 48, 72);
        box->SetParent(Window);
      }
    Window->Show();
    Desktop().PaintPending();
  }
  ~TTree() {
    Window->Free();
    Desktop().Reset();
  }
};

void BM_PaintOneRectangle(benchmark::State& state) {
  TTree tree;
  const HWND h = tree.Window->Handle();
  // Straddles the corner of four boxes.
  const TRect r(48 * 5 - 10, 72 * 3 - 10, 48 * 5 + 10, 72 * 3 + 10);
  Integer cycles = 0;
  Painted = 0;
  for (auto _ : state) {
    RedrawWindow(h, &r, 0, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    Desktop().PaintPending();
    ++cycles;
  }
  Desktop().ClearInvalidationLog();
  state.counters["children/cycle"] = cycles ? static_cast<double>(Painted) / cycles : 0;
}
BENCHMARK(BM_PaintOneRectangle);

void BM_PaintWholeTree(benchmark::State& state) {
  TTree tree;
  const HWND h = tree.Window->Handle();
  Integer cycles = 0;
  Painted = 0;
  for (auto _ : state) {
    RedrawWindow(h, nullptr, 0, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    Desktop().PaintPending();
    ++cycles;
  }
  Desktop().ClearInvalidationLog();
  state.counters["children/cycle"] = cycles ? static_cast<double>(Painted) / cycles : 0;
}
BENCHMARK(BM_PaintWholeTree);

}  // namespace
