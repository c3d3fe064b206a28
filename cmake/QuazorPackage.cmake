# The Debian package, made by CPack from the install step:
#   cmake --build build && cpack --config build/CPackConfig.cmake -B build/package
# (scripts/make-deb.sh does both). Its dependencies are derived where a tool can
# derive them: at packaging time dpkg-shlibdeps reads every ELF file the package
# holds together with the display's module, which the program carries inside its
# own file where no tool looks, and dpkg names the packages of the libraries the program
# opens by name on first use (those become recommendations: without them only
# the scripts that use them get their error). What no tool can see is listed by
# hand: Qt's platform plug-ins, without which no window shows, and the data and
# helper programs some scripts use.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quazor)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${QUAZOR_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "run time for Quazor script programs (.QZ4)")
set(CPACK_PACKAGE_DESCRIPTION
    "Quazor runs .QZ4 script programs: windows with buttons, lists and menus,
event labels, files, registry and INI files, processes, printing, sound,
plug-ins and calls into shared libraries. quazor-pack makes stand-alone
programs from scripts.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION interpreters)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "xdg-utils, shared-mime-info, desktop-file-utils, fonts-liberation2, fonts-dejavu-core, adwaita-icon-theme, fluid-soundfont-gm, sound-theme-freedesktop, gstreamer1.0-plugins-base, gstreamer1.0-plugins-good, gstreamer1.0-libav")

# Read by cpack when it packs: adds what the programs, the display's module and
# the libraries opened by name need.
set(packaged_elf_files $<TARGET_FILE:quazor> $<TARGET_FILE:quazor_pack>
    ${CMAKE_BINARY_DIR}/src/display_module/quazor_display.so)
foreach(target IN LISTS QUAZOR_MODULE_TARGETS ITEMS qzpi_beispiel quazor_example_objects
               quazor_example_control)
  list(APPEND packaged_elf_files $<TARGET_FILE:${target}>)
endforeach()
file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/QuazorPackageFiles.cmake
     CONTENT "set(packaged_elf_files [[${packaged_elf_files}]])\n")
set(QUAZOR_ON_DEMAND_LIBRARIES libXfixes.so.3 libXi.so.6 libXrandr.so.2 libXss.so.1 libXtst.so.6
    libasound.so.2 libcanberra.so.0 libcups.so.2 libffi.so.8 libfluidsynth.so.3 libmspack.so.0)
configure_file(${PROJECT_SOURCE_DIR}/packaging/linux/package_dependencies.cmake.in
               ${CMAKE_BINARY_DIR}/QuazorPackageDependencies.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/QuazorPackageDependencies.cmake)
include(CPack)
