# Configures the release preset twice in a fake root, where CMake finds headers, libraries and
# packages only as far as they are linked in (libedit, GoogleTest and Google Benchmark never are):
# with SQLite it succeeds, with line editing left out; without it, it fails naming libsqlite3-dev.
#   cmake -DSOURCE=<repository> -DWORK=<folder> -DSQLITE=<sqlite3.h>|<library> -P configure_release.cmake
string(REPLACE "|" ";" sqlite "${SQLITE}")
file(REMOVE_RECURSE ${WORK})

function(configure name expect_success)
  set(root ${WORK}/${name}-root)
  file(MAKE_DIRECTORY ${root})
  foreach(file IN LISTS ARGN)
    get_filename_component(folder ${root}${file} DIRECTORY)
    file(MAKE_DIRECTORY ${folder})
    file(CREATE_LINK ${file} ${root}${file} SYMBOLIC)
  endforeach()
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${WORK}/${name} --preset release
                          -DCMAKE_FIND_ROOT_PATH=${root} -DCMAKE_FIND_ROOT_PATH_MODE_INCLUDE=ONLY
                          -DCMAKE_FIND_ROOT_PATH_MODE_LIBRARY=ONLY -DCMAKE_FIND_ROOT_PATH_MODE_PACKAGE=ONLY
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(expect_success AND rc)
    message(FATAL_ERROR "${name}: the configure failed:\n${out}")
  elseif(NOT expect_success AND NOT rc)
    message(FATAL_ERROR "${name}: the configure succeeded:\n${out}")
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()

configure(with-sqlite TRUE ${sqlite})
if(NOT out MATCHES "libedit not found")
  message(FATAL_ERROR "with-sqlite: libedit was not hidden:\n${out}")
endif()
configure(without-sqlite FALSE)
if(NOT out MATCHES "Missing packages \\(Debian names\\): libsqlite3-dev\n")
  message(FATAL_ERROR "without-sqlite: libsqlite3-dev is not named:\n${out}")
endif()
file(REMOVE_RECURSE ${WORK})
message("the release preset configures with SQLite alone, and names libsqlite3-dev without it")
