# SPDX-License-Identifier: GPL-3.0-or-later
# Build speed: the Qt headers are parsed once for the libraries instead of once per source file.
# A precompiled header is reused only between targets compiled with the same flags (static
# libraries and programs differ in -fPIC and -fPIE). The test programs have none: they are built
# as a few large files each (tests/CMakeLists.txt), for which loading a header of GoogleTest,
# gMock and Qt (200 MB) costs more than parsing the headers anew.
set(duomira_pch_qt <QApplication> <QWidget> <QPainter> <QImage> <QString> <QFile> <QDir>
    <QTimer> <QScreen> <QWindow> <QAction> <QMenuBar> <QColor> <functional> <memory> <string>
    <vector>)

# The first target of a group makes the header; the others of the group reuse it.
function(duomira_share_precompiled_header maker)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "HEADERS;USERS")
    target_precompile_headers(${maker} PRIVATE ${arg_HEADERS})
    foreach(user ${arg_USERS})
        if(TARGET ${user})
            target_precompile_headers(${user} REUSE_FROM ${maker})
        endif()
    endforeach()
endfunction()

duomira_share_precompiled_header(duomira_toolkit_forms HEADERS ${duomira_pch_qt}
    USERS duomira_toolkit_settings duomira_view duomira_app duomira_test_support duomira_artwork
    duomira_bench_pictures duomira_fuzz_support)
