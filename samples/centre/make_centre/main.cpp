// Writes the sample test centre into a folder.   Usage: make_centre FOLDER
#include <iostream>

#include "samples/centre/centre.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "Usage: make_centre FOLDER\n";
    return 2;
  }
  try {
    samples::WriteCentre(argv[1]);
  } catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    return 1;
  }
}
