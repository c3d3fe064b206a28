# The parts of the program that bring large libraries only some scripts need
# (Qt Multimedia and its sound and codec libraries, Qt's JavaScript engine) are
# modules the program opens on first use (platform/libraries/program_module.h).
# Their sources sit in folders named "*_module" beside the code that uses them;
# the layer libraries leave those folders out. A module links Qt only, never the
# program, and -z defs proves at link time that it needs nothing else: what it
# uses of the program comes through the table its factory is given.
#
# The program finds modules only in the "modules" folder beside its own file,
# so each module is also put beside the test and benchmark binaries, which take
# the same real paths.
set(QUAZOR_MODULE_FOLDERS
  ${CMAKE_BINARY_DIR}/modules ${CMAKE_BINARY_DIR}/tests/modules ${CMAKE_BINARY_DIR}/bench/modules)
set(QUAZOR_MODULE_TARGETS)

function(quazor_program_module name folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  add_library(${name} MODULE ${sources})
  target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_BINARY_DIR})
  # A module that calls nothing of the C library directly still names it, as
  # Debian's checks expect of every shared library.
  target_link_libraries(${name} PRIVATE ${ARGN} -Wl,--push-state,--no-as-needed -l:libc.so.6
    -Wl,--pop-state)
  target_link_options(${name} PRIVATE -Wl,-z,defs)
  list(GET QUAZOR_MODULE_FOLDERS 0 home)
  set_target_properties(${name} PROPERTIES PREFIX "" AUTOMOC ON LIBRARY_OUTPUT_DIRECTORY ${home}
    CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  foreach(copy IN LISTS QUAZOR_MODULE_FOLDERS)
    if(NOT copy STREQUAL home)
      add_custom_command(TARGET ${name} POST_BUILD
        COMMAND ${CMAKE_COMMAND} -E make_directory ${copy}
        COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:${name}> ${copy}/)
    endif()
  endforeach()
  set(QUAZOR_MODULE_TARGETS ${QUAZOR_MODULE_TARGETS} ${name} PARENT_SCOPE)
endfunction()
