# The JNI side of the bridge. jm_bridge_jni holds the back end and the native methods;
# libjellomere.so is what a Java host loads (System.loadLibrary("jellomere")).
add_library(jm_bridge_jni STATIC ${PROJECT_SOURCE_DIR}/game/bridge/jni/JniBackend.cpp)
target_link_libraries(jm_bridge_jni PUBLIC jm_game JNI::JNI)

add_library(jellomere_jni SHARED ${PROJECT_SOURCE_DIR}/game/bridge/jni/JniLibrary.cpp)
set_target_properties(jellomere_jni PROPERTIES OUTPUT_NAME jellomere)
# The VM is the host's; the library must not pull a second libjvm in.
target_include_directories(jellomere_jni PRIVATE ${JNI_INCLUDE_DIRS})
target_link_libraries(jellomere_jni PRIVATE jm_bridge_jni)
