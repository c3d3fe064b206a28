# The Debian packages, made by CPack from the install step (scripts/make-deb.sh
# builds what they hold and packs): quazor, the program, and quazor-dev, the
# plug-in headers. The program's dependencies are derived where a tool can
# derive them: at packaging time dpkg-shlibdeps reads every ELF file the
# package holds together with the display's module, which the program carries
# inside its own file where no tool looks; the libraries of the modules the
# program opens on first use (sound and video, the camera, JScript: Qt
# Multimedia and Qt QML, which bring FFmpeg and GStreamer) are recommended, and
# so are the packages of the libraries the program opens by name on first use.
# Without them only the scripts that use them get their error, which names the
# missing package. What no tool can see, the data and helper programs some
# scripts use, is listed by hand.
set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL runtime dev)
set(CPACK_PACKAGE_NAME quazor)
set(CPACK_PACKAGE_VERSION ${QUAZOR_PACKAGE_VERSION})
set(CPACK_PACKAGE_CONTACT "${QUAZOR_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)

set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME quazor)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION interpreters)
set(CPACK_COMPONENT_RUNTIME_DESCRIPTION "run time for Quazor script programs (.QZ4)
Quazor runs .QZ4 script programs: windows with buttons, lists and menus,
event labels, files, registry and INI files, processes, printing, sound,
plug-ins and calls into shared libraries. quazor-pack makes stand-alone
programs from scripts.")
set(CPACK_DEBIAN_RUNTIME_PACKAGE_RECOMMENDS
    "xdg-utils, shared-mime-info, desktop-file-utils, fonts-liberation2, fonts-dejavu-core, adwaita-icon-theme, fluid-soundfont-gm, sound-theme-freedesktop, gstreamer1.0-plugins-base, gstreamer1.0-plugins-good, gstreamer1.0-libav")

set(CPACK_DEBIAN_DEV_PACKAGE_NAME quazor-dev)
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEV_PACKAGE_ARCHITECTURE all)
set(CPACK_DEBIAN_DEV_PACKAGE_DEPENDS "quazor (= ${QUAZOR_PACKAGE_VERSION})")
set(CPACK_COMPONENT_DEV_DESCRIPTION "plug-in headers for Quazor
The C header of DLL plug-ins (quazor_plugin.h) and the C++ header of object
plug-ins and plug-in controls (quazor_objects.h) of the Quazor run time, with
which plug-ins of one's own are built.")

# Read by cpack when it packs: adds what the programs, the display's module and
# the libraries opened by name need, and what the modules need.
set(packaged_elf_files $<TARGET_FILE:quazor> $<TARGET_FILE:quazor_pack>
    ${CMAKE_BINARY_DIR}/src/display_module/quazor_display.so)
foreach(target qzpi_beispiel quazor_example_objects quazor_example_control)
  list(APPEND packaged_elf_files $<TARGET_FILE:${target}>)
endforeach()
set(packaged_modules)
foreach(target IN LISTS QUAZOR_MODULE_TARGETS)
  list(APPEND packaged_modules $<TARGET_FILE:${target}>)
endforeach()
file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/QuazorPackageFiles.cmake
     CONTENT "set(packaged_elf_files [[${packaged_elf_files}]])\nset(packaged_modules [[${packaged_modules}]])\n")
# What make-deb.sh builds: exactly what the packages hold.
add_custom_target(quazor_package_parts DEPENDS quazor quazor_pack ${QUAZOR_MODULE_TARGETS}
                  qzpi_beispiel quazor_example_objects quazor_example_control)
set(QUAZOR_ON_DEMAND_LIBRARIES libXRes.so.1 libXfixes.so.3 libXi.so.6 libXrandr.so.2 libXss.so.1 libXtst.so.6
    libasound.so.2 libcanberra.so.0 libcups.so.2 libffi.so.8 libfluidsynth.so.3 libmspack.so.0)
configure_file(${PROJECT_SOURCE_DIR}/packaging/linux/package_dependencies.cmake.in
               ${CMAKE_BINARY_DIR}/QuazorPackageDependencies.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/QuazorPackageDependencies.cmake)
include(CPack)
