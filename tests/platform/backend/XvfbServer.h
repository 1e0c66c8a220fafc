// A private X server for the tests of the real backend: Xvfb on a free display number, with
// DISPLAY pointing at it while it runs.
#pragma once
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

namespace backendtest {

class TXvfbServer {
 public:
  TXvfbServer() = default;
  TXvfbServer(const TXvfbServer&) = delete;
  TXvfbServer& operator=(const TXvfbServer&) = delete;
  ~TXvfbServer() { Stop(); }

  // The Xvfb program on PATH; empty when it is not installed.
  static std::string FindProgram() {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= dirs.size()) {
      const size_t end = dirs.find(':', start);
      const std::string dir = dirs.substr(start, end == std::string::npos ? std::string::npos : end - start);
      const std::string candidate = (dir.empty() ? "." : dir) + "/Xvfb";
      if (access(candidate.c_str(), X_OK) == 0) return candidate;
      if (end == std::string::npos) break;
      start = end + 1;
    }
    return {};
  }

  // Starts the server and sets DISPLAY; false (with the reason in Error) when it cannot.
  bool Start() {
    const std::string program = FindProgram();
    if (program.empty()) {
      Error = "Xvfb is not installed";
      return false;
    }
    for (int display = 87; display < 187; ++display) {
      if (Exists("/tmp/.X" + std::to_string(display) + "-lock") ||
          Exists("/tmp/.X11-unix/X" + std::to_string(display)))
        continue;
      if (Launch(program, display)) return true;
    }
    if (Error.empty()) Error = "no free display number for Xvfb";
    return false;
  }

  void Stop() {
    if (FPid <= 0) return;
    kill(FPid, SIGTERM);
    int status = 0;
    waitpid(FPid, &status, 0);
    FPid = -1;
    if (FHadDisplay)
      setenv("DISPLAY", FOldDisplay.c_str(), 1);
    else
      unsetenv("DISPLAY");
  }

  std::string Error;

 private:
  static bool Exists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
  }

  bool Launch(const std::string& program, int display) {
    const std::string name = ":" + std::to_string(display);
    const pid_t pid = fork();
    if (pid < 0) {
      Error = "fork failed";
      return false;
    }
    if (pid == 0) {
      // Quiet: its log is of no use to the tests.
      const int null = ::open("/dev/null", O_WRONLY);
      if (null >= 0) {
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
      }
      // No reset when the last client leaves: a test's next connection would be refused meanwhile.
      execl(program.c_str(), "Xvfb", name.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp", "-noreset",
            static_cast<char*>(nullptr));
      _exit(127);
    }
    const std::string socket = "/tmp/.X11-unix/X" + std::to_string(display);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
      int status = 0;
      if (waitpid(pid, &status, WNOHANG) == pid) return false;  // it gave up (display taken?)
      if (Exists(socket)) {
        FPid = pid;
        const char* old = std::getenv("DISPLAY");
        FHadDisplay = old != nullptr;
        FOldDisplay = old ? old : "";
        setenv("DISPLAY", name.c_str(), 1);
        return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    Error = "Xvfb did not start within 10 seconds";
    return false;
  }

  pid_t FPid = -1;
  bool FHadDisplay = false;
  std::string FOldDisplay;
};

}  // namespace backendtest
