# Installs Velisto as a desktop application and describes its Debian package.
# Included at the end of the top-level CMakeLists.txt, after every target
# exists. The icon set installs itself (app/icons/). digest-file stays out: it is a tool for developers, not for users.

include(GNUInstallDirs)

install(TARGETS velisto RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/app/velisto.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

# Quotes in the description reach the package as written.
set(CPACK_VERBATIM_VARIABLES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velisto)
set(CPACK_PACKAGE_VENDOR "Velisto developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Velisto developers <velisto@example.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# CPack puts the summary above this as the synopsis line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Velisto is a small desktop utility: pick two files and it shows the MD5\n\
digest of each and the verdict \"Match!\" or \"No Match!\".")
# dpkg-shlibdeps reads the libraries the binary links and names the packages
# that hold them, so Depends follows the build instead of a hand-kept list.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)

include(CPack)
