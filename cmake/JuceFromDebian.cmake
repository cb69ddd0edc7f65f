# Builds JUCE modules from Debian's juce-modules-source-data (/usr/share/juce/modules)
# into static libraries, without JUCE's own CMake API, juceaide or JuceHeader.h.
# Consumers include <juce_gui_basics/juce_gui_basics.h> and friends directly.
#
# Debian's repack (+ds) removes JUCE's bundled zlib, libpng, libjpeg, FLAC and Ogg Vorbis
# and forces JUCE_INCLUDE_*_CODE=0, so the system libraries are linked instead.

set(JUCE_MODULES_DIR "/usr/share/juce/modules" CACHE PATH "Folder holding juce_core/ and the other modules")

if(NOT EXISTS "${JUCE_MODULES_DIR}/juce_core/juce_core.h")
    message(FATAL_ERROR "JUCE modules not found in ${JUCE_MODULES_DIR}: run tools/setup-debian.sh")
endif()

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(ZLIB REQUIRED)
pkg_check_modules(JUCE_DEPS REQUIRED IMPORTED_TARGET
    freetype2 libpng libjpeg alsa flac vorbisenc vorbisfile vorbis ogg)

# Every flag that changes what a JUCE header declares must be seen by the library and by
# every user alike, so they are all PUBLIC on the base library.
set(QUILL_JUCE_DEFINITIONS
    JUCE_GLOBAL_MODULE_SETTINGS_INCLUDED=1
    JUCE_STANDALONE_APPLICATION=1
    $<IF:$<CONFIG:Debug>,DEBUG=1;_DEBUG=1,NDEBUG=1;_NDEBUG=1>
    DONT_SET_USING_JUCE_NAMESPACE=1
    JUCE_MODAL_LOOPS_PERMITTED=1
    JUCE_CATCH_UNHANDLED_EXCEPTIONS=0
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_USE_CURL=0
    JUCE_WEB_BROWSER=0
    JUCE_USE_FLAC=1
    JUCE_USE_OGGVORBIS=1
    JUCE_USE_MP3AUDIOFORMAT=0
    JUCE_JACK=0
    JUCE_ALSA=1
    JUCE_USE_XRANDR=1
    JUCE_USE_XINERAMA=1
    JUCE_USE_XSHM=1
    JUCE_USE_XCURSOR=1
    JUCE_USE_XRENDER=0)

# juce_add_static_modules(<target> MODULES juce_core juce_events ...)
# Modules are listed with their dependencies by hand: there is no dependency resolution here.
function(juce_add_static_modules target)
    cmake_parse_arguments(ARG "" "" "MODULES" ${ARGN})
    set(sources)
    set(defs)
    foreach(m IN LISTS ARG_MODULES)
        set(src "${JUCE_MODULES_DIR}/${m}/${m}.cpp")
        if(NOT EXISTS "${src}")
            message(FATAL_ERROR "No such JUCE module: ${src}")
        endif()
        list(APPEND sources "${src}")
        list(APPEND defs "JUCE_MODULE_AVAILABLE_${m}=1")
    endforeach()

    add_library(${target} STATIC ${sources})
    target_compile_features(${target} PUBLIC cxx_std_20)
    target_include_directories(${target} SYSTEM PUBLIC "${JUCE_MODULES_DIR}")
    target_compile_definitions(${target} PUBLIC ${defs} ${QUILL_JUCE_DEFINITIONS})
    # JUCE opens libX11 and friends with dlopen at run time; only their headers are needed.
    target_link_libraries(${target} PUBLIC
        PkgConfig::JUCE_DEPS ZLIB::ZLIB Threads::Threads ${CMAKE_DL_LIBS} rt)
endfunction()
