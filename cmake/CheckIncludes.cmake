# Fails when a file of FOLDER includes from a folder that is not ALLOWED, or when code outside
# platform/ includes anything but the C++ standard library and the platform's public headers. The
# platform's tests and the test support may see what the platform sees; tests and benchmarks may
# include their frameworks.
cmake_minimum_required(VERSION 3.25)

set(sees_outside "^(platform|tests/platform|tests/support)(/|$)")
set(frameworks "<(gtest/gtest|gmock/gmock|benchmark/benchmark)\\.h>")
if(FOLDER MATCHES "^bench/system(/|$)")
  # Measures the programs against a bare window of the toolkit's own.
  set(outside_allowed TRUE)
elseif(FOLDER MATCHES "${sees_outside}")
  set(outside_allowed TRUE)
else()
  set(outside_allowed FALSE)
endif()

file(GLOB files ${FOLDER}/*.cpp ${FOLDER}/*.h)
foreach(file IN LISTS files)
  file(STRINGS ${file} lines REGEX "^#include ")
  foreach(line IN LISTS lines)
    if(line MATCHES "\"(.*)/[^/]*\\.h\"")
      if(NOT CMAKE_MATCH_1 IN_LIST ALLOWED)
        message(FATAL_ERROR "${file}: ${FOLDER} does not use ${CMAKE_MATCH_1}: ${line}")
      endif()
    elseif(line MATCHES "\"[^/]*\"")
      message(FATAL_ERROR "${file}: name the file from the root of the project: ${line}")
    elseif(NOT outside_allowed AND NOT line MATCHES "<[a-z_]+>|\"")
      if(NOT (FOLDER MATCHES "^(tests|bench)/" AND line MATCHES "${frameworks}"))
        message(FATAL_ERROR "${file}: only platform/ may reach past the standard library: ${line}")
      endif()
    endif()
    if(NOT FOLDER MATCHES "${sees_outside}" AND line MATCHES "\"platform/.*/(qt_|posix_)")
      message(FATAL_ERROR "${file}: this header is private to platform/: ${line}")
    endif()
  endforeach()
endforeach()
file(TOUCH ${STAMP})
