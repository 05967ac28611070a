# Compiles and links with the flags the Debian package build gets, asked of
# dpkg-buildflags with the hardening features debian/rules asks for, so that
# their checks (_FORTIFY_SOURCE's warning for an ignored result, say) fail in
# a developer's build too, and fatally under VELISTO_WERROR. dpkg-buildflags
# knows what the distribution's compiler already defines, so no macro is
# defined twice.
find_program(DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT DPKG_BUILDFLAGS)
  message(FATAL_ERROR "VELISTO_DPKG_BUILDFLAGS needs dpkg-buildflags (Debian package dpkg-dev)")
endif()

file(STRINGS ${PROJECT_SOURCE_DIR}/debian/rules maint_options
     REGEX "^export DEB_BUILD_MAINT_OPTIONS[ \t]*=")
list(TRANSFORM maint_options REPLACE "^export DEB_BUILD_MAINT_OPTIONS[ \t]*=[ \t]*" "")

foreach(flags CPPFLAGS CXXFLAGS LDFLAGS)
  # From the source folder, as the package build runs it: the file-prefix map
  # it gives names that folder.
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env "DEB_BUILD_MAINT_OPTIONS=${maint_options}"
            ${DPKG_BUILDFLAGS} --get ${flags}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    OUTPUT_VARIABLE dpkg_${flags}
    OUTPUT_STRIP_TRAILING_WHITESPACE
    COMMAND_ERROR_IS_FATAL ANY)
endforeach()
message(STATUS "dpkg-buildflags (${maint_options}): ${dpkg_CPPFLAGS} ${dpkg_CXXFLAGS} ${dpkg_LDFLAGS}")

# Ahead of the build type's own flags, so that CMAKE_BUILD_TYPE still sets the
# optimisation level.
string(APPEND CMAKE_CXX_FLAGS " ${dpkg_CPPFLAGS} ${dpkg_CXXFLAGS}")
foreach(kind EXE SHARED MODULE)
  string(APPEND CMAKE_${kind}_LINKER_FLAGS " ${dpkg_LDFLAGS}")
endforeach()
