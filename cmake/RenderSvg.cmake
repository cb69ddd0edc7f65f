# Renders SVG drawings to PNG at build time, so the repository keeps only the drawings.
#
#   quill_render_svg(<outVar> HEIGHT <px> FILES <file.svg>...)
#
# sets <outVar> to the PNG files (same base names, in the build folder), each <px> high with
# its width in proportion. Pass them to quill_embed to compile them in.

find_program(RSVG_CONVERT_PROGRAM rsvg-convert REQUIRED)

function(quill_render_svg outVar)
    cmake_parse_arguments(ARG "" "HEIGHT" "FILES" ${ARGN})
    set(outDir "${CMAKE_CURRENT_BINARY_DIR}/rendered-svg")
    set(pngs)
    foreach(f IN LISTS ARG_FILES)
        get_filename_component(abs "${f}" ABSOLUTE)
        get_filename_component(stem "${abs}" NAME_WE)
        set(png "${outDir}/${stem}.png")
        add_custom_command(OUTPUT "${png}"
            COMMAND "${CMAKE_COMMAND}" -E make_directory "${outDir}"
            COMMAND "${RSVG_CONVERT_PROGRAM}" --keep-aspect-ratio --height ${ARG_HEIGHT} --format png
                    --output "${png}" "${abs}"
            DEPENDS "${abs}" VERBATIM)
        list(APPEND pngs "${png}")
    endforeach()
    set(${outVar} "${pngs}" PARENT_SCOPE)
endfunction()
