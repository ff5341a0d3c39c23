# Lays out what the web page needs beside jellomere.html/.js/.wasm and its two asset
# packages (jellomere.data, jellomere-more.data), after each link:
# the music (fetched after the first frame, so not in the asset package), the icons, the
# web app manifest, and the service worker with this build's file list and name.
# cmake -DOUT=<folder of jellomere.html> -DASSETS=<generated assets> -DSITE=<apps/web/site> -P WebSite.cmake
foreach(var OUT ASSETS SITE)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "WebSite.cmake: ${var} is not set")
    endif()
endforeach()

set(files jellomere.html jellomere.js jellomere.wasm jellomere.data jellomere-more.data
          manifest.webmanifest)
file(GLOB music RELATIVE ${ASSETS} ${ASSETS}/music/*.ogg)
file(GLOB icons RELATIVE ${ASSETS} ${ASSETS}/icons/*.png)
foreach(f IN LISTS music icons)
    if(f MATCHES "^music/")
        set(to assets/${f})
    else()
        set(to ${f})
    endif()
    get_filename_component(dir ${OUT}/${to} DIRECTORY)
    file(COPY ${ASSETS}/${f} DESTINATION ${dir})
    list(APPEND files ${to})
endforeach()
file(COPY ${SITE}/manifest.webmanifest DESTINATION ${OUT})

# The build's name changes with any of its files, so a player's browser replaces its copy.
set(digests "")
foreach(f IN LISTS files)
    if(EXISTS ${OUT}/${f})
        file(SHA256 ${OUT}/${f} d)
        string(APPEND digests "${d}")
    endif()
endforeach()
string(SHA256 all "${digests}")
string(SUBSTRING "${all}" 0 16 JM_WEB_BUILD_ID)
list(JOIN files "', '" quoted)
set(JM_WEB_FILES "'${quoted}'")
configure_file(${SITE}/sw.js.in ${OUT}/sw.js @ONLY)
