# Builds libFuzzer targets with clang and runs each for a short while on the seed files.
#   cmake -DSOURCE=<fuzz folder> -DTARGETS=<executable>[|<executable>...] -DSEEDS=<seed folder>
#         -DROOT=<repository> -DWORK=<build folder> -DSECONDS=20 -P run_fuzz.cmake
find_program(CLANGXX NAMES clang++ clang++-14)
if(NOT CLANGXX)
  message("clang++ not found: the fuzz target is skipped")
  cmake_language(EXIT 77)
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${WORK} -G Ninja
                        -DCMAKE_CXX_COMPILER=${CLANGXX} -DCMAKE_BUILD_TYPE=Debug -DQUILLO_ROOT=${ROOT}
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(rc)
  message(FATAL_ERROR "configuring the fuzz build failed")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK} RESULT_VARIABLE rc)
if(rc)
  message(FATAL_ERROR "building the fuzz target failed")
endif()
string(REPLACE "|" ";" targets "${TARGETS}")
foreach(target IN LISTS targets)
  file(MAKE_DIRECTORY ${WORK}/corpus-${target})
  execute_process(COMMAND ${WORK}/${target} -max_total_time=${SECONDS} -max_len=4096 -timeout=10
                          -artifact_prefix=${WORK}/${target}- ${WORK}/corpus-${target} ${SEEDS}
                  RESULT_VARIABLE rc)
  if(rc)
    message(FATAL_ERROR "${target} found a crash: see ${WORK}/${target}-crash-*")
  endif()
endforeach()
