# `make install` and `make package`: the game, its assets, a desktop entry and an icon.
# The layout matches what the program looks for from its own folder (AssetLocator).
install(TARGETS flitterdell RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/data ${CMAKE_SOURCE_DIR}/assets/sprites
  DESTINATION ${FD_INSTALL_ASSETSDIR}
  PATTERN tools EXCLUDE
  PATTERN README.md EXCLUDE)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/flitterdell.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/flitterdell.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# The package's dependencies, named from scripts/debian-packages.txt. Each entry there is one
# of: a library the binary links (its runtime package below), a package the game needs at run
# time without linking it, or one that only builds or tests the game.
set(FD_LIBRARY_RUNTIME_OF
  libsdl2-dev=libsdl2-2.0-0
  libx11-dev=libx11-6
  libsdl2-image-dev=libsdl2-image-2.0-0
  libsdl2-ttf-dev=libsdl2-ttf-2.0-0
  libsdl2-mixer-dev=libsdl2-mixer-2.0-0
  libcurl4-openssl-dev=libcurl4
  libsqlite3-dev=libsqlite3-0
  libfontconfig-dev=libfontconfig1
  libnotify-dev=libnotify4)
set(FD_RUN_TIME_ONLY fonts-quicksand fonts-dejavu-core)
set(FD_BUILD_ONLY build-essential cmake pkg-config time python3 nlohmann-json3-dev libgtest-dev
  libgmock-dev libbenchmark-dev clang-14 libclang-rt-14-dev xvfb
  # Dear ImGui is a static library: nothing of it is needed at run time.
  libimgui-dev)

# dpkg-shlibdeps names the linked libraries with the lowest versions the binary needs (and the
# C and C++ runtimes); without it the names above stand in, unversioned.
find_program(FD_DPKG_SHLIBDEPS dpkg-shlibdeps)
set(fd_depends "")
file(STRINGS ${CMAKE_SOURCE_DIR}/scripts/debian-packages.txt fd_packages)
foreach(line ${fd_packages})
  string(REGEX REPLACE "#.*" "" pkg "${line}")
  string(STRIP "${pkg}" pkg)
  if(pkg STREQUAL "" OR pkg IN_LIST FD_BUILD_ONLY)
    continue()
  endif()
  if(pkg IN_LIST FD_RUN_TIME_ONLY)
    list(APPEND fd_depends ${pkg})
    continue()
  endif()
  set(runtime "")
  foreach(entry ${FD_LIBRARY_RUNTIME_OF})
    if(entry MATCHES "^([^=]+)=(.+)$" AND CMAKE_MATCH_1 STREQUAL pkg)
      set(runtime "${CMAKE_MATCH_2}")
    endif()
  endforeach()
  if(NOT runtime)
    message(WARNING "${pkg} (scripts/debian-packages.txt) has no place in cmake/Install.cmake: "
      "the .deb does not depend on what the game needs of it.")
  elseif(NOT FD_DPKG_SHLIBDEPS)
    list(APPEND fd_depends ${runtime})
  endif()
endforeach()
list(JOIN fd_depends ", " fd_depends)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME flitterdell)
set(CPACK_PACKAGE_VENDOR "Flitterdell")
set(CPACK_PACKAGE_CONTACT "Flitterdell developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "portrait puzzle game about a garden")
set(CPACK_PACKAGE_DESCRIPTION "Drag pieces of coloured tiles from a tray of three onto the \
board; tiles of one colour that touch in a group of three or more clear and score, and every \
scoring drop grows one more patch of grass. Reach each level's goal to earn coins and ranks.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR}/package)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${fd_depends}")
if(FD_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
endif()
include(CPack)
