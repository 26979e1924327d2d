# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows resources of a program: one resource script and one manifest, made from the
# templates in resources/ with the program's name and description and the project's version.
# The manifest names the supported Windows versions, asks for long paths and, for a window
# program (WINDOWED), per-monitor DPI awareness. It sets no active code page: the program's
# paths and settings are windows-1251 whatever code page the system has.
function(mibrox_windows_resources target name description)
  cmake_parse_arguments(PARSE_ARGV 3 ARG "WINDOWED" "" "")
  set(MIBROX_RC_NAME "${name}")
  set(MIBROX_RC_DESCRIPTION "${description}")
  set(MIBROX_RC_ICON "${PROJECT_SOURCE_DIR}/resources/Mibrox.ico")
  set(MIBROX_RC_MANIFEST "${CMAKE_CURRENT_BINARY_DIR}/${name}.manifest")
  set(MIBROX_RC_DPI "")
  if(ARG_WINDOWED)
    string(CONCAT MIBROX_RC_DPI
      "\n      <dpiAware xmlns=\"http://schemas.microsoft.com/SMI/2005/WindowsSettings\">true/pm</dpiAware>"
      "\n      <dpiAwareness xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">PerMonitorV2, PerMonitor</dpiAwareness>")
  endif()
  configure_file("${PROJECT_SOURCE_DIR}/resources/program.manifest.in" "${MIBROX_RC_MANIFEST}" @ONLY)
  configure_file("${PROJECT_SOURCE_DIR}/resources/program.rc.in" "${CMAKE_CURRENT_BINARY_DIR}/${name}.rc" @ONLY)
  target_sources(${target} PRIVATE "${CMAKE_CURRENT_BINARY_DIR}/${name}.rc")
  if(MSVC)
    # The manifest comes from the resource script, not from the linker.
    target_link_options(${target} PRIVATE /MANIFEST:NO)
  endif()
endfunction()
