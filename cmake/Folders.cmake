# One folder is one target, named after its path: engine/store is engine_store. A folder's
# CMakeLists.txt is a single call that says what kind of target it is and what it may include:
#
#   folder_library([SHARED] USES <folder>... [LINKS <outside library>...])
#   folder_program(<file name> USES ...)     a program in bin/
#   folder_module(<file name> USES ...)      a shared object in bin/ that is loaded by name
#   folder_tests(USES ... [RUNS <folder>...])      RUNS: built first, but not linked; the header
#                                                  of a module that it runs may be included
#   folder_benchmark(USES ... [RUNS <folder>...])
#
# Each takes the *.cpp files of its own folder; subfolders are targets of their own.

include(${CMAKE_CURRENT_LIST_DIR}/Floors.cmake)

# Adds every folder below the given ones that has a CMakeLists.txt.
function(add_folders)
  foreach(root IN LISTS ARGN)
    file(GLOB_RECURSE lists CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${root}/CMakeLists.txt)
    foreach(list IN LISTS lists)
      cmake_path(GET list PARENT_PATH folder)
      add_subdirectory(${folder})
    endforeach()
  endforeach()
endfunction()

macro(_begin_folder)
  cmake_parse_arguments(ARG "SHARED" "" "USES;LINKS;RUNS" ${ARGN})
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  string(REPLACE "/" "_" target ${folder})
  string(REPLACE "/" "_" used "${ARG_USES}")
  string(REPLACE "/" "_" run "${ARG_RUNS}")
  file(GLOB sources CONFIGURE_DEPENDS *.cpp)
  set(FOLDER_TARGET ${target} PARENT_SCOPE)
endmacro()

macro(_end_folder)
  if(ARG_LINKS AND NOT folder MATCHES "^(platform|tests/platform|tests/support|bench/system)(/|$)")
    message(FATAL_ERROR "${folder}: only platform/, its tests and the test support link outside "
                        "libraries")
  endif()
  if(sources)
    target_link_libraries(${target} PUBLIC ${used} PRIVATE ${ARG_LINKS})
  else()
    target_link_libraries(${target} INTERFACE ${used})
  endif()
  if(run)
    add_dependencies(${target} ${run})
  endif()
  set_property(GLOBAL PROPERTY USES_${folder} ${ARG_USES})
  set_property(GLOBAL PROPERTY RUNS_${folder} ${ARG_RUNS})
  set_property(GLOBAL APPEND PROPERTY CHECKED_FOLDERS ${folder})
endmacro()

function(folder_library)
  _begin_folder(${ARGN})
  if(NOT sources)
    add_library(${target} INTERFACE)
  elseif(ARG_SHARED)
    add_library(${target} SHARED ${sources})
    set_target_properties(${target} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${BIN_DIR})
  else()
    add_library(${target} STATIC ${sources})
  endif()
  _end_folder()
endfunction()

function(folder_program name)
  _begin_folder(${ARGN})
  add_executable(${target} ${sources})
  set_target_properties(${target} PROPERTIES OUTPUT_NAME ${name})
  if(folder MATCHES "^(platform|driver|launcher|simulation)")
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${BIN_DIR})
  endif()
  _end_folder()
endfunction()

function(folder_module name)
  _begin_folder(${ARGN})
  add_library(${target} MODULE ${sources})
  set_property(GLOBAL PROPERTY MODULE_${folder} TRUE)
  set_target_properties(${target} PROPERTIES OUTPUT_NAME ${name} PREFIX "" SUFFIX "")
  if(NOT folder MATCHES "^(tests|bench|samples)")
    set_target_properties(${target} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${BIN_DIR})
  endif()
  _end_folder()
endfunction()

function(folder_tests)
  _begin_folder(${ARGN})
  add_executable(${target} ${sources})
  list(APPEND ARG_USES tests/support/main)
  list(APPEND used tests_support_main)
  _end_folder()
  gtest_discover_tests(${target} TEST_PREFIX "${folder}: " DISCOVERY_MODE PRE_TEST
                       DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES)
endfunction()

function(folder_benchmark)
  _begin_folder(${ARGN})
  add_executable(${target} ${sources})
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/benchmarks)
  target_link_libraries(${target} PRIVATE benchmark::benchmark_main)
  list(APPEND ARG_USES tests/support)
  list(APPEND used tests_support)
  _end_folder()
endfunction()

# Ships files of the current folder beside the programs.
function(ship_files)
  foreach(file IN LISTS ARGN)
    cmake_path(GET file FILENAME name)
    configure_file(${file} ${BIN_DIR}/${name} COPYONLY)
  endforeach()
endfunction()

# The folders that `folder` reaches through its USES, itself included; those that match `stop` are
# neither reached nor looked through.
function(_reachable_folders folder stop result)
  set(reached ${folder})
  set(pending ${folder})
  while(pending)
    list(POP_FRONT pending next)
    get_property(uses GLOBAL PROPERTY USES_${next})
    if(folder IN_LIST uses)
      message(FATAL_ERROR "${folder} and ${next} use each other")
    endif()
    list(REMOVE_ITEM uses ${reached})
    if(stop)
      list(FILTER uses EXCLUDE REGEX "^(${stop})$")
    endif()
    list(APPEND reached ${uses})
    list(APPEND pending ${uses})
  endwhile()
  set(${result} ${reached} PARENT_SCOPE)
endfunction()

# A test or a benchmark of a folder keeps to that folder's floor, apart from the test support.
function(_check_folder_floor folder)
  if(folder MATCHES "^(tests|bench)/(support|system)(/|$)")
    return()
  elseif(folder MATCHES "^(tests|bench)/(.*)$")
    set(tested ${CMAKE_MATCH_2})
    _reachable_folders(${folder} "tests/support(/.*)?" reached)
    list(FILTER reached EXCLUDE REGEX "^(tests|bench|samples)/")
    check_floor(${folder} ${tested} "${reached}")
  else()
    _reachable_folders(${folder} "" reached)
    check_floor(${folder} ${folder} "${reached}")
  endif()
endfunction()

# Makes an include that a folder's USES does not allow fail the build, and a USES against the
# floors fail the configuration. The target `programs` builds all that is not a test or a benchmark.
function(check_folder_includes)
  add_custom_target(programs)
  get_property(folders GLOBAL PROPERTY CHECKED_FOLDERS)
  foreach(folder IN LISTS folders)
    _check_folder_floor(${folder})
    _reachable_folders(${folder} "" allowed)
    # A module declares in its header how it is called by those who load it.
    get_property(runs GLOBAL PROPERTY RUNS_${folder})
    foreach(run IN LISTS runs)
      get_property(loaded GLOBAL PROPERTY MODULE_${run})
      if(loaded)
        list(APPEND allowed ${run})
      endif()
    endforeach()
    string(REPLACE "/" "_" target ${folder})
    file(GLOB files CONFIGURE_DEPENDS ${folder}/*.cpp ${folder}/*.h)
    set(stamp ${CMAKE_BINARY_DIR}/${target}.includes)
    add_custom_command(
      OUTPUT ${stamp}
      COMMAND ${CMAKE_COMMAND} -DFOLDER=${folder} "-DALLOWED=${allowed}" -DSTAMP=${stamp}
              -P cmake/CheckIncludes.cmake
      WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
      DEPENDS ${files} cmake/CheckIncludes.cmake
      COMMENT "Checking the includes of ${folder}"
      VERBATIM)
    add_custom_target(${target}_includes ALL DEPENDS ${stamp})
    add_dependencies(${target} ${target}_includes)
    if(NOT folder MATCHES "^(tests|bench)/")
      add_dependencies(programs ${target})
    endif()
  endforeach()
endfunction()
