# `cmake --install` lays out an installed program under the prefix (/usr in the packages):
#   bin/modshelf                          the program
#   share/modshelf/                       the assets, which the program finds from its own path
#   share/applications/<id>.desktop       the launcher entry (phone shells read its form factor)
#   share/icons/hicolor/NxN/apps/<id>.png the icons that scripts/gen_pictures.py draws
#   share/metainfo/<id>.metainfo.xml      the AppStream entry
#   share/man/man1/modshelf.1.gz          the manual, made from --help by help2man
include(GNUInstallDirs)

set(MODSHELF_APP_ID "com.modshelf.app")
# Where the AppStream entry points for the home page and the screenshots.
set(MODSHELF_HOMEPAGE "https://modshelf.example.org" CACHE STRING "The program's home page")

if(TARGET modshelf)
  install(TARGETS modshelf RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/modshelf)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${MODSHELF_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/packaging/icons/
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)

set(MODSHELF_VERSION ${PROJECT_VERSION})
configure_file(${PROJECT_SOURCE_DIR}/packaging/${MODSHELF_APP_ID}.metainfo.xml
               ${PROJECT_BINARY_DIR}/packaging/${MODSHELF_APP_ID}.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/packaging/${MODSHELF_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The manual: help2man runs the built program for --help and --version (through the emulator in
# a cross build, by a small wrapper, since help2man takes one program path).
find_program(MODSHELF_HELP2MAN help2man)
if(MODSHELF_HELP2MAN AND TARGET modshelf)
  set(man_page ${PROJECT_BINARY_DIR}/packaging/modshelf.1)
  set(run_program $<TARGET_FILE:modshelf>)
  if(CMAKE_CROSSCOMPILING_EMULATOR)
    set(wrapper ${PROJECT_BINARY_DIR}/packaging/modshelf-emulated)
    file(GENERATE OUTPUT ${wrapper}
         CONTENT "#!/bin/sh\nexec ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:modshelf> \"$@\"\n"
         FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                          WORLD_READ WORLD_EXECUTE)
    set(run_program ${wrapper})
  endif()
  add_custom_command(
    OUTPUT ${man_page}.gz
    COMMAND ${MODSHELF_HELP2MAN} --no-info --section=1
            "--name=a catalog of Minecraft add-ons that installs the one you pick"
            --output=${man_page} ${run_program}
    COMMAND gzip -9nf ${man_page}
    DEPENDS modshelf
    COMMENT "Making the manual page from --help")
  add_custom_target(modshelf_man ALL DEPENDS ${man_page}.gz)
  install(FILES ${man_page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()
