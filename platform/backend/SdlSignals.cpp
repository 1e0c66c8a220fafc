// A signal handler may do almost nothing: it writes one byte to a pipe. A thread waiting on the
// pipe turns the byte into SDL's quit event, which also wakes the loop's wait for events.
#include "platform/backend/SdlSignals.h"

#include <SDL.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

namespace vcl {
namespace sdl_backend {

namespace {

constexpr int WatchedSignals[] = {SIGINT, SIGTERM};
constexpr char StopByte = 0, QuitByte = 1;

struct TWatch {
  int Pipe[2] = {-1, -1};
  std::thread Listener;
  struct sigaction Former[2] = {};
  bool Installed[2] = {};
};
TWatch* Watch = nullptr;
volatile int PipeWriteEnd = -1;

extern "C" void OnCloseSignal(int) {
  const int saved = errno;
  const char byte = QuitByte;
  if (PipeWriteEnd >= 0) (void)!write(PipeWriteEnd, &byte, 1);
  errno = saved;
}

void Listen(int readEnd) {
  for (;;) {
    char byte = StopByte;
    const ssize_t got = read(readEnd, &byte, 1);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0 || byte == StopByte) return;
    SDL_Event quit{};
    quit.quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
  }
}

}  // namespace

void WatchCloseSignals() {
  if (Watch) return;
  auto* watch = new TWatch;
  if (pipe2(watch->Pipe, O_CLOEXEC) != 0) {
    delete watch;
    return;  // the signals keep the system's handling
  }
  watch->Listener = std::thread(Listen, watch->Pipe[0]);
  PipeWriteEnd = watch->Pipe[1];
  for (int i = 0; i < 2; ++i) {
    struct sigaction current = {};
    if (sigaction(WatchedSignals[i], nullptr, &current) != 0 || current.sa_handler != SIG_DFL) continue;
    struct sigaction handler = {};
    handler.sa_handler = OnCloseSignal;
    sigemptyset(&handler.sa_mask);
    // Once handled, the signal has its default effect again: a second one ends the program.
    handler.sa_flags = SA_RESTART | SA_RESETHAND;
    watch->Installed[i] = sigaction(WatchedSignals[i], &handler, &watch->Former[i]) == 0;
  }
  Watch = watch;
}

void StopWatchingCloseSignals() {
  if (!Watch) return;
  for (int i = 0; i < 2; ++i)
    if (Watch->Installed[i]) {
      struct sigaction current = {};
      // A handler the program installed meanwhile stays.
      if (sigaction(WatchedSignals[i], nullptr, &current) == 0 && current.sa_handler == OnCloseSignal)
        sigaction(WatchedSignals[i], &Watch->Former[i], nullptr);
    }
  PipeWriteEnd = -1;
  const char stop = StopByte;
  (void)!write(Watch->Pipe[1], &stop, 1);
  Watch->Listener.join();
  close(Watch->Pipe[0]);
  close(Watch->Pipe[1]);
  delete Watch;
  Watch = nullptr;
}

}  // namespace sdl_backend
}  // namespace vcl
