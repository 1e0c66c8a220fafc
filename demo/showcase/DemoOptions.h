// The command line of varnix-demo.
#pragma once
#include <cstdio>
#include <string>
#include <vector>

namespace showcase {

struct TDemoOptions {
  bool Headless = false;    // --headless: write the pages as PNG files, open no window
  std::string OutDir;       // --out DIR (headless pages); empty: "out"
  std::string Screenshot;   // --screenshot FILE: save the first frame shown, then quit
  long long Rows = 0;       // --rows N: a sample database of N orders of its own; 0: the default one
  bool Help = false;        // --help / -h
};

// Parses argv; false (with the reason in error) for an unknown option or a missing value.
bool ParseDemoOptions(const std::vector<std::string>& args, TDemoOptions& options, std::string& error);

void PrintUsage(std::FILE* to);

}  // namespace showcase
