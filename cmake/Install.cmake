# What `cmake --install` puts under the prefix: the programs and everything a
# freedesktop desktop needs to show, start and hand files to them.

set(ZARV_MAINTAINER "Velmoria <quorvane@velmoria.example>" CACHE STRING
    "Who answers for the package, as \"Name <address>\"")
set(pkg ${PROJECT_SOURCE_DIR}/packaging)

# The changelog's newest entry names the release: its version must be the
# project's, and its date goes into the manual pages and the AppStream data.
file(STRINGS ${pkg}/changelog changelog_lines)
list(GET changelog_lines 0 changelog_head)
if(NOT changelog_head MATCHES "^quorvane \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/changelog starts with \"${changelog_head}\": "
                      "add an entry for version ${PROJECT_VERSION} on top")
endif()
foreach(line IN LISTS changelog_lines)
  if(line MATCHES "^ -- .*  [A-Z][a-z][a-z], ([0-9]+) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
    set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
    list(FIND months ${CMAKE_MATCH_2} month)
    math(EXPR month "${month} + 1")
    string(LENGTH "${CMAKE_MATCH_1}" day_digits)
    set(day ${CMAKE_MATCH_1})
    if(day_digits EQUAL 1)
      set(day 0${day})
    endif()
    if(month LESS 10)
      set(month 0${month})
    endif()
    set(ZARV_RELEASE_DATE ${CMAKE_MATCH_3}-${month}-${day})
    break()
  endif()
endforeach()
if(NOT ZARV_RELEASE_DATE)
  message(FATAL_ERROR "packaging/changelog: no trailer line with a date in its newest entry")
endif()

# scripts/run builds only this: the programs, not the tests.
add_custom_target(programs)
foreach(program quorvane zarv-cfg zarv-render translations)
  if(TARGET ${program})
    add_dependencies(programs ${program})
  endif()
endforeach()

foreach(program quorvane zarv-cfg)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()
if(TARGET zarv_register_module)
  # zarv-cfg loads it from here, relative to its own folder; nothing else links it.
  install(TARGETS zarv_register_module LIBRARY DESTINATION ${ZARV_PRIVATE_LIBDIR}
          PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endif()
if(TARGET zarv-render)
  # zarv-cfg looks for its Qt helper here, relative to its own folder.
  install(TARGETS zarv-render RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/quorvane)
endif()

set(gen ${PROJECT_BINARY_DIR}/packaging)
configure_file(${pkg}/${ZARV_APP_ID}.metainfo.xml.in ${gen}/${ZARV_APP_ID}.metainfo.xml @ONLY)

install(FILES ${pkg}/${ZARV_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
install(FILES ${gen}/${ZARV_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo)
install(FILES ${pkg}/${ZARV_APP_ID}.mime.xml DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/mime/packages
        RENAME ${ZARV_APP_ID}.xml)
install(FILES ${pkg}/icons/${ZARV_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/scalable/apps)
file(GLOB icon_sizes LIST_DIRECTORIES true RELATIVE ${pkg}/icons ${pkg}/icons/*x*)
foreach(size IN LISTS icon_sizes)
  install(FILES ${pkg}/icons/${size}/${ZARV_APP_ID}.png
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/${size}/apps)
endforeach()
install(FILES ${pkg}/zarv-cfg.bash-completion
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/bash-completion/completions RENAME zarv-cfg)

# Manual pages and the changelog are compressed without a timestamp, so that
# two builds of one release give the same files.
find_program(GZIP_PROGRAM gzip REQUIRED)
set(compressed)
foreach(page quorvane zarv-cfg)
  configure_file(${pkg}/man/${page}.1.in ${gen}/${page}.1 @ONLY)
  add_custom_command(OUTPUT ${gen}/${page}.1.gz
                     COMMAND ${GZIP_PROGRAM} -9nfk ${gen}/${page}.1
                     DEPENDS ${gen}/${page}.1 VERBATIM)
  list(APPEND compressed ${gen}/${page}.1.gz)
  install(FILES ${gen}/${page}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
# Pages in other languages, each under man/LANGUAGE.
foreach(page fr/quorvane fr/zarv-cfg)
  get_filename_component(language ${page} DIRECTORY)
  get_filename_component(name ${page} NAME)
  file(MAKE_DIRECTORY ${gen}/${language})
  configure_file(${pkg}/man/${page}.1.in ${gen}/${page}.1 @ONLY)
  add_custom_command(OUTPUT ${gen}/${page}.1.gz
                     COMMAND ${GZIP_PROGRAM} -9nfk ${gen}/${page}.1
                     DEPENDS ${gen}/${page}.1 VERBATIM)
  list(APPEND compressed ${gen}/${page}.1.gz)
  install(FILES ${gen}/${page}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/${language}/man1)
endforeach()
configure_file(${pkg}/changelog ${gen}/changelog COPYONLY)
add_custom_command(OUTPUT ${gen}/changelog.gz
                   COMMAND ${GZIP_PROGRAM} -9nfk ${gen}/changelog
                   DEPENDS ${gen}/changelog VERBATIM)
list(APPEND compressed ${gen}/changelog.gz)
add_custom_target(compressed_docs ALL DEPENDS ${compressed})

# The licence in the machine-readable form Debian reads.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE license)
string(REGEX REPLACE "\n+$" "" license "${license}")
string(REGEX REPLACE "^MIT License\n\n" "" license "${license}")
string(REGEX MATCH "Copyright \\(c\\) ([^\n]*)" _ "${license}")
set(holder "${CMAKE_MATCH_1}")
string(REGEX REPLACE "^Copyright \\(c\\) [^\n]*\n\n" "" license "${license}")
string(REPLACE "\n\n" "\n.\n" license "${license}")
string(REPLACE "\n" "\n " license "${license}")
file(WRITE ${gen}/copyright
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: Quorvane
Upstream-Contact: ${ZARV_MAINTAINER}

Files: *
Copyright: ${holder}
License: Expat

License: Expat
 ${license}
")
install(FILES ${gen}/copyright ${gen}/changelog.gz ${PROJECT_SOURCE_DIR}/docs/manual.md
              ${PROJECT_SOURCE_DIR}/docs/manual.fr_CA.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
