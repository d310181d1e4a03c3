# Writes the build's version into OUT, a C++ source of one function, at every build:
# the project's version and, in a git checkout, its commit ("0.1.0+0123456789ab", with
# "-dirty" when the tree had changes). The file is written only when the version changed,
# so a build with nothing new compiles nothing, and one after a commit compiles one file.
#
#   cmake -DSOURCE_DIR=<repository> -DPROJECT_VERSION=<x.y.z> -DOUT=<file.cpp> -P BuildVersion.cmake
find_package(Git QUIET)
set(version "${PROJECT_VERSION}")
if(GIT_EXECUTABLE)
  execute_process(COMMAND "${GIT_EXECUTABLE}" -C "${SOURCE_DIR}" describe --always --dirty --abbrev=12
    OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE result)
  if(result EQUAL 0 AND commit)
    string(APPEND version "+${commit}")
  endif()
endif()
set(text "// Made by cmake/BuildVersion.cmake at build time: the version a recording names.\n\
namespace sf {\nconst char* BuildVersionText() { return \"${version}\"; }\n}  // namespace sf\n")
set(old "")
if(EXISTS "${OUT}")
  file(READ "${OUT}" old)
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUT}" "${text}")
endif()
