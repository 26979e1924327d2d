# SPDX-License-Identifier: GPL-3.0-or-later
# Writes a Ninja file that compiles every Qt source of the program (the host build's compile
# commands, tests and benchmarks left out) with MinGW-w64 for Windows, to syntax only: against
# the host's Qt headers and the host build's moc output, with the defines a Windows build of
# Qt gives its users. So the Windows-only code of the windows is at least compiled here, where
# there is no Qt for Windows to link with.
#   cmake -DCOMPILE_COMMANDS=<host build>/compile_commands.json -DCOMPILER=<MinGW g++>
#         -DOUT=<folder> -P qt-windows-syntax.cmake && ninja -C <folder>
set(windows_defines -DUNICODE -D_UNICODE -DWIN32 -DWIN64 -D_WIN64 -DMINGW_HAS_SECURE_API=1)

file(READ "${COMPILE_COMMANDS}" commands)
string(JSON count LENGTH "${commands}")
math(EXPR last "${count} - 1")
set(ninja "rule syntax\n  command = $command && touch $out\n  description = Windows syntax of $source\n")
set(checked 0)
foreach(i RANGE ${last})
  string(JSON file GET "${commands}" ${i} file)
  string(JSON command GET "${commands}" ${i} command)
  if(NOT command MATCHES "/qt6" OR file MATCHES "/(tests|bench)/")
    continue()
  endif()
  separate_arguments(arguments UNIX_COMMAND "${command}")
  list(POP_FRONT arguments)  # the host's compiler
  set(kept "")
  set(skip_next FALSE)
  set(system_include FALSE)
  foreach(argument IN LISTS arguments)
    if(skip_next)
      set(skip_next FALSE)
    elseif(argument STREQUAL "-o" OR argument STREQUAL "-c")
      set(skip_next TRUE)  # the object, the source: given below
    elseif(argument STREQUAL "-fPIC" OR argument STREQUAL "-g")
    elseif(argument STREQUAL "-isystem")
      set(system_include TRUE)
    elseif(system_include)
      set(system_include FALSE)
      if(NOT argument MATCHES "/mkspecs/")  # the host's platform, not Windows
        list(APPEND kept -isystem "${argument}")
      endif()
    else()
      list(APPEND kept "${argument}")
    endif()
  endforeach()
  # Back into one shell command: an argument with a character the shell would take (the quotes
  # of -DMIBROX_VERSION="1.0.0") goes in single quotes, and Ninja's own "$" is doubled.
  set(quoted "")
  foreach(argument IN LISTS kept)
    if(argument MATCHES "[^A-Za-z0-9_./=:+,@%-]")
      string(REPLACE "'" "'\\''" argument "${argument}")
      set(argument "'${argument}'")
    endif()
    string(REPLACE "$" "$$" argument "${argument}")
    list(APPEND quoted "${argument}")
  endforeach()
  list(JOIN quoted " " flags)
  list(JOIN windows_defines " " defines)
  math(EXPR checked "${checked} + 1")
  string(APPEND ninja "build syntax/${checked}.stamp: syntax ${file}\n"
    "  source = ${file}\n"
    "  command = ${COMPILER} ${defines} ${flags} -fsyntax-only ${file}\n")
endforeach()
if(checked EQUAL 0)
  message(FATAL_ERROR "no Qt source among the compile commands of ${COMPILE_COMMANDS}")
endif()
file(MAKE_DIRECTORY "${OUT}/syntax")
file(WRITE "${OUT}/build.ninja" "${ninja}")
message(STATUS "Qt sources to compile for Windows: ${checked}")
