// A big form read from its form text, shown and painted once, and freed: 1,000 and 5,000
// components, TLabel, TEdit and TPanel in turn, 100 to a row in cells of 19 x 20 pixels, every
// one in view (5,000 fill a client area of 1,900 x 1,000). bench/qt/qt_form_bench.cpp builds the
// same form as a Qt Designer file and times QUiLoader, the first frame of the same widgets and
// their delete; bench/README.md runs both. Aims: reading, showing and the first frame within 2x
// Qt's; each figure growing linearly from 1,000 to 5,000 components.
//
// BM_ReadForm: the text read into a new form. BM_ReadShowPaint: read, shown, first frame painted.
// BM_FreeForm: the shown form freed. BM_BuildForm is the floor of reading: the same components
// made in code.
//
// `form_read_bench --form-text N` prints the form text of N components instead, for timing the
// design host on the same form (varnix-ide --headless FILE). `--caption-text MB` prints a form
// whose Caption is MB megabytes of one letter on one line, `--labels-text N` one of N labels;
// `--split-lines FILE` prints the wall milliseconds of the floor the host is held to on such a
// file: read and split into lines by the standard library (the best of three).
// `--caption-floor FILE` prints the wall milliseconds of what the host cannot do without on the
// caption form: the file read once, its caption copied once into a text of its own and the form's
// text written once more around the caption, for the designer's first undo state (the best of
// three).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/FormFiles.h"
#include "platform/rtl/UnitInit.h"
#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/Label.h"
#include "platform/stdctrls/Panel.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Forms.h"

using namespace vcl;

namespace {

constexpr Integer PerRow = 100;
constexpr Integer CellWidth = 19;
constexpr Integer CellHeight = 20;

// The form text: Label1, Edit2, Panel3, Label4, ...
std::string FormText(Integer count) {
  std::string text;
  text.reserve(static_cast<size_t>(count) * 120);
  const Integer rows = (count + PerRow - 1) / PerRow;
  text += "object Form1: TForm\n  Left = 0\n  Top = 0\n  BorderStyle = bsNone\n";
  text += "  ClientWidth = " + std::to_string(PerRow * CellWidth) + "\n";
  text += "  ClientHeight = " + std::to_string(rows * CellHeight) + "\n  Caption = 'Form1'\n";
  static const char* const kinds[3][3] = {{"Label", "TLabel", "Caption"},
                                          {"Edit", "TEdit", "Text"},
                                          {"Panel", "TPanel", "Caption"}};
  for (Integer i = 0; i < count; ++i) {
    const auto& kind = kinds[i % 3];
    const std::string name = kind[0] + std::to_string(i + 1);
    text += "  object " + name + ": " + kind[1] + "\n";
    text += "    Left = " + std::to_string((i % PerRow) * CellWidth) + "\n";
    text += "    Top = " + std::to_string((i / PerRow) * CellHeight) + "\n";
    text += "    Width = " + std::to_string(CellWidth - 1) + "\n";
    text += "    Height = " + std::to_string(CellHeight - 2) + "\n";
    if (i % 3 != 2) text += "    AutoSize = False\n";
    text += std::string("    ") + kind[2] + " = '" + name + "'\n  end\n";
  }
  text += "end\n";
  return text;
}

void Prepare() {
  InitializeUnits();
  static bool registered = false;
  if (!registered) {
    RegisterClasses({TLabel::StaticClass(), TEdit::StaticClass(), TPanel::StaticClass()});
    registered = true;
  }
}

TForm* ReadForm(const std::string& text) {
  auto* form = CreateNew<TForm>(nullptr);
  ReadComponentFromText(text, form);
  return form;
}

void ShowAndPaint(TForm* form) {
  form->Show();
  Desktop().PaintPending();
}

// The floor of reading: the same components made, named, placed and captioned in code.
void BM_BuildForm(benchmark::State& state) {
  Prepare();
  const Integer count = static_cast<Integer>(state.range(0));
  for (auto _ : state) {
    auto* form = CreateNew<TForm>(nullptr);
    form->SetName("Form1");
    form->SetBorderStyle(bsNone);
    form->SetClientWidth(PerRow * CellWidth);
    form->SetClientHeight((count + PerRow - 1) / PerRow * CellHeight);
    for (Integer i = 0; i < count; ++i) {
      const Integer left = (i % PerRow) * CellWidth, top = (i / PerRow) * CellHeight;
      const String number = std::to_string(i + 1);
      TControl* control;
      if (i % 3 == 0) {
        auto* label = TLabel::Create(form);
        label->SetName("Label" + number);
        label->SetAutoSize(false);
        label->SetCaption(label->Name());
        control = label;
      } else if (i % 3 == 1) {
        auto* edit = TEdit::Create(form);
        edit->SetName("Edit" + number);
        edit->SetAutoSize(false);
        edit->SetText(edit->Name());
        control = edit;
      } else {
        auto* panel = TPanel::Create(form);
        panel->SetName("Panel" + number);
        panel->SetCaption(panel->Name());
        control = panel;
      }
      control->SetBounds(left, top, CellWidth - 1, CellHeight - 2);
      control->SetParent(form);
    }
    benchmark::DoNotOptimize(form);
    state.PauseTiming();
    form->Free();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BuildForm)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_ReadForm(benchmark::State& state) {
  Prepare();
  const std::string text = FormText(static_cast<Integer>(state.range(0)));
  for (auto _ : state) {
    TForm* form = ReadForm(text);
    benchmark::DoNotOptimize(form);
    state.PauseTiming();
    form->Free();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ReadForm)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_ReadShowPaint(benchmark::State& state) {
  Prepare();
  const std::string text = FormText(static_cast<Integer>(state.range(0)));
  for (auto _ : state) {
    TForm* form = ReadForm(text);
    ShowAndPaint(form);
    state.PauseTiming();
    form->Free();
    Desktop().PaintPending();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ReadShowPaint)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_FreeForm(benchmark::State& state) {
  Prepare();
  const std::string text = FormText(static_cast<Integer>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    TForm* form = ReadForm(text);
    ShowAndPaint(form);
    state.ResumeTiming();
    form->Free();
  }
}
BENCHMARK(BM_FreeForm)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

// A form whose caption is megabytes of 'x' on one line.
std::string CaptionFormText(long megabytes) {
  std::string text = "object Form1: TForm\n  Left = 0\n  Top = 0\n  ClientWidth = 480\n  ClientHeight = 360\n";
  text += "  Caption = '";
  text.append(static_cast<size_t>(megabytes) << 20, 'x');
  text += "'\nend\n";
  return text;
}

// A form of count labels, 100 to a row.
std::string LabelsFormText(long count) {
  std::string text = "object Form1: TForm\n  Left = 0\n  Top = 0\n  ClientWidth = 1900\n  ClientHeight = 1000\n";
  text += "  Caption = 'Form1'\n";
  for (long i = 0; i < count; ++i) {
    const std::string name = "Label" + std::to_string(i + 1);
    text += "  object " + name + ": TLabel\n";
    text += "    Left = " + std::to_string((i % PerRow) * CellWidth) + "\n";
    text += "    Top = " + std::to_string((i / PerRow) * CellHeight) + "\n";
    text += "    Caption = '" + name + "'\n  end\n";
  }
  text += "end\n";
  return text;
}

// The best of three reads of the file split into lines, in milliseconds.
double SplitLinesMs(const char* file) {
  double best = 0;
  for (int run = 0; run < 3; ++run) {
    const auto start = std::chrono::steady_clock::now();
    std::ifstream in(file, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(std::move(line));
    benchmark::DoNotOptimize(lines.data());
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    best = run == 0 ? ms : std::min(best, ms);
  }
  return best;
}

// The best of three runs of the least work of opening a caption form, in milliseconds: the file
// read into memory of its own, the caption copied out, the text written again around it.
double CaptionFloorMs(const char* file) {
  double best = 0;
  for (int run = 0; run < 3; ++run) {
    const auto start = std::chrono::steady_clock::now();
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    const auto size = static_cast<size_t>(in.tellg());
    in.seekg(0);
    std::unique_ptr<char[]> bytes(new char[size]);
    in.read(bytes.get(), static_cast<std::streamsize>(size));
    const std::string_view text(bytes.get(), size);
    const size_t open = text.find('\'');
    const size_t close = text.find('\'', open + 1);
    const std::string caption(text.substr(open + 1, close - open - 1));
    std::string written;
    written.reserve(size);
    written.append(text.substr(0, open + 1)).append(caption).append(text.substr(close));
    benchmark::DoNotOptimize(written.data());
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    best = run == 0 ? ms : std::min(best, ms);
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--caption-text") == 0) {
    const long megabytes = std::strtol(argv[2], nullptr, 10);
    if (megabytes < 1 || megabytes > 1024) {
      std::fprintf(stderr, "form_read_bench: --caption-text takes megabytes from 1 to 1024\n");
      return 2;
    }
    std::fputs(CaptionFormText(megabytes).c_str(), stdout);
    return 0;
  }
  if (argc == 3 && std::strcmp(argv[1], "--labels-text") == 0) {
    const long count = std::strtol(argv[2], nullptr, 10);
    if (count < 1 || count > 1000000) {
      std::fprintf(stderr, "form_read_bench: --labels-text takes a count from 1 to 1000000\n");
      return 2;
    }
    std::fputs(LabelsFormText(count).c_str(), stdout);
    return 0;
  }
  if (argc == 3 && std::strcmp(argv[1], "--split-lines") == 0) {
    if (!std::ifstream(argv[2])) {
      std::fprintf(stderr, "form_read_bench: cannot read %s\n", argv[2]);
      return 2;
    }
    std::printf("%.1f\n", SplitLinesMs(argv[2]));
    return 0;
  }
  if (argc == 3 && std::strcmp(argv[1], "--caption-floor") == 0) {
    if (!std::ifstream(argv[2])) {
      std::fprintf(stderr, "form_read_bench: cannot read %s\n", argv[2]);
      return 2;
    }
    std::printf("%.1f\n", CaptionFloorMs(argv[2]));
    return 0;
  }
  if (argc == 3 && std::strcmp(argv[1], "--form-text") == 0) {
    const long count = std::strtol(argv[2], nullptr, 10);
    if (count < 1 || count > 1000000) {
      std::fprintf(stderr, "form_read_bench: --form-text takes a count from 1 to 1000000\n");
      return 2;
    }
    std::fputs(FormText(static_cast<Integer>(count)).c_str(), stdout);
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
