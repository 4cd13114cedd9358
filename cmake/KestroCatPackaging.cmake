# Install rules and the two Debian packages (`make package`, CPack's DEB generator):
#   kestrocat         the game, its assets and default settings under /usr/share/kestrocat,
#                     a desktop entry, the cat icon in the hicolor theme, a manual page;
#   kestrocat-server  the reference server, its defaults in /etc/kestrocat and a systemd unit.
# Files the packages carry that the build makes (icons, manual pages, the compressed
# changelog) are part of `all`, so packaging an up-to-date build tree compiles nothing.
include(GNUInstallDirs)

set(KESTROCAT_PACKAGE_MAINTAINER "KestroCat developers <maintainers@kestrocat.invalid>"
    CACHE STRING "Maintainer field of the Debian packages")

find_program(KESTROCAT_RSVG_CONVERT rsvg-convert)
find_program(KESTROCAT_HELP2MAN help2man)
find_program(KESTROCAT_GZIP gzip)
if(NOT KESTROCAT_RSVG_CONVERT OR NOT KESTROCAT_HELP2MAN OR NOT KESTROCAT_GZIP)
  message(WARNING "rsvg-convert, help2man or gzip is missing (scripts/bootstrap installs them): "
                  "no install rules and no packages")
  set(KESTROCAT_PACKAGING OFF)
  return()
endif()
set(KESTROCAT_PACKAGING ON)
# `make install` and cpack install what the build tree holds; they build nothing themselves
# (`make package` builds first), so packaging a tree the tests ran on cannot change it.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(_kc_pkg "${CMAKE_CURRENT_SOURCE_DIR}/packaging")
set(_kc_out "${CMAKE_CURRENT_BINARY_DIR}/packaging")
file(MAKE_DIRECTORY "${_kc_out}")

# The version lives in project(); the changelog's latest entry has to name it.
file(STRINGS "${_kc_pkg}/debian/changelog" _kc_changelog_top LIMIT_COUNT 1)
if(NOT _kc_changelog_top MATCHES "^kestrocat \\(([^)]+)\\) ")
  message(FATAL_ERROR "packaging/debian/changelog: the first line is not a changelog entry")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "packaging/debian/changelog: the latest entry is ${CMAKE_MATCH_1}, the project is "
                      "${PROJECT_VERSION}; add an entry for the new version")
endif()

# The cat icon, drawn from the avatar the game shows.
set(_kc_icon_svg "${CMAKE_CURRENT_SOURCE_DIR}/assets/Resources/Images/Common/Avatar.svg")
set(_kc_icons)
foreach(size 48 128 256)
  set(png "${_kc_out}/icons/${size}x${size}/kestrocat.png")
  add_custom_command(
    OUTPUT "${png}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${_kc_out}/icons/${size}x${size}"
    COMMAND "${KESTROCAT_RSVG_CONVERT}" --width ${size} --height ${size} --keep-aspect-ratio
            --output "${png}" "${_kc_icon_svg}"
    DEPENDS "${_kc_icon_svg}"
    COMMENT "Drawing the ${size} px icon"
    VERBATIM)
  list(APPEND _kc_icons "${png}")
  install(FILES "${png}" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps"
          COMPONENT client)
endforeach()

# Manual pages from each program's --help and --version.
function(_kc_man_page target section description)
  set(page "${_kc_out}/${target}.${section}.gz")
  add_custom_command(
    OUTPUT "${page}"
    COMMAND "${CMAKE_COMMAND}" -DHELP2MAN=${KESTROCAT_HELP2MAN} -DGZIP=${KESTROCAT_GZIP}
            -DPROGRAM=$<TARGET_FILE:${target}> -DSECTION=${section} "-DNAME=${description}"
            -DOUTPUT=${page} -P "${CMAKE_CURRENT_SOURCE_DIR}/cmake/KestroCatManPage.cmake"
    DEPENDS ${target} "${CMAKE_CURRENT_SOURCE_DIR}/cmake/KestroCatManPage.cmake"
    COMMENT "Writing the manual page of ${target}"
    VERBATIM)
  set(_kc_man_pages ${_kc_man_pages} "${page}" PARENT_SCOPE)
endfunction()
set(_kc_man_pages)
# One line each: the manual pages' NAME and the packages' summary.
set(_kc_client_summary "idle game: open treasure boxes, wear the best, sell the rest")
set(_kc_server_summary "reference game server of KestroCat")
_kc_man_page(kestrocat 6 "${_kc_client_summary}")
_kc_man_page(kestrocat-server 1 "${_kc_server_summary}")

set(_kc_changelog "${_kc_out}/changelog.gz")
add_custom_command(
  OUTPUT "${_kc_changelog}"
  COMMAND "${KESTROCAT_GZIP}" -9nc "${_kc_pkg}/debian/changelog" > "${_kc_changelog}"
  DEPENDS "${_kc_pkg}/debian/changelog"
  VERBATIM)

add_custom_target(kc_package_files ALL DEPENDS ${_kc_icons} ${_kc_man_pages} "${_kc_changelog}")

# Debian's hardening: the relocations of the installed programs are read-only after loading.
foreach(program kestrocat kestrocat-server)
  target_link_options(${program} PRIVATE "LINKER:-z,relro,-z,now")
endforeach()

# The client. It finds assets/ and config/ under ../share/kestrocat from its own folder.
install(TARGETS kestrocat RUNTIME DESTINATION games COMPONENT client)
install(DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}/assets/Resources" DESTINATION "${CMAKE_INSTALL_DATADIR}/kestrocat/assets"
        COMPONENT client PATTERN "README.md" EXCLUDE)
# server.toml too: local play runs the embedded server from the same defaults.
install(FILES config/shared.toml config/kestrocat.toml config/client.toml config/sdk.toml config/server.toml
        DESTINATION "${CMAKE_INSTALL_DATADIR}/kestrocat/config" COMPONENT client)
install(FILES "${_kc_pkg}/kestrocat.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications" COMPONENT client)
install(FILES "${_kc_out}/kestrocat.6.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6" COMPONENT client)

# The server. Its defaults are configuration files of the machine, so they go to /etc.
install(TARGETS kestrocat-server RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}" COMPONENT server)
install(FILES config/shared.toml config/server.toml DESTINATION /etc/kestrocat COMPONENT server)
install(FILES "${_kc_pkg}/kestrocat-server.service" DESTINATION lib/systemd/system COMPONENT server)
install(FILES "${_kc_out}/kestrocat-server.1.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1" COMPONENT server)

foreach(component_package client:kestrocat server:kestrocat-server)
  string(REPLACE ":" ";" pair "${component_package}")
  list(GET pair 0 component)
  list(GET pair 1 package)
  install(FILES "${_kc_pkg}/debian/copyright" "${_kc_changelog}"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/${package}" COMPONENT ${component})
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kestrocat)
set(CPACK_PACKAGE_VENDOR "KestroCat developers")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_CONTACT "${KESTROCAT_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_COMPONENTS_ALL client server)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${KESTROCAT_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SOURCE kestrocat)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

set(CPACK_DEBIAN_CLIENT_PACKAGE_NAME kestrocat)
set(CPACK_DEBIAN_CLIENT_PACKAGE_DEPENDS "fonts-wqy-microhei")
set(CPACK_COMPONENT_CLIENT_DESCRIPTION
    "${_kc_client_summary}
A cat hero opens treasure boxes, compares each piece of equipment with the
one worn in the same slot, and wears or sells it. The game plays at once,
offline too, against the reference server it starts on loopback; the
player's data stays in the XDG data folder.")

set(CPACK_DEBIAN_SERVER_PACKAGE_NAME kestrocat-server)
set(CPACK_DEBIAN_SERVER_PACKAGE_DEPENDS "adduser")
set(CPACK_DEBIAN_SERVER_PACKAGE_SECTION net)
set(CPACK_DEBIAN_SERVER_PACKAGE_CONTROL_EXTRA
    "${_kc_pkg}/debian/server/conffiles" "${_kc_pkg}/debian/server/postinst"
    "${_kc_pkg}/debian/server/prerm" "${_kc_pkg}/debian/server/postrm")
set(CPACK_COMPONENT_SERVER_DESCRIPTION
    "${_kc_server_summary}
The account service, the game API and the game socket of KestroCat, as a
systemd service under its own system user. Its settings are in
/etc/kestrocat, with a socket key and credentials generated at
installation; its SQLite database is kept in /var/lib/kestrocat.")

include(CPack)
