# The public tree-sitter grammar of VB6 and the tree-sitter run time, fetched by
# cmake/fetch_vb6_grammar.sh (cmake/setup.sh test calls it) into QUILLO_DEPS, as the library
# quillo_vb6_parser: the tests' parse check of generated code, and the fuzz builds', include this.
if(DEFINED ENV{QUILLO_DEPS})
  set(deps_default $ENV{QUILLO_DEPS})
else()
  set(deps_default $ENV{HOME}/.cache/quillo-deps)
endif()
set(QUILLO_DEPS ${deps_default} CACHE PATH "Folder of the fetched test dependencies")
set(grammar ${QUILLO_DEPS}/tree-sitter-vba-0.14.3/vb6/src)
set(runtime ${QUILLO_DEPS}/tree-sitter-0.25.1/vendor/tree-sitter/lib)
if(NOT EXISTS ${grammar}/parser.c OR NOT EXISTS ${runtime}/src/lib.c)
  message(FATAL_ERROR "The VB6 grammar the tests parse generated code with is not in ${QUILLO_DEPS}: "
                      "run cmake/setup.sh test (or cmake/fetch_vb6_grammar.sh) first.")
endif()

enable_language(C)
add_library(quillo_vb6_parser STATIC ${grammar}/parser.c ${grammar}/scanner.c ${runtime}/src/lib.c)
target_include_directories(quillo_vb6_parser PRIVATE ${grammar} ${runtime}/src PUBLIC ${runtime}/include)
# Not our code: no warnings, no sanitizers, no debug information (the generated parser is 75 MB of C).
target_compile_options(quillo_vb6_parser PRIVATE -w -g0 -O1 -fno-sanitize=all)
