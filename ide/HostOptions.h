// The command line of varnix-ide:
//
//   varnix-ide [--package LIB]... [--headless] [--out DIR] [--screenshot FILE] [FORMFILE]
//
// --package loads a design-time package (several may be given; without any, the pack's package
// beside the program, else the test package there). --headless (or --out) writes PNG pictures of
// the host with the form into DIR (default out) instead of opening a window. --screenshot saves
// the window's first frame as FILE and quits.
#pragma once
#include <cstdio>
#include <string>
#include <vector>

namespace vnide {

struct THostOptions {
  std::vector<std::string> Packages;
  std::string FormFile;
  std::string OutDir;
  std::string Screenshot;
  bool Headless = false;
  bool Help = false;
};

// False with the reason for arguments that make no command.
bool ParseHostOptions(const std::vector<std::string>& args, THostOptions& options, std::string& error);
void PrintHostUsage(std::FILE* to);
// The pack's design-time package, as its build names it.
inline constexpr const char* cPackPackageName = "libDCLVarnix.so";
// The packages to load when none was named: the pack's package beside the program, else the
// first of the fallbacks that exists (the test package); none when there is neither.
std::vector<std::string> DefaultPackages(const std::string& programFolder,
                                         const std::vector<std::string>& fallbacks);

}  // namespace vnide
