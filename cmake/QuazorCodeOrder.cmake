# The program's functions in the order a profile of the interpreter's common
# work gives them (tools/code_order/quazor.order, made by
# tools/code_order/make_order.py).
#
# Linked as the archives list them, the functions one loop pass calls lie far
# apart and, by chance, on the same first-level instruction-cache sets: after a
# merge that moved them the calls benchmark took fifteen times the cache misses
# of either branch alone and a fifth more time for the same instructions. Kept
# together each workload's loop runs through one stretch of code, and the
# functions start-up runs once (registries, static initialisers) fill a few
# pages at the start rather than one page each over the whole program.
#
# Every base layer is compiled with a section for each function, so the linker
# can place each one. Only lld orders by symbol name (mold has no such option);
# without lld the program links with the fast linker as before, unordered. The
# tests and benchmarks link the same archives with the fast linker: the order
# concerns the program alone.
#
# The sections GCC names apart (the cold parts it splits off a function in
# .text.unlikely, static initialisers in .text.startup) stay in the one .text,
# after the ordered functions unless the order names them: kept in output
# sections of their own (-z keep-text-section-prefix) they moved the hot group
# and fib's recursion took a fifth more first-level instruction-cache misses,
# for no gain beyond the noise elsewhere.
set(QUAZOR_CODE_ORDER_FILE ${PROJECT_SOURCE_DIR}/tools/code_order/quazor.order)
option(QUAZOR_CODE_ORDER "Link the program with lld in the profile's order of functions" ON)

function(quazor_function_sections)
  if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    foreach(target IN LISTS ARGN)
      target_compile_options(${target} PRIVATE -ffunction-sections)
    endforeach()
  endif()
endfunction()

function(quazor_code_order target)
  if(NOT QUAZOR_CODE_ORDER OR QUAZOR_SANITIZE OR NOT EXISTS ${QUAZOR_CODE_ORDER_FILE})
    return()
  endif()
  include(CheckLinkerFlag)
  check_linker_flag(CXX -fuse-ld=lld QUAZOR_HAVE_LINKER_lld)
  if(NOT QUAZOR_HAVE_LINKER_lld)
    message(STATUS "lld not found: the program's functions are linked unordered")
    return()
  endif()
  # Comes after the fast linker's option, so it wins for this target alone. A
  # name the order file holds that the code no longer has is passed over.
  target_link_options(${target} PRIVATE -fuse-ld=lld
    -Wl,--symbol-ordering-file=${QUAZOR_CODE_ORDER_FILE} -Wl,--no-warn-symbol-ordering)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${QUAZOR_CODE_ORDER_FILE})
endfunction()
