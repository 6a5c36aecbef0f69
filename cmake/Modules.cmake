# Helpers that every module's CMakeLists.txt uses, so a module is a few lines.
#
# module_library(name [SHARED] [SOURCES files...] [DEPS targets...] [PUBLIC_DEPS targets...])
#   A library from the given sources (default: every .cpp in the folder). Its include root is the
#   repository root, so headers are included as "platform/base/Rect.h".
#
# module_test(name [QT] [SOURCES files...] [DEPS targets...] [SANITIZE address|thread])
#   A GoogleTest binary (default sources: tests/*.cpp) registered with CTest. QT gives it a
#   QApplication; otherwise a plain main. Both give each test process its own temporary folder.
#   Its sources compile in batches like a library's (see module_sources_apart for the exceptions).
#   With PROJECT_SANITIZERS on, SANITIZE builds the binary with the sanitizer instead, linked
#   against the sanitized copies of the module libraries, its tests named "asan:" or "tsan:": the
#   tests of a module that reads hostile input or shares code between threads run once, under the
#   sanitizer, rather than twice (a plain copy would double the build on a 2-core machine).
#
# module_sources_apart(files...)
# module_fuzzer(name SOURCES files... DEPS targets...)
# module_benchmark(name SOURCES files... DEPS targets...)
#   See below.
#
# Sanitized copies. Once every folder has been read (a call deferred to the end of the top-level
# configure), each module library gets one copy per sanitizer in use, <library>_asan (Address and
# UndefinedBehavior), <library>_tsan (Thread) with PROJECT_SANITIZERS, <library>_fuzz (Address,
# UndefinedBehavior and libFuzzer's coverage) with PROJECT_FUZZERS. A copy has the library's final
# sources, compile settings and dependencies, with the module libraries among those replaced by
# their copies, so a sanitized binary holds no code built without its sanitizer, whatever order
# the folders are read in. A copy is built only when a sanitized test or a fuzzer links it. The
# copy of a shared module is a static library: a sanitized binary holds the one copy of its state,
# as long as it loads no module built without the sanitizer.
# A library, test, fuzzer or benchmark that names a library which neither the project nor the
# system has fails the configure.

set(MODULE_ROOT ${CMAKE_SOURCE_DIR})

set(MODULE_SANITIZERS)
if(PROJECT_SANITIZERS)
  list(APPEND MODULE_SANITIZERS asan tsan)
endif()
if(PROJECT_FUZZERS)
  list(APPEND MODULE_SANITIZERS fuzz)
endif()
# Sanitized code is built at -O1 with line tables only: it compiles in about two thirds of the time
# of -O2 with full debug information, and the sanitizers' reports keep their file and line.
set(MODULE_FLAGS_asan -fsanitize=address,undefined -fno-sanitize-recover=undefined
    -fno-omit-frame-pointer -O1 -g1)
set(MODULE_FLAGS_tsan -fsanitize=thread -fno-omit-frame-pointer -O1 -g1)
# A test's own sources are built at -O1 with line tables only, and in an asan test without the
# UndefinedBehavior checks, which only the libraries under test need: the tests compile in about
# two thirds of the time, failures keep their file and line, and the code under test keeps its
# own flags. The binary still links both runtimes for the libraries' checks.
set(MODULE_TEST_FLAGS -O1 -g1)
set(MODULE_TEST_FLAGS_asan -fsanitize=address -fno-omit-frame-pointer -O1 -g1)
set(MODULE_TEST_FLAGS_tsan ${MODULE_FLAGS_tsan})
# The fuzzer itself links libFuzzer's main; the libraries only carry its coverage.
set(MODULE_FLAGS_fuzz -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)

# Records the libraries a target names, for the check at the end of the configure.
function(_module_names_deps target)
  set_property(TARGET ${target} PROPERTY MODULE_NAMED_DEPS ${ARGN})
  set_property(GLOBAL APPEND PROPERTY MODULE_NAMING_TARGETS ${target})
endfunction()

# With PROJECT_UNITY_BUILD on, a library, its copies and a test binary compile their sources in
# batches, one translation unit per batch: the headers the sources share, Qt's and GoogleTest's
# above all, are then read once per batch instead of once per source.
set(MODULE_UNITY_BATCH 8)
function(_module_unity target)
  if(PROJECT_UNITY_BUILD)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${MODULE_UNITY_BATCH})
  endif()
endfunction()

# module_sources_apart(files...)
#   Sources of this folder that keep file-local names which other sources of their binary also use:
#   with PROJECT_UNITY_BUILD on, each compiles as a translation unit of its own, not in a batch.
function(module_sources_apart)
  set_source_files_properties(${ARGN} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()

function(module_library name)
  cmake_parse_arguments(ARG "SHARED" "" "SOURCES;DEPS;PUBLIC_DEPS" ${ARGN})
  if(NOT ARG_SOURCES)
    file(GLOB ARG_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  list(TRANSFORM ARG_SOURCES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/ REGEX "^[^/]")
  if(NOT ARG_SOURCES)
    # A module whose folder holds no code yet: headers and dependencies only.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${MODULE_ROOT})
    target_link_libraries(${name} INTERFACE ${ARG_PUBLIC_DEPS} ${ARG_DEPS})
  else()
    if(ARG_SHARED)
      add_library(${name} SHARED ${ARG_SOURCES})
    else()
      add_library(${name} STATIC ${ARG_SOURCES})
    endif()
    _module_unity(${name})
    target_include_directories(${name} PUBLIC ${MODULE_ROOT})
    target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_DEPS} PRIVATE ${ARG_DEPS})
  endif()
  set_property(GLOBAL APPEND PROPERTY MODULE_LIBRARIES ${name})
  _module_names_deps(${name} ${ARG_PUBLIC_DEPS} ${ARG_DEPS})
endfunction()

function(_module_test_target target kind sources deps prefix)
  add_executable(${target} ${sources})
  target_include_directories(${target} PRIVATE ${MODULE_ROOT})
  if(kind STREQUAL "QT")
    target_link_libraries(${target} PRIVATE ${deps} testsupport_qtmain)
  else()
    target_link_libraries(${target} PRIVATE ${deps} testsupport_main)
  endif()
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${TEST_OUTPUT_DIR})
  _module_unity(${target})
  if(NOT prefix)
    target_compile_options(${target} PRIVATE ${MODULE_TEST_FLAGS})
  endif()
  set(properties LABELS "${target}")
  if(prefix STREQUAL "asan:")
    # The leak checker follows the thread-local blocks of libraries loaded at run time by guessing
    # the C library's layout of them, and on some address layouts (they shift with the environment
    # and the build folder) its guess reads a wild address and the check dies at exit after every
    # test has passed. Those blocks are not followed: what they hold the threads' ends free first.
    list(APPEND properties ENVIRONMENT "ASAN_OPTIONS=intercept_tls_get_addr=0")
  endif()
  gtest_discover_tests(${target} TEST_PREFIX "${prefix}" DISCOVERY_TIMEOUT 120
                       PROPERTIES ${properties})
endfunction()

# Links a sanitized binary against deps. Imported targets, paths and flags are linked now; plain
# names wait for the end of the configure, when the module libraries among them are known and
# replaced by their copies.
function(_module_link_sanitized target sanitizer)
  foreach(dep ${ARGN})
    if(dep MATCHES "^[A-Za-z0-9_.+-]+$")
      set_property(TARGET ${target} APPEND PROPERTY MODULE_SANITIZED_DEPS ${dep})
    else()
      target_link_libraries(${target} PRIVATE ${dep})
    endif()
  endforeach()
  set_property(TARGET ${target} PROPERTY MODULE_SANITIZER ${sanitizer})
  set_property(GLOBAL APPEND PROPERTY MODULE_SANITIZED_TARGETS ${target})
endfunction()

# A test binary built with a sanitizer (asan or tsan) against the sanitized copies.
function(_module_sanitized_test target kind sources deps sanitizer)
  _module_test_target(${target} ${kind} "${sources}" "" "${sanitizer}:")
  target_compile_options(${target} PRIVATE ${MODULE_TEST_FLAGS_${sanitizer}})
  target_link_options(${target} PRIVATE ${MODULE_FLAGS_${sanitizer}})
  _module_link_sanitized(${target} ${sanitizer} ${deps})
endfunction()

function(module_test name)
  cmake_parse_arguments(ARG "QT" "SANITIZE" "SOURCES;DEPS" ${ARGN})
  if(NOT ARG_SOURCES)
    file(GLOB ARG_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  endif()
  list(TRANSFORM ARG_SOURCES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/ REGEX "^[^/]")
  if(NOT ARG_SOURCES)
    return()
  endif()
  set(kind PLAIN)
  if(ARG_QT)
    set(kind QT)
  endif()
  if(NOT PROJECT_SANITIZERS OR NOT ARG_SANITIZE)
    _module_test_target(${name} ${kind} "${ARG_SOURCES}" "${ARG_DEPS}" "")
    _module_names_deps(${name} ${ARG_DEPS})
    return()
  endif()
  if(ARG_SANITIZE STREQUAL "thread")
    set(sanitizer tsan)
  elseif(ARG_SANITIZE STREQUAL "address")
    set(sanitizer asan)
  else()
    message(FATAL_ERROR "module_test(${name}): SANITIZE takes address or thread, not ${ARG_SANITIZE}")
  endif()
  _module_sanitized_test(${name} ${kind} "${ARG_SOURCES}" "${ARG_DEPS}" ${sanitizer})
  _module_names_deps(${name} ${ARG_DEPS})
endfunction()

# module_fuzzer(name SOURCES files... DEPS targets...)
#   A libFuzzer target, built only with PROJECT_FUZZERS on (the "fuzz" preset, clang), with
#   AddressSanitizer and UndefinedBehaviorSanitizer, linked against the libraries' fuzz copies.
#   Not registered with CTest. The target "fuzz" builds every fuzzer and what they link, and
#   nothing else: the "fuzz" build preset builds it.
if(PROJECT_FUZZERS)
  add_custom_target(fuzz)
endif()
function(module_fuzzer name)
  if(NOT PROJECT_FUZZERS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  list(TRANSFORM ARG_SOURCES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/ REGEX "^[^/]")
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${MODULE_ROOT})
  set(flags -fsanitize=fuzzer,address,undefined -fno-omit-frame-pointer)
  target_compile_options(${name} PRIVATE ${flags})
  target_link_options(${name} PRIVATE ${flags})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  _module_link_sanitized(${name} fuzz ${ARG_DEPS})
  _module_names_deps(${name} ${ARG_DEPS})
  add_dependencies(fuzz ${name})
endfunction()

# module_benchmark(name SOURCES files... DEPS targets...)
#   A Google Benchmark binary under build/bench, built with PROJECT_BENCHMARKS on. Not a test.
function(module_benchmark name)
  if(NOT PROJECT_BENCHMARKS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  list(TRANSFORM ARG_SOURCES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/ REGEX "^[^/]")
  find_package(benchmark REQUIRED)
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${MODULE_ROOT})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  _module_names_deps(${name} ${ARG_DEPS})
endfunction()

# --- At the end of the configure --------------------------------------------------------------

# Fails when target names a plain library that is neither a target nor found on the system: a
# misspelt or missing module would otherwise surface only at link time, or not at all.
function(_module_check_named_deps target)
  get_property(deps TARGET ${target} PROPERTY MODULE_NAMED_DEPS)
  foreach(dep ${deps})
    if(TARGET ${dep} OR NOT dep MATCHES "^[A-Za-z0-9_.+-]+$")
      continue()
    endif()
    unset(found)
    find_library(found NAMES ${dep} NO_CACHE)
    if(NOT found)
      message(FATAL_ERROR "${target} names ${dep}, which is no library of this project")
    endif()
  endforeach()
endfunction()

# The sanitized names of items: module libraries become their copies, also inside $<LINK_ONLY:>.
function(_module_sanitized_names out sanitizer)
  get_property(libraries GLOBAL PROPERTY MODULE_LIBRARIES)
  set(result)
  foreach(item ${ARGN})
    if(item IN_LIST libraries)
      set(item ${item}_${sanitizer})
    elseif(item MATCHES "^\\$<LINK_ONLY:(.+)>$" AND CMAKE_MATCH_1 IN_LIST libraries)
      set(item "$<LINK_ONLY:${CMAKE_MATCH_1}_${sanitizer}>")
    endif()
    list(APPEND result ${item})
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

function(_module_copy_property copy library property sanitizer)
  get_target_property(value ${library} ${property})
  if(value STREQUAL "value-NOTFOUND")
    return()
  endif()
  if(property MATCHES "LINK_LIBRARIES$")
    # The copies are made in the top folder: an imported target must be seen from there.
    foreach(item ${value})
      if(item MATCHES "^[A-Za-z0-9_]+::[A-Za-z0-9_:]+$" AND NOT TARGET ${item})
        message(FATAL_ERROR "${library} links ${item}, which only its own folder sees: find it "
                            "in the top-level CMakeLists.txt or import it GLOBAL")
      endif()
    endforeach()
    _module_sanitized_names(value ${sanitizer} ${value})
  endif()
  if(property STREQUAL "COMPILE_OPTIONS")
    # Copies are linked into tests only, never with link-time optimisation.
    list(FILTER value EXCLUDE REGEX "^-f(fat-)?lto")
  endif()
  set_property(TARGET ${copy} PROPERTY ${property} ${value})
endfunction()

# <library>_<sanitizer>: the library's sources and settings, built with the sanitizer.
function(_module_sanitized_copy library sanitizer)
  set(copy ${library}_${sanitizer})
  get_target_property(type ${library} TYPE)
  set(properties INTERFACE_INCLUDE_DIRECTORIES INTERFACE_SYSTEM_INCLUDE_DIRECTORIES
      INTERFACE_COMPILE_DEFINITIONS INTERFACE_COMPILE_OPTIONS INTERFACE_COMPILE_FEATURES
      INTERFACE_LINK_OPTIONS INTERFACE_LINK_LIBRARIES)
  if(type STREQUAL "INTERFACE_LIBRARY")
    add_library(${copy} INTERFACE)
  else()
    # Sources given relative to the library's folder, or generated in its build folder.
    get_target_property(sources ${library} SOURCES)
    get_target_property(source_dir ${library} SOURCE_DIR)
    get_target_property(binary_dir ${library} BINARY_DIR)
    set(absolute)
    set(generated)
    foreach(source ${sources})
      if(NOT IS_ABSOLUTE "${source}" AND NOT source MATCHES "^\\$<")
        if(EXISTS ${source_dir}/${source})
          set(source ${source_dir}/${source})
        else()
          set(source ${binary_dir}/${source})
        endif()
      endif()
      get_source_file_property(is_generated ${source} TARGET_DIRECTORY ${library} GENERATED)
      if(is_generated)
        list(APPEND generated ${source})
      endif()
      get_source_file_property(apart ${source} TARGET_DIRECTORY ${library}
                               SKIP_UNITY_BUILD_INCLUSION)
      if(apart)
        module_sources_apart(${source})
      endif()
      list(APPEND absolute ${source})
    endforeach()
    add_library(${copy} STATIC EXCLUDE_FROM_ALL ${absolute})
    get_target_property(unity ${library} UNITY_BUILD)
    if(unity)
      _module_unity(${copy})
    endif()
    # The rules that generate sources belong to the library's folder; a target that waits for
    # their files alone makes sure the generated headers exist before the copy and its users
    # compile, without building the library itself.
    if(generated)
      if(NOT TARGET ${library}_generated)
        add_custom_target(${library}_generated DEPENDS ${generated})
      endif()
      add_dependencies(${copy} ${library}_generated)
    endif()
    set_target_properties(${copy} PROPERTIES ARCHIVE_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/sanitized)
    list(APPEND properties INCLUDE_DIRECTORIES COMPILE_DEFINITIONS COMPILE_OPTIONS COMPILE_FEATURES
         LINK_LIBRARIES)
  endif()
  foreach(property ${properties})
    _module_copy_property(${copy} ${library} ${property} ${sanitizer})
  endforeach()
  if(NOT type STREQUAL "INTERFACE_LIBRARY")
    target_compile_options(${copy} PRIVATE ${MODULE_FLAGS_${sanitizer}})
  endif()
endfunction()

function(_module_finish)
  get_property(naming GLOBAL PROPERTY MODULE_NAMING_TARGETS)
  foreach(target ${naming})
    _module_check_named_deps(${target})
  endforeach()

  get_property(libraries GLOBAL PROPERTY MODULE_LIBRARIES)
  foreach(sanitizer ${MODULE_SANITIZERS})
    foreach(library ${libraries})
      _module_sanitized_copy(${library} ${sanitizer})
    endforeach()
  endforeach()

  get_property(sanitized GLOBAL PROPERTY MODULE_SANITIZED_TARGETS)
  foreach(target ${sanitized})
    get_property(sanitizer TARGET ${target} PROPERTY MODULE_SANITIZER)
    get_property(deps TARGET ${target} PROPERTY MODULE_SANITIZED_DEPS)
    _module_sanitized_names(deps ${sanitizer} ${deps})
    target_link_libraries(${target} PRIVATE ${deps})
  endforeach()
endfunction()

cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL _module_finish)
