// Qt's side of bench/form_read_bench.cpp: the same big form as a Qt Designer file (QLabel,
// QLineEdit and a raised QFrame panel in turn, 100 to a row in cells of 19 x 20 pixels), read by
// QUiLoader, shown and painted once on the offscreen platform, and freed. Prints one line per
// figure with the median CPU time of the process:
//   qt_<phase>_n<count> <wall_ms> cpu=<cpu_ms> reps=<n>
// Usage: qt_form_bench [--reps N] [COUNT...]   (default: 5 repetitions of 1000 and 5000)
#include <QApplication>
#include <QBuffer>
#include <QEvent>
#include <QUiLoader>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace {

// Widgets are laid out 100 to a row, so the form is 1900 pixels wide. For example, 1000 widgets
// give 10 rows and a 1900 x 200 form.
constexpr int PerRow = 100;
constexpr int CellWidth = 19;
constexpr int CellHeight = 20;

std::string Geometry(int x, int y, int w, int h) {
  return "<property name=\"geometry\"><rect><x>" + std::to_string(x) + "</x><y>" + std::to_string(y) +
         "</y><width>" + std::to_string(w) + "</width><height>" + std::to_string(h) + "</height></rect></property>";
}

std::string FormXml(int count) {
  // The row count rounds up, so a partial last row still fits inside the form's height. For
  // example, count 1050 gives (1050 + 99) / 100 = 11 rows.
  const int rows = (count + PerRow - 1) / PerRow;
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ui version=\"4.0\">\n<class>Form1</class>\n"
                    "<widget class=\"QWidget\" name=\"Form1\">\n" +
                    Geometry(0, 0, PerRow * CellWidth, rows * CellHeight) +
                    "<property name=\"windowTitle\"><string>Form1</string></property>\n";
  for (int i = 0; i < count; ++i) {
    const std::string n = std::to_string(i + 1);
    // Column is i % 100 and row is i / 100. Each widget is one pixel narrower and two pixels
    // shorter than its cell. For example, i = 205 gives x = 95, y = 40, size 18 x 18.
    const std::string geometry = Geometry((i % PerRow) * CellWidth, (i / PerRow) * CellHeight, CellWidth - 1, CellHeight - 2);
    // The kind cycles with i % 3, while names count from 1: i = 0 is Label1, i = 1 is Edit2, i = 2
    // is Panel3.
    switch (i % 3) {
      case 0:
        xml += "<widget class=\"QLabel\" name=\"Label" + n + "\">" + geometry +
               "<property name=\"text\"><string>Label" + n + "</string></property></widget>\n";
        break;
      case 1:
        xml += "<widget class=\"QLineEdit\" name=\"Edit" + n + "\">" + geometry +
               "<property name=\"text\"><string>Edit" + n + "</string></property></widget>\n";
        break;
      default:
        xml += "<widget class=\"QFrame\" name=\"Panel" + n + "\">" + geometry +
               "<property name=\"frameShape\"><enum>QFrame::Panel</enum></property>"
               "<property name=\"frameShadow\"><enum>QFrame::Raised</enum></property></widget>\n";
    }
  }
  xml += "</widget>\n</ui>\n";
  return xml;
}

// Reads the process's total CPU time from the POSIX clock and merges seconds and nanoseconds into
// milliseconds.
double CpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}
// The steady clock's epoch is arbitrary, so only differences between two readings mean anything.
double WallMs() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Runs several rounds so that events posted while earlier ones are handled also get delivered
// before the clock is read.
void FlushEvents() {
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
  }
}

// Counts the paint events of the form's last widget: the first frame really painted it.
class TPaintCounter : public QObject {
 public:
  int Count = 0;
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++Count;
    // The base filter returns false, so the paint still reaches the widget after being counted.
    return QObject::eventFilter(o, e);
  }
};

struct TTimes {
  std::vector<double> Wall, Cpu;
};

// Sorts in place and takes element size / 2. With 5 reps that is index 2, the median; with an even
// count it takes the upper middle value.
void Report(const std::string& name, TTimes& t) {
  std::sort(t.Wall.begin(), t.Wall.end());
  std::sort(t.Cpu.begin(), t.Cpu.end());
  std::printf("%-32s %10.3f cpu=%.3f reps=%zu\n", name.c_str(), t.Wall[t.Wall.size() / 2], t.Cpu[t.Cpu.size() / 2],
              t.Cpu.size());
}

void Measure(int count, int reps, bool print = true) {
  // The XML is generated once, outside the repetitions, so building it is never timed.
  const QByteArray xml = QByteArray::fromStdString(FormXml(count));
  TTimes read, readShowPaint, freeing;
  int painted = 0;
  for (int r = 0; r < reps; ++r) {
    QUiLoader loader;
    QBuffer buffer;
    buffer.setData(xml);
    buffer.open(QIODevice::ReadOnly);
    const double w0 = WallMs(), c0 = CpuMs();
    QWidget* form = loader.load(&buffer);
    const double w1 = WallMs(), c1 = CpuMs();
    if (!form) {
      std::fprintf(stderr, "QUiLoader: %s\n", loader.errorString().toStdString().c_str());
      std::exit(1);
    }
    TPaintCounter counter;
    // Only the form's direct children are searched. The counter watches the last of them.
    const auto children = form->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    if (!children.isEmpty()) children.back()->installEventFilter(&counter);
    // Installing the filter falls between w1 and w2, outside every timed span.
    const double w2 = WallMs(), c2 = CpuMs();
    form->show();
    FlushEvents();
    const double w3 = WallMs(), c3 = CpuMs();
    // Counts runs in which the watched widget saw at least one paint. This is compared with reps
    // when reporting.
    painted += counter.Count > 0;
    if (!children.isEmpty()) children.back()->removeEventFilter(&counter);
    const double w4 = WallMs(), c4 = CpuMs();
    delete form;
    FlushEvents();
    const double w5 = WallMs(), c5 = CpuMs();
    read.Wall.push_back(w1 - w0);
    read.Cpu.push_back(c1 - c0);
    // Read-show-paint is the load span plus the show-and-flush span, leaving out the filter setup
    // between them.
    readShowPaint.Wall.push_back(w1 - w0 + w3 - w2);
    readShowPaint.Cpu.push_back(c1 - c0 + c3 - c2);
    freeing.Wall.push_back(w5 - w4);
    freeing.Cpu.push_back(c5 - c4);
  }
  // The warm-up pass stops here and discards its times.
  if (!print) return;
  const std::string tag = "_n" + std::to_string(count);
  Report("qt_read" + tag, read);
  Report("qt_read_show_paint" + tag, readShowPaint);
  Report("qt_free" + tag, freeing);
  if (painted != reps) std::printf("# warning: the last widget painted in %d of %d runs\n", painted, reps);
}

}  // namespace

int main(int argc, char** argv) {
  // Picks the offscreen platform only when the variable is unset or empty, so the caller can
  // choose another. It must be set before QApplication is constructed.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  int reps = 5;
  std::vector<int> counts;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // The value after --reps is clamped to at least 1; any other argument is read as a widget
    // count.
    if (a == "--reps" && i + 1 < argc) reps = std::max(1, std::atoi(argv[++i]));
    else counts.push_back(std::atoi(argv[i]));
  }
  if (counts.empty()) counts = {1000, 5000};
  Measure(counts.front(), 1, false);  // warm-up: fonts, style, the loader's plugins
  for (int count : counts) Measure(count, reps);
  return 0;
}
