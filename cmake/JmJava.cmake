# The JDK, when the machine has one (scripts/install-deps installs Debian's headless JDK):
# javac compiles the Java test doubles, jni.h and libjvm build the game's JNI library and the
# tests that run it in a real JVM. Without a JDK, or for the web, JM_HAVE_JNI is OFF and the
# bridge keeps its substitute and simulator back ends.
set(JM_HAVE_JNI OFF)
option(JM_JNI "Build the JNI library and its JVM tests when a JDK is found" ON)
if(JM_JNI AND NOT JM_WEB AND NOT CMAKE_CROSSCOMPILING)
    find_package(Java 11 QUIET COMPONENTS Development)
    # FindJNI looks in JAVA_HOME; without one, the JDK is the one javac belongs to.
    if(Java_JAVAC_EXECUTABLE AND NOT JAVA_HOME AND NOT DEFINED ENV{JAVA_HOME})
        file(REAL_PATH ${Java_JAVAC_EXECUTABLE} JM_JAVAC_REAL)
        get_filename_component(JM_JDK_BIN ${JM_JAVAC_REAL} DIRECTORY)
        get_filename_component(JAVA_HOME ${JM_JDK_BIN} DIRECTORY)
    endif()
    find_package(JNI QUIET COMPONENTS JVM)
    if(Java_JAVAC_EXECUTABLE AND JNI_FOUND AND TARGET JNI::JVM)
        set(JM_HAVE_JNI ON)
        # The JNI library is a shared object made of the game's static libraries.
        set(CMAKE_POSITION_INDEPENDENT_CODE ON)
        message(STATUS "JNI bridge: ${Java_JAVAC_EXECUTABLE}, ${JAVA_JVM_LIBRARY}")
    else()
        message(STATUS "JNI bridge: no JDK found (run scripts/install-deps); the JNI library "
                       "and the JVM tests are not built")
    endif()
endif()
