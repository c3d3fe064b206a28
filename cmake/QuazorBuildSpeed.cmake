# How the build keeps its cost down: sources compiled in batches and a fast
# linker. Either can be turned off on its own, to compare or to find a source
# that lacks an include of its own.
#
# Precompiled headers were measured and left out: with GCC 12 loading a
# precompiled header of the standard and Qt headers costs each source about as
# much as parsing them, and batches already parse them once per batch.

option(QUAZOR_UNITY "Compile the sources of each target in batches (unity build)" ON)
set(QUAZOR_UNITY_BATCH 8 CACHE STRING "Sources per batch of a unity build")
set(QUAZOR_LINKER "auto" CACHE STRING "Linker: auto (mold, then lld, then the default), mold, lld, or default")

# Compiles the sources of target in batches of QUAZOR_UNITY_BATCH. A source that
# includes X11's headers is compiled alone: their macros (Bool, Status, None)
# break every Qt header that a later source of the batch would include.
function(quazor_unity target)
  if(NOT QUAZOR_UNITY)
    return()
  endif()
  set_target_properties(${target} PROPERTIES
    UNITY_BUILD ON UNITY_BUILD_MODE BATCH UNITY_BUILD_BATCH_SIZE ${QUAZOR_UNITY_BATCH})
  get_target_property(sources ${target} SOURCES)
  foreach(source IN LISTS sources)
    file(STRINGS ${source} x11_includes REGEX "^[ \t]*#[ \t]*include[ \t]*<X11/")
    if(x11_includes)
      set_source_files_properties(${source} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
endfunction()

# Every test and benchmark binary links the whole run time statically; mold and
# lld do that several times faster than the default linker.
if(QUAZOR_LINKER STREQUAL "auto")
  include(CheckLinkerFlag)
  foreach(linker IN ITEMS mold lld)
    check_linker_flag(CXX -fuse-ld=${linker} QUAZOR_HAVE_LINKER_${linker})
    if(QUAZOR_HAVE_LINKER_${linker})
      add_link_options(-fuse-ld=${linker})
      break()
    endif()
  endforeach()
elseif(NOT QUAZOR_LINKER STREQUAL "default")
  add_link_options(-fuse-ld=${QUAZOR_LINKER})
endif()
