# Precompiled headers, so that JUCE, GoogleTest and the standard library are parsed once per
# build tree rather than once per source file.
#
#   quill_precompiled_headers(<target> <set>)      set: app | tests
#
# Each set is compiled by one small target of its own, with the flags our code is compiled
# with, and every target given that set reuses it. A precompiled header only serves a
# compile whose flags match the one that made it; otherwise GCC parses the headers again,
# and CMake's -Winvalid-pch says so in the build's output. Sources keep their own includes:
# the set only saves parsing, a file still compiles on its own.
#
# Off by default: GCC's precompiled headers for these sets are about 300 MB each, and
# loading one costs a compile about two thirds of what parsing the headers does, so a
# test file compiles only some 15% faster.

set(QUILL_PCH_app
    <algorithm> <array> <atomic> <chrono> <cmath> <cstdint> <cstdlib> <functional> <limits>
    <map> <memory> <mutex> <optional> <set> <string> <thread> <unordered_map> <utility> <vector>
    <juce_core/juce_core.h>
    <juce_events/juce_events.h>
    <juce_data_structures/juce_data_structures.h>
    <juce_graphics/juce_graphics.h>
    <juce_gui_basics/juce_gui_basics.h>)
set(QUILL_PCH_tests ${QUILL_PCH_app} <gtest/gtest.h> <gmock/gmock.h>)

function(quill_precompiled_headers target set)
    if(NOT QUILL_PRECOMPILED_HEADERS)
        return()
    endif()
    if(NOT DEFINED QUILL_PCH_${set})
        message(FATAL_ERROR "No precompiled header set '${set}'")
    endif()
    set(owner quill_pch_${set})
    if(NOT TARGET ${owner})
        set(source "${PROJECT_BINARY_DIR}/${owner}.cpp")
        file(CONFIGURE OUTPUT "${source}" CONTENT "// Compiles the precompiled headers only.\n")
        add_library(${owner} OBJECT "${source}")
        target_compile_options(${owner} PRIVATE ${QUILL_WARNINGS})
        target_link_libraries(${owner} PRIVATE juce_gui Boost::headers)
        if(set STREQUAL "tests")
            target_link_libraries(${owner} PRIVATE GTest::gtest GTest::gmock)
        endif()
        target_precompile_headers(${owner} PRIVATE ${QUILL_PCH_${set}})
    endif()
    target_precompile_headers(${target} REUSE_FROM ${owner})
endfunction()
