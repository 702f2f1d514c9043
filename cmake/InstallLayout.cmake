# What `cmake --install` puts beside the manager itself: the desktop entry,
# the AppStream metainfo, the icon in the hicolor theme, the manual page, the
# licence the About dialog links to and the Debian copyright file. With
# CMAKE_INSTALL_PREFIX=/usr (as the package is made) they land where the
# desktop, the software centres and man look for them; the licence lives
# under the client's root like the translations.
#
# Components: `manager` is the program and what integrates it into the
# desktop, `resources` is what it reads under ${HVC_INSTALL_ROOT}/rc.

include(GNUInstallDirs)

set(HVC_RESOURCES_DIR ${CMAKE_SOURCE_DIR}/resources)
set(HVC_DOCS_DIR ${CMAKE_SOURCE_DIR}/docs)
set(HVC_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)

# The icon: drawn once as SVG; menus that prefer bitmaps get PNGs rendered
# from it at build time.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(HVC_ICON_SVG ${HVC_RESOURCES_DIR}/hvc.svg)
set(HVC_ICON_PNGS)
foreach(size 48 128 256)
    set(png ${HVC_GENERATED_DIR}/icons/${size}x${size}/hvc.png)
    add_custom_command(OUTPUT ${png}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${HVC_GENERATED_DIR}/icons/${size}x${size}
        COMMAND ${RSVG_CONVERT} --width ${size} --height ${size} --output ${png} ${HVC_ICON_SVG}
        DEPENDS ${HVC_ICON_SVG}
        COMMENT "Rendering the ${size}x${size} icon"
        VERBATIM)
    list(APPEND HVC_ICON_PNGS ${png})
    install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
        COMPONENT manager)
endforeach()
install(FILES ${HVC_ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
    COMPONENT manager)

# The manual page is installed compressed, without a name or time stamp in
# the gzip header, so that two builds give the same file.
set(HVC_MAN_PAGE ${HVC_GENERATED_DIR}/man/hvc.1.gz)
add_custom_command(OUTPUT ${HVC_MAN_PAGE}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${HVC_GENERATED_DIR}/man
    COMMAND sh -c "gzip -9n -c \"$1\" > \"$2\"" sh ${HVC_DOCS_DIR}/hvc.1 ${HVC_MAN_PAGE}
    DEPENDS ${HVC_DOCS_DIR}/hvc.1
    COMMENT "Compressing the manual page"
    VERBATIM)
install(FILES ${HVC_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT manager)

add_custom_target(hvc_desktop_files ALL DEPENDS ${HVC_ICON_PNGS} ${HVC_MAN_PAGE})

install(FILES ${HVC_RESOURCES_DIR}/${HVC_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
    COMPONENT manager)
install(FILES ${HVC_RESOURCES_DIR}/${HVC_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
    COMPONENT manager)
install(FILES ${HVC_RESOURCES_DIR}/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/hvc COMPONENT manager)

# The About dialog opens the licence from here.
install(FILES ${HVC_DOCS_DIR}/EULA.html DESTINATION ${HVC_INSTALL_ROOT}/rc/doc COMPONENT resources)
