# The order in which the dynamic linker searches the libraries of a program.
#
# At start the dynamic linker looks up every symbol that Qt Core, the C++
# run time, ICU and the others import, along the program's libraries in the
# order of its DT_NEEDED entries and then the libraries those bring, and stops
# at the first that defines it. Linked as usual, the C++ run time, the C library
# and ICU's common library (which define nearly all of those symbols) come
# after the program, zlib and Qt Core, or only among Qt Core's own libraries,
# so most searches walk past several libraries first. Named first, they are
# found at once: a start of a one-line script took 8 per cent fewer
# instructions, nearly all of them in the dynamic linker.
#
# The libraries are those Qt Core itself needs (read from its file), so no
# other version and no further library is loaded; one that Qt Core does not
# name is left out. Where two libraries define one symbol (ICU's libraries the
# same template code, the C library and libm a few number functions of glibc),
# every library still finds the same one definition, now the earlier one's.
#
# Not with the sanitizers: their run time must come first of all.
function(quazor_lookup_order target)
  if(QUAZOR_SANITIZE OR NOT CMAKE_OBJDUMP)
    return()
  endif()
  get_target_property(qt_core Qt6::Core LOCATION)
  if(NOT qt_core OR NOT EXISTS "${qt_core}")
    return()
  endif()
  execute_process(COMMAND ${CMAKE_OBJDUMP} -p "${qt_core}" OUTPUT_VARIABLE headers
    RESULT_VARIABLE failed ERROR_QUIET)
  if(failed)
    return()
  endif()
  string(REGEX MATCHALL "NEEDED +[^\n]+" needed "${headers}")
  set(first)
  # Most searches first: the C++ run time's own, then Qt's and the others' of
  # the C library, then ICU's of its common library.
  foreach(wanted IN ITEMS "libstdc\\+\\+" "libc" "libicuuc")
    foreach(entry IN LISTS needed)
      string(REGEX REPLACE "NEEDED +" "" soname "${entry}")
      string(STRIP "${soname}" soname)
      if(soname MATCHES "^${wanted}\\.so(\\.[0-9]+)*$")
        list(APPEND first -l:${soname})
      endif()
    endforeach()
  endforeach()
  if(first)
    # Link options come before the objects and libraries, so these entries lead.
    target_link_options(${target} PRIVATE
      -Wl,--push-state,--no-as-needed ${first} -Wl,--pop-state)
  endif()
endfunction()
