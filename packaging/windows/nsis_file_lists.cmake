# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the installer's file lists for the folder STAGE (what `cmake --install` put there, and
# windeployqt's Qt files if any): OUT/install_files.nsh installs each file, OUT/uninstall_files.nsh
# removes exactly those and then the folders that held them, deepest first, so that the
# uninstaller never deletes what it did not install.
#   cmake -DSTAGE=<folder> -DOUT=<folder> -P nsis_file_lists.cmake
file(GLOB_RECURSE files RELATIVE "${STAGE}" LIST_DIRECTORIES false "${STAGE}/*")
list(SORT files)
set(install "")
set(uninstall "")
set(folders "")
foreach(file IN LISTS files)
  get_filename_component(folder "${file}" DIRECTORY)
  string(REPLACE "/" "\\" target "${file}")
  string(REPLACE "/" "\\" target_folder "${folder}")
  if(target_folder STREQUAL "")
    string(APPEND install "SetOutPath \"$INSTDIR\"\n")
  else()
    string(APPEND install "SetOutPath \"$INSTDIR\\${target_folder}\"\n")
  endif()
  string(APPEND install "File \"${STAGE}/${file}\"\n")
  string(APPEND uninstall "Delete \"$INSTDIR\\${target}\"\n")
  # The folder and each one above it.
  while(NOT folder STREQUAL "")
    list(APPEND folders "${folder}")
    get_filename_component(folder "${folder}" DIRECTORY)
  endwhile()
endforeach()
list(REMOVE_DUPLICATES folders)
list(SORT folders)
list(REVERSE folders)
foreach(folder IN LISTS folders)
  string(REPLACE "/" "\\" target_folder "${folder}")
  string(APPEND uninstall "RMDir \"$INSTDIR\\${target_folder}\"\n")
endforeach()
file(WRITE "${OUT}/install_files.nsh" "${install}SetOutPath \"$INSTDIR\"\n")
file(WRITE "${OUT}/uninstall_files.nsh" "${uninstall}")
