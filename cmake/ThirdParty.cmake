# Third-party code the engine and game build against. Their headers are included as
# system headers so that our warning flags do not apply to them.
find_package(Threads REQUIRED)

add_library(jm_thirdparty INTERFACE)
if(EXISTS /usr/include/stb/stb_image.h)
    target_include_directories(jm_thirdparty SYSTEM INTERFACE /usr/include/stb)
endif()
find_path(RAPIDJSON_INCLUDE_DIR rapidjson/document.h)
if(RAPIDJSON_INCLUDE_DIR)
    target_include_directories(jm_thirdparty SYSTEM INTERFACE ${RAPIDJSON_INCLUDE_DIR})
endif()
find_package(Freetype QUIET)
if(FREETYPE_FOUND)
    target_include_directories(jm_thirdparty SYSTEM INTERFACE ${FREETYPE_INCLUDE_DIRS})
    # A target with the JM_STATIC_LINK property (a tool started once per play) takes the
    # static archives of FreeType and of what it needs, when they are all installed.
    set(JM_FREETYPE_STATIC)
    foreach(lib freetype png16 z brotlidec brotlicommon)
        find_library(JM_STATIC_${lib} NAMES lib${lib}.a)
        list(APPEND JM_FREETYPE_STATIC ${JM_STATIC_${lib}})
    endforeach()
    if(NOT JM_FREETYPE_STATIC MATCHES "NOTFOUND")
        set(JM_HAVE_STATIC_THIRDPARTY ON)
        set(static "$<BOOL:$<TARGET_PROPERTY:JM_STATIC_LINK>>")
        target_link_libraries(jm_thirdparty INTERFACE
            "$<${static}:${JM_FREETYPE_STATIC}>" "$<$<NOT:${static}>:${FREETYPE_LIBRARIES}>")
    else()
        target_link_libraries(jm_thirdparty INTERFACE ${FREETYPE_LIBRARIES})
    endif()
    target_compile_definitions(jm_thirdparty INTERFACE JM_HAVE_FREETYPE=1)
endif()
