# How the build keeps its cost down: sources compiled in batches and a fast
# linker. Either can be turned off on its own, to compare or to find a source
# that lacks an include of its own.
#
# Precompiled headers were measured and left out: with GCC 12 loading a
# precompiled header of the standard and Qt headers costs each source about as
# much as parsing them, and batches already parse them once per batch.

option(QUAZOR_UNITY "Compile the sources of each target in batches (unity build)" ON)
set(QUAZOR_UNITY_BATCH 8 CACHE STRING "Sources per batch of a unity build")
# Every test source parses GoogleTest's, Qt's and the run time's headers; in
# batches of 16 the tests compiled in about a tenth less time than in batches of
# 8 (the run time's batch size was not measured again and stays).
set(QUAZOR_TEST_UNITY_BATCH 16 CACHE STRING "Sources per batch of a test binary's unity build")
set(QUAZOR_LINKER "auto" CACHE STRING "Linker: auto (mold, then lld, then the default), mold, lld, or default")

# The compiler cache finds what another build folder compiled only when the
# compile commands are the same. It makes the paths inside its base dir (the
# build folder) relative to the build folder, so every path of a command must
# lie inside it: the sources are reached through the link "S" in the build
# folder to the source root. A path through it is one character shorter than
# "../" from a build folder inside the checkout, so the cache keeps that
# spelling (it takes the shortest) and a build in build/ and one in
# ~/quazor-build compile the same commands, from any clone.
set(QUAZOR_SOURCE_LINK ${CMAKE_BINARY_DIR}/S)
file(REMOVE ${QUAZOR_SOURCE_LINK})
file(CREATE_LINK ${CMAKE_SOURCE_DIR} ${QUAZOR_SOURCE_LINK} SYMBOLIC)

# The path with the source root spelled through the link; a path of the build
# folder (which a build in the checkout has inside the source root) or outside
# both stays as it is.
function(quazor_through_source_link path out)
  set(result "${path}")
  string(FIND "${path}" "${CMAKE_BINARY_DIR}/" in_build)
  string(FIND "${path}" "${CMAKE_SOURCE_DIR}/" in_source)
  if(NOT in_build EQUAL 0 AND in_source EQUAL 0)
    string(LENGTH "${CMAKE_SOURCE_DIR}" root_length)
    string(SUBSTRING "${path}" ${root_length} -1 rest)
    set(result "${QUAZOR_SOURCE_LINK}${rest}")
  endif()
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

# The same for each element of a target's list property.
function(quazor_property_through_source_link target property)
  get_target_property(values ${target} ${property})
  if(NOT values)
    return()
  endif()
  set(linked)
  foreach(value IN LISTS values)
    quazor_through_source_link("${value}" value)
    list(APPEND linked "${value}")
  endforeach()
  set_property(TARGET ${target} PROPERTY ${property} "${linked}")
endfunction()

function(quazor_targets_of_folder folder out)
  get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subfolders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
  foreach(subfolder IN LISTS subfolders)
    quazor_targets_of_folder(${subfolder} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# Called once every target is made: their sources and include folders are
# reached through the link.
function(quazor_compile_through_source_link)
  quazor_targets_of_folder(${CMAKE_SOURCE_DIR} targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type STREQUAL "INTERFACE_LIBRARY" AND NOT type STREQUAL "UTILITY")
      quazor_property_through_source_link(${target} SOURCES)
      quazor_property_through_source_link(${target} INCLUDE_DIRECTORIES)
    endif()
    if(NOT type STREQUAL "UTILITY")
      quazor_property_through_source_link(${target} INTERFACE_INCLUDE_DIRECTORIES)
    endif()
  endforeach()
endfunction()

# Compiles the sources of target in batches of QUAZOR_UNITY_BATCH (or of the
# size given after the target). A source that
# includes X11's headers is compiled alone: their macros (Bool, Status, None)
# break every Qt header that a later source of the batch would include.
#
# The batch files are our own rather than CMake's, because CMake names each
# source by its absolute path: a clone in another folder then misses the
# compiler cache for every batch. Ours include their sources by paths relative
# to the batch file through the build folder's link to the sources, so a fresh
# clone (CI's), or a build folder elsewhere, finds what an earlier build of the
# same sources compiled.
function(quazor_unity target)
  if(NOT QUAZOR_UNITY)
    return()
  endif()
  set(batch_size ${QUAZOR_UNITY_BATCH})
  if(ARGC GREATER 1)
    set(batch_size ${ARGV1})
  endif()
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  set(batch_dir ${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/${target}.dir/Batches)
  # What is not batched stays the target's own source. The batched sources
  # leave the target's list (not marked as headers: another target may compile
  # the same file on its own).
  set(kept)
  set(batches)
  set(content)
  set(in_batch 0)
  foreach(source IN LISTS sources)
    set(path ${source})
    if(NOT IS_ABSOLUTE ${path})
      set(path ${source_dir}/${path})
    endif()
    set(x11_includes)
    if(path MATCHES "\\.(cpp|cxx|cc)$")
      file(STRINGS ${path} x11_includes REGEX "^[ \t]*#[ \t]*include[ \t]*<X11/")
    endif()
    if(NOT path MATCHES "\\.(cpp|cxx|cc)$" OR x11_includes)
      list(APPEND kept ${source})
      continue()
    endif()
    quazor_through_source_link(${path} linked)
    file(RELATIVE_PATH included ${batch_dir} ${linked})
    string(APPEND content "#include \"${included}\"\n")
    math(EXPR in_batch "${in_batch} + 1")
    if(in_batch EQUAL batch_size)
      list(LENGTH batches index)
      file(CONFIGURE OUTPUT ${batch_dir}/batch_${index}.cpp CONTENT "${content}" @ONLY)
      list(APPEND batches ${batch_dir}/batch_${index}.cpp)
      set(content)
      set(in_batch 0)
    endif()
  endforeach()
  if(in_batch GREATER 0)
    list(LENGTH batches index)
    file(CONFIGURE OUTPUT ${batch_dir}/batch_${index}.cpp CONTENT "${content}" @ONLY)
    list(APPEND batches ${batch_dir}/batch_${index}.cpp)
  endif()
  set_property(TARGET ${target} PROPERTY SOURCES ${kept} ${batches})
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
