# Each folder is one library made of the .cpp files it holds, so adding a file needs no edit here.
# DEPS are the libraries it builds on; its files may include headers only from its own folder and
# from the folders of those libraries (and theirs), and the build checks that.
function(quillo_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()

  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set(allowed ${folder})
  foreach(dep IN LISTS ARG_DEPS)
    get_property(dep_folders GLOBAL PROPERTY QUILLO_FOLDERS_${dep})
    if(NOT dep_folders)
      message(FATAL_ERROR "${name}: ${dep} must be declared before the libraries that depend on it")
    endif()
    list(APPEND allowed ${dep_folders})
  endforeach()
  list(REMOVE_DUPLICATES allowed)
  set_property(GLOBAL PROPERTY QUILLO_FOLDERS_${name} ${allowed})

  file(GLOB files CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp
       ${CMAKE_CURRENT_SOURCE_DIR}/*.def)
  string(REPLACE ";" "|" allowed "${allowed}")
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${name}.includes)
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DLIBRARY=${name} -DFOLDER=${folder} -DALLOWED=${allowed}
            -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DSTAMP=${stamp} -P ${PROJECT_SOURCE_DIR}/cmake/check_includes.cmake
    DEPENDS ${files} ${PROJECT_SOURCE_DIR}/cmake/check_includes.cmake
    COMMENT "Checking the includes of ${name}"
    VERBATIM)
  add_custom_target(${name}_includes DEPENDS ${stamp})
  add_dependencies(${name} ${name}_includes)
endfunction()

# quillo's own files in dir/share/quillo, where a binary in dir finds them: links to the sources, so
# the build tree always holds the current ones (an install copies them).
function(quillo_data_folder dir)
  file(MAKE_DIRECTORY ${dir}/share/quillo)
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/addin/resources ${dir}/share/quillo/resources SYMBOLIC)
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/examples ${dir}/share/quillo/examples SYMBOLIC)
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/platform/com/typelibs ${dir}/share/quillo/typelibs SYMBOLIC)
endfunction()

# One GoogleTest executable per test folder; it links only what it tests.
function(quillo_test name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE QUILLO_FIXTURES="${PROJECT_SOURCE_DIR}/tests/fixtures")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()

function(quillo_bench name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  add_executable(${name} ${name}.cpp)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
endfunction()
