# The Windows program's resources: its icon, version information and
# manifest, compiled by windres into the program.
#   include(windows/WindowsResources.cmake)
#   velisto_windows_resources(velisto)
# The icon is rendered here from the drawings of ../icons, with the same
# drawing for each size as the Linux icon set, so that this build needs
# neither that folder's targets nor Qt.
enable_language(RC)
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(VELISTO_WINDOWS_RESOURCES_DIR ${CMAKE_CURRENT_LIST_DIR})

function(velisto_windows_resources target)
  set(here ${VELISTO_WINDOWS_RESOURCES_DIR})
  set(drawings ${here}/../icons)
  # At a fixed place, where scripts/package-windows takes the icon from.
  set(out ${CMAKE_BINARY_DIR}/windows-resources)

  # The sizes Windows asks an icon for: 16 (title bar, small icons), 24,
  # 32 (Alt+Tab), 48 (Explorer's icons) and 256 (large views).
  set(pictures)
  set(entries)
  foreach(size IN ITEMS 16 24 32 48 256)
    if(size EQUAL 16 OR size EQUAL 24)
      set(drawing ${drawings}/velisto-${size}.svg)
    else()
      set(drawing ${drawings}/velisto.svg)
    endif()
    set(picture ${out}/velisto-${size}.png)
    add_custom_command(
      OUTPUT ${picture}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${out}
      COMMAND ${RSVG_CONVERT} --width=${size} --height=${size} --output=${picture} ${drawing}
      DEPENDS ${drawing}
      COMMENT "Rendering the ${size} x ${size} picture of the Windows icon"
      VERBATIM)
    list(APPEND pictures ${picture})
    list(APPEND entries ${size}:${picture})
  endforeach()
  add_custom_command(
    OUTPUT ${out}/velisto.ico
    COMMAND sh ${here}/make-icon.sh ${out}/velisto.ico ${entries}
    DEPENDS ${pictures} ${here}/make-icon.sh
    COMMENT "Assembling the Windows icon"
    VERBATIM)

  # Four numbers, as VERSIONINFO wants them; the copyright line as LICENSE
  # has it.
  set(numbers ${PROJECT_VERSION_MAJOR} ${PROJECT_VERSION_MINOR})
  foreach(field IN ITEMS PATCH TWEAK)
    if("${PROJECT_VERSION_${field}}" STREQUAL "")
      list(APPEND numbers 0)
    else()
      list(APPEND numbers ${PROJECT_VERSION_${field}})
    endif()
  endforeach()
  list(JOIN numbers "," velisto_version_commas)
  file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE velisto_copyright REGEX "^Copyright " LIMIT_COUNT 1)
  if(NOT velisto_copyright)
    message(FATAL_ERROR "no Copyright line in LICENSE")
  endif()
  string(REPLACE "\"" "\"\"" velisto_copyright "${velisto_copyright}")
  configure_file(${here}/velisto.rc.in ${out}/velisto.rc @ONLY)

  # The manifest is resource 1 of type 24. A MinGW-w64 that ships
  # default-manifest.o links it into every program, and ld drops it for a
  # program's own; tests/windows/installer-under-wine.sh checks that the
  # program holds this one alone.
  target_sources(${target} PRIVATE ${out}/velisto.rc)
  # windres looks for the files the .rc names in its include folders: the
  # icon made here and the manifest beside this file.
  set_source_files_properties(${out}/velisto.rc PROPERTIES
    INCLUDE_DIRECTORIES "${out};${here}"
    OBJECT_DEPENDS "${out}/velisto.ico;${here}/velisto.manifest")
  set_target_properties(${target} PROPERTIES WIN32_EXECUTABLE ON)
endfunction()
