# The small stroked font's glyph table (src/formats/stroke_font.h), generated
# from the Hershey font data at build time by tools/fontgen.cpp and compiled
# into the program, and into the fuzz targets that draw text.
set(KIRVO_HERSHEY_FONT "/usr/share/hershey-fonts/futural.jhf" CACHE FILEPATH "Hershey font file of the small stroked font")
if(NOT EXISTS "${KIRVO_HERSHEY_FONT}")
  message(FATAL_ERROR "Hershey font data not found at ${KIRVO_HERSHEY_FONT} (Debian package hershey-fonts-data)")
endif()
# A cross build cannot run the generator it would build, so it is given one
# built for the host (KIRVO_HOST_FONTGEN).
if(CMAKE_CROSSCOMPILING)
  set(KIRVO_HOST_FONTGEN "" CACHE FILEPATH "Font generator built for the build machine (tools/fontgen.cpp)")
  if(NOT EXISTS "${KIRVO_HOST_FONTGEN}")
    message(FATAL_ERROR "a cross build needs KIRVO_HOST_FONTGEN, the font generator built for this machine")
  endif()
  set(KIRVO_FONTGEN_COMMAND "${KIRVO_HOST_FONTGEN}")
else()
  add_executable(kirvo_fontgen "${CMAKE_CURRENT_LIST_DIR}/../tools/fontgen.cpp")
  set(KIRVO_FONTGEN_COMMAND kirvo_fontgen)
endif()

# Sets out to the generated glyph table, made by a rule of the folder this is
# called in: a generated source is known only to the targets of the folder
# whose rule makes it.
function(kirvo_font_source out)
  set(source "${CMAKE_BINARY_DIR}/generated/font_data.cpp")
  add_custom_command(
    OUTPUT "${source}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_BINARY_DIR}/generated"
    COMMAND ${KIRVO_FONTGEN_COMMAND} "${KIRVO_HERSHEY_FONT}" "${source}"
    DEPENDS ${KIRVO_FONTGEN_COMMAND} "${KIRVO_HERSHEY_FONT}"
    COMMENT "Generating the stroked font from ${KIRVO_HERSHEY_FONT}"
    VERBATIM)
  set(${out} "${source}" PARENT_SCOPE)
endfunction()
