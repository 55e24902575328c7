# What `cmake --install` puts in place, and the Debian packages CPack makes of it (`cpack -G DEB`
# in the build folder): the runtime library, named after its SONAME; the development files (the
# header, the CMake package, the pkg-config file, the .so link); the tools, kemprint and Kemrun.
include(CMakePackageConfigHelpers)

set(KEMDIAL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/Kemdial)
set(KEMDIAL_RUNTIME_PACKAGE libkemdial${PROJECT_VERSION_MAJOR})
set(KEMDIAL_DEVELOPMENT_PACKAGE libkemdial-dev)
set(KEMDIAL_TOOLS_PACKAGE kemdial)
set(KEMDIAL_PYTHON_PACKAGE python3-kemdial)

install(TARGETS Kemdial EXPORT KemdialTargets
        LIBRARY COMPONENT runtime NAMELINK_COMPONENT development
        PUBLIC_HEADER DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT development
        INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(TARGETS Kemrun kemprint RUNTIME COMPONENT tools)

install(EXPORT KemdialTargets NAMESPACE Kemdial:: DESTINATION ${KEMDIAL_CMAKEDIR}
        COMPONENT development)
configure_package_config_file(cmake/KemdialConfig.cmake.in KemdialConfig.cmake
                              INSTALL_DESTINATION ${KEMDIAL_CMAKEDIR})
write_basic_package_version_file(KemdialConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/KemdialConfig.cmake
              ${CMAKE_CURRENT_BINARY_DIR}/KemdialConfigVersion.cmake
        DESTINATION ${KEMDIAL_CMAKEDIR} COMPONENT development)

# The .pc file installed under /usr names its folders plainly; under any other prefix, which is
# known only when installing, it finds the prefix from its own place, so that the tree can move.
file(RELATIVE_PATH KEMDIAL_PC_PREFIX ${CMAKE_INSTALL_FULL_LIBDIR}/pkgconfig ${CMAKE_INSTALL_PREFIX})
string(REGEX REPLACE "/$" "" KEMDIAL_PC_PREFIX "\${pcfiledir}/${KEMDIAL_PC_PREFIX}")
configure_file(cmake/kemdial.pc.in pkgconfig/movable/kemdial.pc @ONLY)
set(KEMDIAL_PC_PREFIX /usr)
configure_file(cmake/kemdial.pc.in pkgconfig/usr/kemdial.pc @ONLY)
install(CODE "
    set(kemdial_pc movable)
    if(CMAKE_INSTALL_PREFIX STREQUAL \"/usr\")
        set(kemdial_pc usr)
    endif()
    file(INSTALL ${CMAKE_CURRENT_BINARY_DIR}/pkgconfig/\${kemdial_pc}/kemdial.pc
         DESTINATION \${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBDIR}/pkgconfig)" COMPONENT development)

# The Python module, which finds the library of its own install tree by its place.
set(KEMDIAL_PYTHON_DIR lib/python3/dist-packages CACHE STRING
    "Where the Python module is installed, under the prefix (Debian's folder by default)")
file(RELATIVE_PATH KEMDIAL_PYTHON_TO_LIBRARY ${CMAKE_INSTALL_PREFIX}/${KEMDIAL_PYTHON_DIR}
     ${CMAKE_INSTALL_FULL_LIBDIR}/libKemdial.so.${PROJECT_VERSION_MAJOR})
configure_file(python/kemdial.py.in python/kemdial.py @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/python/kemdial.py DESTINATION ${KEMDIAL_PYTHON_DIR}
        COMPONENT python)

# Man pages, changelog and copyright compressed or laid out as Debian installs them; the
# copyright file carries LICENSE's permission notice, one space in, as its licence text.
file(READ LICENSE KEMDIAL_LICENSE)
string(FIND "${KEMDIAL_LICENSE}" "Permission" start)
string(SUBSTRING "${KEMDIAL_LICENSE}" ${start} -1 KEMDIAL_LICENSE)
string(STRIP "${KEMDIAL_LICENSE}" KEMDIAL_LICENSE)
string(REGEX REPLACE "\n\n" "\n.\n" KEMDIAL_LICENSE "${KEMDIAL_LICENSE}")
string(REGEX REPLACE "\n([^\n])" "\n \\1" KEMDIAL_LICENSE "${KEMDIAL_LICENSE}")
configure_file(cmake/copyright.in copyright @ONLY)
configure_file(cmake/changelog.in changelog @ONLY)
configure_file(man/kemprint.1 kemprint.1 @ONLY)
configure_file(man/Kemrun.1 Kemrun.1 @ONLY)
configure_file(man/kemdial.3 kemdial.3 @ONLY)
set(KEMDIAL_COMPRESSED "")
foreach(name IN ITEMS kemprint.1 Kemrun.1 kemdial.3 changelog)
    add_custom_command(OUTPUT ${name}.gz COMMAND gzip -9nc ${name} > ${name}.gz
                       DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/${name} VERBATIM)
    list(APPEND KEMDIAL_COMPRESSED ${CMAKE_CURRENT_BINARY_DIR}/${name}.gz)
endforeach()
add_custom_target(kemdial_compressed ALL DEPENDS ${KEMDIAL_COMPRESSED})
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/kemprint.1.gz ${CMAKE_CURRENT_BINARY_DIR}/Kemrun.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT tools)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/kemdial.3.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man3
        COMPONENT development)
foreach(component IN ITEMS runtime development tools python)
    string(TOUPPER ${component} COMPONENT)
    install(FILES ${CMAKE_CURRENT_BINARY_DIR}/copyright ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz
            DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${KEMDIAL_${COMPONENT}_PACKAGE}
            COMPONENT ${component})
endforeach()

# The examples of hosts, each ready to be copied and built.
install(DIRECTORY examples/ DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${KEMDIAL_DEVELOPMENT_PACKAGE}/examples
        COMPONENT development PATTERN node_modules EXCLUDE)

set(CPACK_PACKAGE_VENDOR "The Kemdial developers")
set(CPACK_PACKAGE_CONTACT "The Kemdial developers <kemdial@example.org>")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL runtime development tools python)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_CURRENT_BINARY_DIR}/qt)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME ${KEMDIAL_RUNTIME_PACKAGE})
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_CONTROL_EXTRA ${CMAKE_CURRENT_SOURCE_DIR}/cmake/triggers)
# The window font's fallback, DejaVu Sans Condensed, which the form's measures match; without it
# fontconfig picks some other face and the window scales to that.
set(CPACK_DEBIAN_RUNTIME_PACKAGE_RECOMMENDS fonts-dejavu-extra)
set(CPACK_COMPONENT_RUNTIME_DESCRIPTION "dialog describing a motherboard or processor in one line - library
Kemdial's one function, ShowMyDialog, opens a modal window in which an
operator describes a computer part, and returns the description as
Windows-1251 text.")
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME ${KEMDIAL_DEVELOPMENT_PACKAGE})
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_COMPONENT_DEVELOPMENT_DEPENDS runtime)
set(CPACK_COMPONENT_DEVELOPMENT_DESCRIPTION "dialog describing a motherboard or processor in one line - development files
The C header, the CMake package (find_package(Kemdial), target
Kemdial::Kemdial) and the pkg-config file (kemdial) for building hosts of
the Kemdial library.")
set(CPACK_DEBIAN_TOOLS_PACKAGE_NAME ${KEMDIAL_TOOLS_PACKAGE})
set(CPACK_DEBIAN_TOOLS_PACKAGE_SECTION utils)
set(CPACK_COMPONENT_TOOLS_DEPENDS runtime)
set(CPACK_COMPONENT_TOOLS_DESCRIPTION "dialog describing a motherboard or processor in one line - tools
kemprint asks an operator for a description and writes it to standard
output, for shell scripts; Kemrun is the smallest windowed host of the
Kemdial library.")
set(CPACK_DEBIAN_PYTHON_PACKAGE_NAME ${KEMDIAL_PYTHON_PACKAGE})
set(CPACK_DEBIAN_PYTHON_PACKAGE_SECTION python)
set(CPACK_DEBIAN_PYTHON_PACKAGE_ARCHITECTURE all) # plain Python; it loads the library by its name where its own tree has none
set(CPACK_DEBIAN_PYTHON_PACKAGE_DEPENDS python3)
set(CPACK_COMPONENT_PYTHON_DEPENDS runtime)
set(CPACK_COMPONENT_PYTHON_DESCRIPTION "dialog describing a motherboard or processor in one line - Python module
The module kemdial, whose show() opens the Kemdial window and returns the
operator's description as a str.")
include(CPack)
