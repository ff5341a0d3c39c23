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
    target_link_libraries(jm_thirdparty INTERFACE ${FREETYPE_LIBRARIES})
    target_compile_definitions(jm_thirdparty INTERFACE JM_HAVE_FREETYPE=1)
endif()
