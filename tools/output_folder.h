// Every tool takes the one folder it writes into as its argument.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

inline std::string outputFolder(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
    std::exit(2);
  }
  return argv[1];
}
