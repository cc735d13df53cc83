# Fails the build when a file of a library includes a header from a folder the library does not
# depend on. quillo_library runs it whenever one of the library's files changes, with
#   LIBRARY the target, FOLDER its folder from the repository root, ALLOWED the folders it may include
#   from ("|" between them), SOURCE_DIR the repository root and STAMP the file to touch when all is well.
cmake_minimum_required(VERSION 3.25)
string(REPLACE "|" ";" allowed "${ALLOWED}")
file(GLOB files "${SOURCE_DIR}/${FOLDER}/*.h" "${SOURCE_DIR}/${FOLDER}/*.cpp" "${SOURCE_DIR}/${FOLDER}/*.def")
set(wrong "")
foreach(file IN LISTS files)
  file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(include IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" header "${include}")
    get_filename_component(folder "${header}" DIRECTORY)
    if(folder IN_LIST allowed)
      continue()
    endif()
    # The line number, so the message reads like a compiler's.
    file(READ "${file}" text)
    string(FIND "${text}" "${include}" at)
    string(SUBSTRING "${text}" 0 ${at} before)
    string(REGEX MATCHALL "\n" breaks "${before}")
    list(LENGTH breaks line)
    math(EXPR line "${line} + 1")
    file(RELATIVE_PATH name "${SOURCE_DIR}" "${file}")
    string(APPEND wrong "${name}:${line}: error: ${LIBRARY} does not depend on ${folder}/ (#include \"${header}\")\n")
  endforeach()
endforeach()
if(wrong)
  string(REPLACE ";" " " allowed "${allowed}")
  # NOTICE keeps the lines as they are, so an editor can jump to them.
  message(NOTICE "${wrong}${LIBRARY} may include only from: ${allowed}")
  message(FATAL_ERROR "${LIBRARY}: wrong includes")
endif()
file(TOUCH "${STAMP}")
