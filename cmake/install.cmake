# What `cmake --install` puts in place (any prefix, /usr/local by default),
# the Debian package `cpack -G DEB` makes of it (prefix /usr), and the tests
# that install into a temporary DESTDIR and run what was installed.
#
#   bin/kegwise
#   lib/TRIPLET/kegwise/kegwise-window.so          the window module
#   share/man/man1/kegwise.1.gz                    doc/kegwise.1
#   share/applications/kegwise.desktop             dist/kegwise.desktop
#   share/icons/hicolor/NxN/apps/kegwise.png       drawn at build time by kegwise_icon
#   share/bash-completion/completions/kegwise      dist/kegwise.bash-completion
#   share/doc/kegwise/                             README.md, copyright, changelog.Debian.gz
#   share/locale/LANG/LC_MESSAGES/kegwise.mo       po/LANG.po (cmake/messages.cmake)
set(KEGWISE_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/kegwise)
set(KEGWISE_ICON_SIZES 16 32 48 64 128 256)

# The icons: the strike glyph drawn by the program's own PNG writer.
add_executable(kegwise_icon ${CMAKE_CURRENT_SOURCE_DIR}/tools/kegwise_icon.cpp)
target_link_libraries(kegwise_icon PRIVATE kegwise_core)
kegwise_warnings(kegwise_icon)
set(KEGWISE_ICONS)
foreach(size IN LISTS KEGWISE_ICON_SIZES)
  set(icon ${CMAKE_CURRENT_BINARY_DIR}/icons/${size}x${size}/kegwise.png)
  add_custom_command(OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/icons/${size}x${size}
    COMMAND kegwise_icon ${size} ${icon}
    DEPENDS kegwise_icon
    COMMENT "Drawing the ${size}x${size} icon" VERBATIM)
  list(APPEND KEGWISE_ICONS ${icon})
  install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# Compressed as Debian ships them: gzip -9, no name or time stamp inside.
function(kegwise_gzip source output)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${output}.tmp
    COMMAND gzip -9nf ${output}.tmp
    COMMAND ${CMAKE_COMMAND} -E rename ${output}.tmp.gz ${output}
    DEPENDS ${source} VERBATIM)
endfunction()
kegwise_gzip(${CMAKE_CURRENT_SOURCE_DIR}/doc/kegwise.1 ${CMAKE_CURRENT_BINARY_DIR}/kegwise.1.gz)
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/dist/changelog.Debian.in ${CMAKE_CURRENT_BINARY_DIR}/changelog.Debian @ONLY)
kegwise_gzip(${CMAKE_CURRENT_BINARY_DIR}/changelog.Debian ${CMAKE_CURRENT_BINARY_DIR}/changelog.Debian.gz)
add_custom_target(kegwise_install_files ALL DEPENDS ${KEGWISE_ICONS}
  ${CMAKE_CURRENT_BINARY_DIR}/kegwise.1.gz ${CMAKE_CURRENT_BINARY_DIR}/changelog.Debian.gz)

install(TARGETS kegwise RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS kegwise_window LIBRARY DESTINATION ${KEGWISE_WINDOW_MODULE_INSTALL_DIR}
  PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/kegwise.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/dist/kegwise.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/dist/kegwise.bash-completion
  DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME kegwise)
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/README.md ${CMAKE_CURRENT_SOURCE_DIR}/dist/copyright
  ${CMAKE_CURRENT_BINARY_DIR}/changelog.Debian.gz DESTINATION ${KEGWISE_DOC_DIR})
# Lintian's overrides, where Debian looks for them: only for the prefix /usr.
install(CODE "if(CMAKE_INSTALL_PREFIX STREQUAL \"/usr\")
  file(INSTALL ${CMAKE_CURRENT_SOURCE_DIR}/dist/lintian-overrides
       DESTINATION \"\${CMAKE_INSTALL_PREFIX}/share/lintian/overrides\" RENAME kegwise)
endif()")

# The Debian package. Removing it removes these files only: there are no
# maintainer scripts, and the players' files live in each user's home.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kegwise)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Kegwise developers")
set(CPACK_PACKAGE_CONTACT "Kegwise developers <kegwise@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "ten-pin bowling score keeper")
set(CPACK_PACKAGE_DESCRIPTION "Kegwise keeps each bowler's games ball by ball: every game as a score-sheet
row with its frame scores, the running total and average, statistics (strikes,
spares, splits, gutters, first-ball average, pins after a mark) and a graph of
the scores by game or by date. Games are added, changed, deleted and sorted on
one screen; a player screen keeps the roster. Every change is saved the moment
it is made, in plain text files: a game file per player, a roster and a
printable score sheet.
.
Kegwise runs full screen in a terminal or in a window of its own, shows the
screens of a PC-9801 program cell for cell with the Shinonome and Unifont
bitmap fonts, and reads and writes that program's files byte for byte. It can
also print a player's score sheet and statistics without a screen.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The libraries loaded at run time (terminfo, libpng, zlib, and the server's
# libmicrohttpd and libqrencode: CMakeLists.txt) are out of dpkg-shlibdeps'
# sight: their Debian packages are named here.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "xfonts-shinonome, unifont, libtinfo6, libpng16-16, zlib1g, libmicrohttpd12, libqrencode4")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "bash-completion")  # Tab completion of the options and player names
set(CPACK_DEBIAN_PACKAGE_SECTION utils)  # a score keeper, not a game: no /usr/games
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)

if(KEGWISE_TESTS)
  # The package made once, into its own folder, for the tests that read it.
  set(KEGWISE_PACKAGE_DIR ${CMAKE_CURRENT_BINARY_DIR}/package-test)
  execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE KEGWISE_DEB_ARCH
    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  add_test(NAME kegwise_package_build
    COMMAND ${CMAKE_CPACK_COMMAND} -G DEB -B ${KEGWISE_PACKAGE_DIR} --config ${CMAKE_CURRENT_BINARY_DIR}/CPackConfig.cmake)
  set_tests_properties(kegwise_package_build PROPERTIES FIXTURES_SETUP kegwise_deb TIMEOUT 300)

  file(GLOB KEGWISE_INSTALL_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/install/*.cpp)
  add_executable(kegwise_install_tests ${KEGWISE_INSTALL_TEST_SOURCES})
  target_link_libraries(kegwise_install_tests PRIVATE kegwise_core GTest::gtest GTest::gtest_main PNG::PNG)  # reads pictures back
  target_compile_definitions(kegwise_install_tests PRIVATE
    KEGWISE_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/tests/data"
    KEGWISE_BUILD_DIR="${CMAKE_CURRENT_BINARY_DIR}"
    KEGWISE_WINDOW_MODULE_INSTALL_DIR="${KEGWISE_WINDOW_MODULE_INSTALL_DIR}"
    KEGWISE_PACKAGE_FILE="${KEGWISE_PACKAGE_DIR}/kegwise_${PROJECT_VERSION}-1_${KEGWISE_DEB_ARCH}.deb")
  add_dependencies(kegwise_install_tests kegwise kegwise_window kegwise_install_files)
  kegwise_warnings(kegwise_install_tests)
  gtest_discover_tests(kegwise_install_tests TEST_FILTER "Installed*" DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
  gtest_discover_tests(kegwise_install_tests TEST_FILTER "Package*" DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT 120 FIXTURES_REQUIRED kegwise_deb)
  gtest_discover_tests(kegwise_install_tests TEST_FILTER "Lintian*" DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT 600 FIXTURES_REQUIRED kegwise_deb LABELS lintian)
endif()
