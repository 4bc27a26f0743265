# Fuzz targets: tests/fuzz/targets/<name>.cpp, each defining LLVMFuzzerTestOneInput.
#
# Every build makes fuzz_regress_<name>, a plain program (any compiler) that runs the
# target over its seeds and every input that ever crashed it (tests/fuzz/seeds/<name>,
# tests/fuzz/regressions/<name>); CTest runs it, so `make test` needs no fuzzer. With
# FD_FUZZ=ON (the `fuzz` preset: clang, address + undefined sanitizers) the build also
# makes fuzz_<name>, the libFuzzer program `make fuzz` runs.
option(FD_FUZZ "build the libFuzzer programs (needs clang)" OFF)
set(FD_FUZZ_DIR ${CMAKE_SOURCE_DIR}/tests/fuzz)
file(GLOB fd_fuzz_targets CONFIGURE_DEPENDS ${FD_FUZZ_DIR}/targets/*.cpp)
add_library(fd_fuzz_support STATIC ${FD_FUZZ_DIR}/FuzzSupport.cpp)
target_link_libraries(fd_fuzz_support PUBLIC game)
target_compile_definitions(fd_fuzz_support PRIVATE FD_TEST_ASSETS="${CMAKE_SOURCE_DIR}/assets")
add_custom_target(fuzzers)
foreach(src ${fd_fuzz_targets})
  get_filename_component(name ${src} NAME_WE)
  add_executable(fuzz_regress_${name} ${src} ${FD_FUZZ_DIR}/RegressionMain.cpp)
  target_link_libraries(fuzz_regress_${name} PRIVATE fd_fuzz_support)
  set_target_properties(fuzz_regress_${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY
    ${CMAKE_BINARY_DIR}/fuzz)
  add_test(NAME fuzz.regressions.${name}
    COMMAND fuzz_regress_${name} ${FD_FUZZ_DIR}/seeds/${name} ${FD_FUZZ_DIR}/regressions/${name})
  if(FD_FUZZ)
    add_executable(fuzz_${name} ${src})
    target_link_libraries(fuzz_${name} PRIVATE fd_fuzz_support)
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    set_target_properties(fuzz_${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY
      ${CMAKE_BINARY_DIR}/fuzz)
    add_dependencies(fuzzers fuzz_${name})
  endif()
endforeach()
