# Run as a test: cmake -DSOURCE_DIR=<checkout> -DWORK_DIR=<scratch> -P CheckSourcesBelowTestsFolder.cmake
#
# Configures a small tree that lies below folders named tests, fuzz and bench, as a checkout at
# ~/tests/tarvelon would, with the project's own tarvelon_glob_sources, and checks that the
# module's sources are found and only its own tests/, fuzz/ and bench/ folders are left out.
# Configure only, with no language enabled, so it takes a fraction of a second.
set(root ${WORK_DIR}/tests/fuzz/bench/checkout)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${root}/cmake)
file(COPY ${SOURCE_DIR}/cmake/TarvelonTargets.cmake DESTINATION ${root}/cmake)
foreach(f module/a.cpp module/sub/b.c module/tests/t.cpp module/fuzz/f.cpp module/sub/bench/x.cpp
          module/sub/tests/deeper/y.cpp)
  file(WRITE ${root}/${f} "")
endforeach()
file(WRITE ${root}/CMakeLists.txt [=[
cmake_minimum_required(VERSION 3.25)
project(GlobCheck LANGUAGES NONE)
list(APPEND CMAKE_MODULE_PATH ${CMAKE_SOURCE_DIR}/cmake)
include(TarvelonTargets)
tarvelon_glob_sources(found ${CMAKE_SOURCE_DIR}/module)
list(TRANSFORM found REPLACE "^${CMAKE_SOURCE_DIR}/" "")
file(WRITE ${CMAKE_BINARY_DIR}/found.txt "${found}")
]=])
execute_process(COMMAND ${CMAKE_COMMAND} -S ${root} -B ${root}/build
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the small tree did not configure:\n${output}")
endif()
file(READ ${root}/build/found.txt found)
set(expected "module/a.cpp;module/sub/b.c")
if(NOT found STREQUAL expected)
  message(FATAL_ERROR "sources found below ${root}: \"${found}\", expected \"${expected}\"")
endif()
file(REMOVE_RECURSE ${WORK_DIR})
