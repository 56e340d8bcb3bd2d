// Reads printed reports back, with poppler's tools.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/sandbox.h"

namespace test {

// The text of each page, laid out as it is printed. Takes a host name without quotes in it.
inline std::vector<std::string> PdfPages(const std::string& file) {
  EXPECT_EQ(std::system(("pdftotext -layout '" + file + "' pages.txt").c_str()), 0) << file;
  std::vector<std::string> pages(1);
  for (const char c : ReadFile("pages.txt")) {
    if (c == '\f') {
      pages.emplace_back();
    } else {
      pages.back() += c;
    }
  }
  pages.pop_back();
  return pages;
}

}  // namespace test
