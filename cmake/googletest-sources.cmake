# SPDX-License-Identifier: GPL-3.0-or-later
# GoogleTest built from the sources Debian's googletest package ships, for a cross build that
# has no GoogleTest of its own. Provides the targets of find_package(GTest).
set(MIBROX_GOOGLETEST_SOURCES /usr/src/googletest CACHE PATH "GoogleTest sources")
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${MIBROX_GOOGLETEST_SOURCES} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
foreach(library gtest gtest_main gmock gmock_main)
  if(NOT TARGET GTest::${library})
    add_library(GTest::${library} ALIAS ${library})
  endif()
endforeach()
