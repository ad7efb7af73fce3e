# Helpers that keep each module's CMakeLists short. Sources are globbed per folder, so a new
# file pair is picked up by the next build without touching any list.

# tarvelon_glob_sources(<out-var> <dir>...): every .cpp/.c below the folders, leaving out
# tests/, fuzz/ and bench/ folders. Only the path below each folder is matched, so a checkout
# that itself lies below a folder of such a name keeps its sources.
function(tarvelon_glob_sources out)
  set(result)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found RELATIVE ${dir} CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.c)
    foreach(f IN LISTS found)
      if(NOT f MATCHES "(^|/)(tests|fuzz|bench)/")
        list(APPEND result ${dir}/${f})
      endif()
    endforeach()
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# tarvelon_add_tests(<name> DIR <tests-dir> LIBS <libs>...): one GoogleTest program from every
# .cpp in the folder, registered with CTest test by test.
function(tarvelon_add_tests name)
  if(NOT TARVELON_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "DIR" "LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  if(TARVELON_SANITIZE)
    # Test bodies do little work of their own; unoptimized they compile in half the time.
    target_compile_options(${name} PRIVATE -O0)
    # Every test runs in a process of its own. A position-independent sanitized test program
    # spends half its start relocating itself; a position-dependent one is linked in place.
    target_link_options(${name} PRIVATE -no-pie)
  endif()
  # The folder macros go only to the sources that name them (or include the one support header
  # that does), so the other objects do not depend on where the tree lies and stay shareable in
  # the compiler cache across checkouts.
  foreach(src IN LISTS sources)
    file(STRINGS ${src} uses REGEX "TARVELON_(SOURCE|TESTDATA|PROGRAM)_DIR|ProgramRun\\.h|ProgramFolder\\.h" LIMIT_COUNT 1)
    if(uses)
      set_property(SOURCE ${src} APPEND PROPERTY COMPILE_DEFINITIONS
        TARVELON_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
        TARVELON_TESTDATA_DIR="${CMAKE_SOURCE_DIR}/testdata"
        TARVELON_PROGRAM_DIR="${TARVELON_PROGRAM_DIR}")
    endif()
  endforeach()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 120 DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "TARVELON_TEST=1")
endfunction()

# tarvelon_run_alone(<test>...): tests that drive the display's real pointer and keyboard run
# with no other test beside them: another test's window could lie over theirs and take the
# click, or take the focus. Called after tarvelon_add_tests in the same folder, so the tests
# it names are known when ctest reads this; each call writes a script of its own.
function(tarvelon_run_alone)
  tarvelon_set_discovered_test_properties("${ARGN}" "RUN_SERIAL TRUE")
endfunction()

# tarvelon_test_timeout(<seconds> <test>...): a longer limit than the run's default (test.sh's
# --timeout 600) for a test that rides a whole program through many scenes, so a loaded 2-core
# machine does not cut it. Called after tarvelon_add_tests in the same folder.
function(tarvelon_test_timeout seconds)
  tarvelon_set_discovered_test_properties("${ARGN}" "TIMEOUT ${seconds}")
endfunction()

# Sets properties of discovered tests: CTest learns their names only when it runs, so a script
# of the folder's own, read after the discovered tests, sets them.
function(tarvelon_set_discovered_test_properties tests properties)
  if(NOT TARVELON_TESTS)
    return()
  endif()
  list(JOIN tests " " names)
  string(MD5 key "${names} ${properties}")
  set(script ${CMAKE_CURRENT_BINARY_DIR}/test_properties_${key}.cmake)
  file(WRITE ${script} "set_tests_properties(${names} PROPERTIES ${properties})\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${script})
endfunction()

# tarvelon_run_alone_matching(<test program> <regex>): the tests of the program whose names match
# run with no other test beside them (RUN_SERIAL): the program tests, which start a built
# program (or run one in process) and wait for its windows and its end, hold only when the
# machine's CPU is theirs. Their names are known once ctest has listed the program's tests
# (gtest_discover_tests sets <test program>_TESTS), so the script picks them then.
function(tarvelon_run_alone_matching target pattern)
  if(NOT TARVELON_TESTS)
    return()
  endif()
  string(MD5 key "${target}${pattern}")
  set(script ${CMAKE_CURRENT_BINARY_DIR}/run_alone_${key}.cmake)
  file(WRITE ${script} "foreach(test IN LISTS ${target}_TESTS)\n"
    "  if(test MATCHES [==[${pattern}]==])\n"
    "    set_tests_properties(\${test} PROPERTIES RUN_SERIAL TRUE)\n"
    "  endif()\n"
    "endforeach()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${script})
endfunction()

# tarvelon_add_fuzzers(DIR <fuzz-dir> LIBS <libs>...): one program per .cpp file, fuzz_<name>.
# With TARVELON_FUZZ (clang) it is a libFuzzer program. Otherwise, in a test build, the same
# entry point is linked with a main of our own (tools/fuzzreplay) that runs it once over its
# seeds, and CTest runs it as FuzzReplay.<name>: a target whose own checks fail on its seeds
# fails the tests. A target names its seed and regression folders in a line of its source,
# "// Seeds: testdata/<folder> ...", paths below the source tree.
function(tarvelon_add_fuzzers)
  if(NOT TARVELON_FUZZ AND NOT TARVELON_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "DIR" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
  if(NOT TARVELON_FUZZ AND sources AND NOT TARGET tarvelon_fuzz_replay)
    add_library(tarvelon_fuzz_replay OBJECT ${CMAKE_SOURCE_DIR}/tools/fuzzreplay/FuzzReplayMain.cpp)
  endif()
  foreach(src IN LISTS sources)
    get_filename_component(stem ${src} NAME_WE)
    add_executable(fuzz_${stem} ${src})
    set_target_properties(fuzz_${stem} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
    target_link_libraries(fuzz_${stem} PRIVATE ${ARG_LIBS})
    if(TARVELON_FUZZ)
      target_link_options(fuzz_${stem} PRIVATE -fsanitize=fuzzer)
      continue()
    endif()
    target_sources(fuzz_${stem} PRIVATE $<TARGET_OBJECTS:tarvelon_fuzz_replay>)
    if(TARVELON_SANITIZE)
      # As the test programs: the target's own file compiles faster unoptimized, and the
      # library code it drives keeps its optimization; linked in place, it starts faster.
      target_compile_options(fuzz_${stem} PRIVATE -O0)
      target_link_options(fuzz_${stem} PRIVATE -no-pie)
    endif()
    # The seeds line is read here, so an edit of the source configures again.
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${src})
    file(STRINGS ${src} seed_line REGEX "^// Seeds: " LIMIT_COUNT 1)
    set(seeds)
    if(seed_line)
      string(REGEX REPLACE "^// Seeds: " "" seed_line "${seed_line}")
      separate_arguments(seed_names UNIX_COMMAND "${seed_line}")
      foreach(name IN LISTS seed_names)
        list(APPEND seeds ${CMAKE_SOURCE_DIR}/${name})
      endforeach()
    endif()
    add_test(NAME FuzzReplay.${stem} COMMAND fuzz_${stem} ${seeds})
    # The Ogg target's library keeps a few bytes of every stream it refuses (see the file).
    set_tests_properties(FuzzReplay.${stem} PROPERTIES
      ENVIRONMENT "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/.ci/lsan.supp:print_suppressions=0"
      LABELS fuzz-replay TIMEOUT 300)
  endforeach()
endfunction()
