# The Windows zip, kemdial-<version>-win64.zip or -win32.zip (`cpack -G ZIP` in the build folder):
# the DLL with its import library and .def file, the header, the Pascal unit, both hosts, the
# licence and a short readme (UTF-8 with a byte-order mark, CR LF), in one folder of the
# package's name.
configure_file(win32/README.txt.in README.txt @ONLY NEWLINE_STYLE CRLF)
configure_file(LICENSE LICENSE.txt NEWLINE_STYLE CRLF)

install(TARGETS Kemdial RUNTIME DESTINATION . ARCHIVE DESTINATION .)
install(TARGETS Kemrun kemprint RUNTIME DESTINATION .)
install(FILES win32/Kemdial.def win32/Kemdial.pas include/kemdial.h ${CMAKE_BINARY_DIR}/include/kemdial_version.h
              ${CMAKE_BINARY_DIR}/README.txt ${CMAKE_BINARY_DIR}/LICENSE.txt
        DESTINATION .)

set(CPACK_PACKAGE_NAME kemdial)
set(CPACK_PACKAGE_FILE_NAME kemdial-${PROJECT_VERSION}-${KEMDIAL_WINDOWS_ARCH})
set(CPACK_GENERATOR ZIP)
set(CPACK_STRIP_FILES ON)
include(CPack)
