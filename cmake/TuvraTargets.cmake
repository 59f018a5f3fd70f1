# Helpers that give every target of ours the same flags.

set(TUVRA_WARNINGS -Wall -Wextra -Wpedantic -Werror -Wno-missing-field-initializers)
# g++ 12 reports false overlaps and overflows inside std::string and std::vector at -O3 (GCC bugs
# 105329, 106199).
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  list(APPEND TUVRA_WARNINGS -Wno-restrict -Wno-stringop-overflow)
endif()

# The layers are a build rule: a library is seen only through the folders it owns. Each library gets a
# folder of its own in the build tree, mirroring the source folders it names, that holds links to the
# headers of just those folders (not their subfolders, which belong to whoever names them); that folder is
# the library's only public include directory. A header of a library that is not among a target's
# dependencies is therefore not found, and including it fails to build.
#
# Folders are named relative to src/ (or to the project root for folders outside src/, such as server/).
# The headers of each folder are gathered again whenever a header appears or goes.
function(_tuvra_public_headers name)
  set(include_root ${CMAKE_BINARY_DIR}/include/${name})
  file(REMOVE_RECURSE ${include_root})
  foreach(dir IN LISTS ARGN)
    if(IS_DIRECTORY ${PROJECT_SOURCE_DIR}/src/${dir})
      set(source_dir ${PROJECT_SOURCE_DIR}/src/${dir})
    elseif(IS_DIRECTORY ${PROJECT_SOURCE_DIR}/${dir})
      set(source_dir ${PROJECT_SOURCE_DIR}/${dir})
    else()
      message(FATAL_ERROR "${name}: no source folder '${dir}'")
    endif()
    file(GLOB headers CONFIGURE_DEPENDS ${source_dir}/*.h)
    file(MAKE_DIRECTORY ${include_root}/${dir})
    foreach(header IN LISTS headers)
      get_filename_component(file_name ${header} NAME)
      file(CREATE_LINK ${header} ${include_root}/${dir}/${file_name} SYMBOLIC)
    endforeach()
  endforeach()
  set(${name}_INCLUDE_ROOT ${include_root} PARENT_SCOPE)
endfunction()

# The folders, relative to src/ (or the project root), of the given sources, each named once.
function(_tuvra_source_dirs out)
  set(dirs)
  foreach(source IN LISTS ARGN)
    get_filename_component(path ${source} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    get_filename_component(dir ${path} DIRECTORY)
    cmake_path(IS_PREFIX PROJECT_SOURCE_DIR ${dir} NORMALIZE inside_project)
    if(NOT inside_project)
      message(FATAL_ERROR "${source} lies outside the project")
    endif()
    set(src_root ${PROJECT_SOURCE_DIR}/src)
    cmake_path(IS_PREFIX src_root ${dir} NORMALIZE inside_src)
    if(inside_src)
      file(RELATIVE_PATH relative ${src_root} ${dir})
    else()
      file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${dir})
    endif()
    list(APPEND dirs ${relative})
  endforeach()
  list(REMOVE_DUPLICATES dirs)
  set(${out} ${dirs} PARENT_SCOPE)
endfunction()

# tuvra_library(NAME SOURCES a.cpp b.cpp [DIRS folder ...] DEPS lib1 lib2 [PRIVATE_DEPS ...]
#               [EXCLUDE_FROM_ALL])
# A static library seen through the folders of its sources and the header-only folders named in DIRS.
# Without SOURCES it is an INTERFACE library of the DIRS folders (a folder of interfaces).
function(tuvra_library name)
  cmake_parse_arguments(ARG "EXCLUDE_FROM_ALL" "" "SOURCES;DIRS;DEPS;PRIVATE_DEPS" ${ARGN})
  _tuvra_source_dirs(source_dirs ${ARG_SOURCES})
  _tuvra_public_headers(${name} ${source_dirs} ${ARG_DIRS})
  if(NOT ARG_SOURCES)
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${${name}_INCLUDE_ROOT})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    return()
  endif()
  if(ARG_EXCLUDE_FROM_ALL)
    add_library(${name} STATIC EXCLUDE_FROM_ALL ${ARG_SOURCES})
  else()
    add_library(${name} STATIC ${ARG_SOURCES})
  endif()
  target_include_directories(${name} PUBLIC ${${name}_INCLUDE_ROOT})
  target_compile_options(${name} PRIVATE ${TUVRA_WARNINGS})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
endfunction()

# tuvra_executable(NAME SOURCES ... DEPS ... [INSTALL]): INSTALL puts it in bin/ of the installed game
# (the client and the server; the build's own tools stay in the build tree).
function(tuvra_executable name)
  cmake_parse_arguments(ARG "INSTALL" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${TUVRA_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  if(ARG_INSTALL)
    install(TARGETS ${name} RUNTIME DESTINATION bin)
  endif()
endfunction()

# tuvra_test(NAME SOURCES ... DEPS ... [TIMEOUT S] [ONE_TEST]): one GoogleTest program, its cases registered
# with CTest, each allowed TIMEOUT seconds (120 unless told). ONE_TEST registers the whole program as one
# test instead, for cases that share a costly start (SetUpTestSuite) worth making once.
function(tuvra_test name)
  cmake_parse_arguments(ARG "ONE_TEST" "TIMEOUT" "SOURCES;DEPS" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  target_compile_options(${name} PRIVATE ${TUVRA_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    TUVRA_SOURCE_DIR="${PROJECT_SOURCE_DIR}" TUVRA_BIN_DIR="${TUVRA_BIN_DIR}")
  # LeakSanitizer's thread stop walks the dynamic TLS blocks it saw handed out; with Mesa's driver
  # loaded that list can hold a stale block, and the leak check at exit then crashes instead of
  # reporting. Thread-local roots are still scanned through the static TLS of every thread.
  if(TUVRA_SANITIZE)
    set(_environment ENVIRONMENT "ASAN_OPTIONS=intercept_tls_get_addr=0")
  endif()
  if(ARG_ONE_TEST)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES TIMEOUT ${ARG_TIMEOUT} ${_environment})
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT ${ARG_TIMEOUT} ${_environment})
  endif()
endfunction()

# tuvra_bench(NAME SOURCES ... DEPS ...): a Google Benchmark program named bench_NAME.
function(tuvra_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(bench_${name} ${ARG_SOURCES})
  target_include_directories(bench_${name} PRIVATE ${PROJECT_SOURCE_DIR}/src)
  target_compile_options(bench_${name} PRIVATE ${TUVRA_WARNINGS})
  target_link_libraries(bench_${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
endfunction()
