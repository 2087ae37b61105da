# SPDX-License-Identifier: GPL-3.0-or-later
# Installing: the program, its pictures and the links that join them, the command on the PATH,
# the menu entry, the icon (pictures/), the AppStream metainfo, the manual pages, the copyright
# file and the changelog. The Debian package (debian/) installs exactly this.
include(GNUInstallDirs)

install(TARGETS duomira RUNTIME DESTINATION ${DUOMIRA_INSTALL_PROGRAMDIR})
# As Debian's own packaging strips: the compilers' version notes are of no use at run time.
install(CODE "execute_process(COMMAND ${CMAKE_OBJCOPY} --remove-section=.comment
    --remove-section=.note
    \$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${DUOMIRA_INSTALL_PROGRAMDIR}/duomira
    COMMAND_ERROR_IS_FATAL ANY)")

# Relative links, so the installed tree can move. The program finds its folder from the running
# program file (/proc/self/exe), in which the kernel has resolved every link already: started
# as `duomira` from the PATH, it reads its pictures through the links in its own folder.
set(link_dir ${CMAKE_BINARY_DIR}/install-links)
function(duomira_install_link from_dir name to_path)
    file(RELATIVE_PATH target /${from_dir} /${to_path})
    file(MAKE_DIRECTORY ${link_dir}/${from_dir})
    file(CREATE_LINK ${target} ${link_dir}/${from_dir}/${name} SYMBOLIC)
    install(FILES ${link_dir}/${from_dir}/${name} DESTINATION ${from_dir})
endfunction()
duomira_install_link(${DUOMIRA_INSTALL_COMMANDDIR} duomira ${DUOMIRA_INSTALL_PROGRAMDIR}/duomira)
if(NOT DUOMIRA_INSTALL_PICTUREDIR STREQUAL DUOMIRA_INSTALL_PROGRAMDIR)
    foreach(i RANGE 0 32)
        duomira_install_link(${DUOMIRA_INSTALL_PROGRAMDIR} bild${i}.jpg
            ${DUOMIRA_INSTALL_PICTUREDIR}/bild${i}.jpg)
    endforeach()
endif()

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

# Manual pages (English and German) and the changelog, filled in and compressed as Debian
# wants them: gzip at its best, without a time stamp or a file name inside.
set(DUOMIRA_PROGRAM_FOLDER /usr/${DUOMIRA_INSTALL_PROGRAMDIR})
set(DUOMIRA_PICTURE_FOLDER /usr/${DUOMIRA_INSTALL_PICTUREDIR})
set(compressed)
function(duomira_compress source configured installed_dir installed_name)
    configure_file(${source} ${CMAKE_BINARY_DIR}/packaging/${configured} @ONLY)
    set(out ${CMAKE_BINARY_DIR}/packaging/${configured}.gz)
    add_custom_command(OUTPUT ${out}
        COMMAND gzip -9 -n -c ${configured} > ${configured}.gz
        DEPENDS ${CMAKE_BINARY_DIR}/packaging/${configured}
        WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/packaging
        COMMENT "Compressing ${configured}")
    install(FILES ${out} DESTINATION ${installed_dir} RENAME ${installed_name})
    set(compressed ${compressed} ${out} PARENT_SCOPE)
endfunction()
duomira_compress(${CMAKE_CURRENT_LIST_DIR}/duomira.6.in duomira.6
    ${CMAKE_INSTALL_MANDIR}/man6 duomira.6.gz)
duomira_compress(${CMAKE_CURRENT_LIST_DIR}/duomira.de.6.in duomira.de.6
    ${CMAKE_INSTALL_MANDIR}/de/man6 duomira.6.gz)
duomira_compress(${CMAKE_CURRENT_LIST_DIR}/changelog changelog
    ${CMAKE_INSTALL_DATADIR}/doc/duomira changelog.gz)
add_custom_target(duomira_documents ALL DEPENDS ${compressed})
# The machine-readable copyright file of the Debian package; a tree without debian/ (the
# upstream tarball) has the licence text alone.
if(EXISTS ${CMAKE_SOURCE_DIR}/debian/copyright)
    set(copyright_file ${CMAKE_SOURCE_DIR}/debian/copyright)
else()
    set(copyright_file ${CMAKE_SOURCE_DIR}/COPYING)
endif()
install(FILES ${copyright_file} DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/duomira RENAME copyright)
