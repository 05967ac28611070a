# What `cmake --install` puts under the prefix, which is also what the Debian
# package holds (debian/rules installs through these rules): the program, its
# desktop entry and software-centre metainfo, both named after the component
# id, and its manual page. The icon set installs itself (app/icons/).
# digest-file stays out: it is a tool for developers, not for users.
include(GNUInstallDirs)

install(TARGETS velisto RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/app/org.example.velisto.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/app/org.example.velisto.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PROJECT_SOURCE_DIR}/app/velisto.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
