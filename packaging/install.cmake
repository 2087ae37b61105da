# Installing and packaging: the program and its 33 pictures in one folder, a launcher on the
# PATH, the menu entry, the icon (pictures/) and the AppStream metainfo; `cpack` makes a .deb.
include(GNUInstallDirs)

install(TARGETS duomira RUNTIME DESTINATION ${DUOMIRA_INSTALL_PROGRAMDIR})

# A relative link, so the installed tree can move; the program resolves it to find its pictures.
file(RELATIVE_PATH launcher_target /${CMAKE_INSTALL_BINDIR} /${DUOMIRA_INSTALL_PROGRAMDIR}/duomira)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/launcher)
file(CREATE_LINK ${launcher_target} ${CMAKE_BINARY_DIR}/launcher/duomira SYMBOLIC)
install(FILES ${CMAKE_BINARY_DIR}/launcher/duomira DESTINATION ${CMAKE_INSTALL_BINDIR})

set(DUOMIRA_VERSION ${PROJECT_VERSION})
set(DUOMIRA_RELEASE_DATE "2026-12-16")  # the day 1.0 was made; a new release sets its own
configure_file(${CMAKE_CURRENT_LIST_DIR}/duomira.desktop.in
    ${CMAKE_BINARY_DIR}/packaging/${DUOMIRA_APP_ID}.desktop @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/duomira.metainfo.xml.in
    ${CMAKE_BINARY_DIR}/packaging/${DUOMIRA_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${DUOMIRA_APP_ID}.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${DUOMIRA_APP_ID}.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME duomira)
set(CPACK_PACKAGE_VENDOR VEL-TOR)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "VEL-TOR <${DUOMIRA_EMAIL}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "memory card game against the computer")
set(CPACK_PACKAGE_DESCRIPTION "Duomira lays a board of face-down pairs (4 x 4, 6 x 6 or 8 x 8 cards) on a
green table. Turn two cards per attempt to find the pairs; the computer
plays against you and remembers as many cards as its strength allows.
The user interface is in German.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${DUOMIRA_HOMEPAGE})
# The libraries the program links come from dpkg-shlibdeps; Qt's window-system plugins are
# loaded at run time, and without them the program cannot open a window.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)
