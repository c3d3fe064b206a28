# Where `cmake --install` puts the program. The program finds what it loads
# (modules, object plug-ins in "plugins", DLL plug-ins and extension scripts)
# beside its own real file, so the executables live in a folder of their own
# under the library directory and the PATH gets links to them:
#
#   bin/quazor, bin/quazor-pack          links to the two below
#   lib/quazor/quazor, quazor-pack       the programs
#   lib/quazor/modules/                  the modules opened on first use
#   lib/quazor/plugins/                  empty: object plug-ins go here
#   lib/quazor/examples/                 the built example plug-ins (not loaded)
#   include/quazor/                      the plug-in headers of sdk/ (component dev)
#   share/man/man1/                      quazor.1.gz, quazor-pack.1.gz
#   share/doc/quazor/examples/           the example scripts and plug-in sources
#   share/applications, share/mime, share/icons: the desktop's part
include(GNUInstallDirs)
# Everything but the plug-in headers is the program (the package quazor); the
# headers are the component dev (the package quazor-dev).
set(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME runtime)

set(QUAZOR_INSTALL_HOME ${CMAKE_INSTALL_LIBDIR}/quazor)
set(QUAZOR_INSTALL_DOCS ${CMAKE_INSTALL_DATADIR}/doc/quazor)
# The program refuses plug-ins and modules that others than their owner may
# change, so folders are never made group-writable, whatever the umask.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# First of all, the folders the install will make are noted for the uninstall.
set(QUAZOR_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR})
configure_file(${PROJECT_SOURCE_DIR}/packaging/linux/install_folders.cmake.in
               ${CMAKE_BINARY_DIR}/install_folders.cmake @ONLY)
install(SCRIPT ${CMAKE_BINARY_DIR}/install_folders.cmake)
install(TARGETS quazor quazor_pack RUNTIME DESTINATION ${QUAZOR_INSTALL_HOME})
install(TARGETS ${QUAZOR_MODULE_TARGETS} LIBRARY DESTINATION ${QUAZOR_INSTALL_HOME}/modules)
install(DIRECTORY DESTINATION ${QUAZOR_INSTALL_HOME}/plugins)
install(TARGETS qzpi_beispiel quazor_example_objects quazor_example_control
        LIBRARY DESTINATION ${QUAZOR_INSTALL_HOME}/examples)
install(FILES ${PROJECT_SOURCE_DIR}/sdk/quazor_plugin.h ${PROJECT_SOURCE_DIR}/sdk/quazor_objects.h
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/quazor COMPONENT dev)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/ DESTINATION ${QUAZOR_INSTALL_DOCS}/examples)
set(QUAZOR_PACKAGE_MAINTAINER "The Quazor for Linux developers <developers@quazor.example>"
    CACHE STRING "Who the package's Maintainer field and history name")
# The version and date the package and its history carry: scripts/make-deb.sh
# gives them (its --version or the commit's tag, and the commit's date); a
# plain configure takes the project's version and the date of the commit it
# is made from.
if(NOT QUAZOR_PACKAGE_VERSION)
  set(QUAZOR_PACKAGE_VERSION ${PROJECT_VERSION})
endif()
if(NOT QUAZOR_PACKAGE_DATE)
  execute_process(COMMAND git -C ${PROJECT_SOURCE_DIR} log -1 --format=%cD
                  OUTPUT_VARIABLE commit_date OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(NOT commit_date)
    string(TIMESTAMP commit_date "%a, %d %b %Y %H:%M:%S +0000" UTC)
  endif()
  set(QUAZOR_PACKAGE_DATE "${commit_date}")
endif()
# The package's history and the manual pages, compressed reproducibly as
# Debian keeps them.
configure_file(${PROJECT_SOURCE_DIR}/packaging/linux/changelog.in ${CMAKE_BINARY_DIR}/changelog @ONLY)
execute_process(COMMAND gzip -9nf ${CMAKE_BINARY_DIR}/changelog)
foreach(page quazor.1 quazor-pack.1)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/linux/man/${page} ${CMAKE_BINARY_DIR}/man/${page} @ONLY)
  execute_process(COMMAND gzip -9nf ${CMAKE_BINARY_DIR}/man/${page})
  install(FILES ${CMAKE_BINARY_DIR}/man/${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/packaging/linux/copyright ${CMAKE_BINARY_DIR}/changelog.gz
        DESTINATION ${QUAZOR_INSTALL_DOCS})
install(FILES ${PROJECT_SOURCE_DIR}/packaging/linux/copyright ${CMAKE_BINARY_DIR}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/quazor-dev COMPONENT dev)

install(FILES ${PROJECT_SOURCE_DIR}/packaging/linux/quazor-script.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME quazor.xml)
foreach(size 16 22 24 32 48 64 128 256)
  set(icon ${PROJECT_SOURCE_DIR}/packaging/linux/icons/quazor-${size}.png)
  install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME quazor.png)
  install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/mimetypes
          RENAME application-x-quazor-script.png)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/packaging/linux/quazor.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# The links on the PATH are made here and installed as files are, so that
# install_manifest.txt names them (an uninstall through it leaves none behind).
file(RELATIVE_PATH to_home /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${QUAZOR_INSTALL_HOME})
foreach(program quazor quazor-pack)
  set(link ${CMAKE_BINARY_DIR}/path-links/${program})
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/path-links)
  file(CREATE_LINK ${to_home}/${program} ${link} SYMBOLIC)
  install(FILES ${link} DESTINATION ${CMAKE_INSTALL_BINDIR})
endforeach()

# The desktop entry names the program by the prefix given at install time
# (`--prefix`), so it is written then.
set(QUAZOR_INSTALL_BINDIR ${CMAKE_INSTALL_BINDIR})
configure_file(${PROJECT_SOURCE_DIR}/packaging/linux/desktop_entry.cmake.in
               ${CMAKE_BINARY_DIR}/desktop_entry.cmake @ONLY)
install(SCRIPT ${CMAKE_BINARY_DIR}/desktop_entry.cmake)
# Removes what an install put into a prefix: `cmake -P build/uninstall.cmake`.
set(QUAZOR_INSTALL_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR})
configure_file(${PROJECT_SOURCE_DIR}/packaging/linux/uninstall.cmake.in
               ${CMAKE_BINARY_DIR}/uninstall.cmake @ONLY)

include(${PROJECT_SOURCE_DIR}/cmake/QuazorPackage.cmake)
