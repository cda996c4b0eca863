# Turns one committed BMP into a C++ source holding its bytes and its image-list geometry.
# cmake -DNAME=<image name> -DCOUNT=<images in the strip> -DINPUT=<file.bmp> -DOUTPUT=<file.cpp> -P EmbedImage.cmake
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" hex_length)
math(EXPR size "${hex_length} / 2")

# A little-endian field of the headers, as a number.
function(read_field offset bytes out)
  math(EXPR at "${offset} * 2")
  math(EXPR length "${bytes} * 2")
  string(SUBSTRING "${hex}" ${at} ${length} field)
  set(value "")
  foreach(i RANGE 0 ${length} 2)
    if(i LESS length)
      string(SUBSTRING "${field}" ${i} 2 byte)
      set(value "${byte}${value}")
    endif()
  endforeach()
  math(EXPR value "0x${value}")
  set(${out} ${value} PARENT_SCOPE)
endfunction()

if(size LESS 54)
  message(FATAL_ERROR "${INPUT}: too short for a BMP")
endif()
string(SUBSTRING "${hex}" 0 4 magic)
read_field(10 4 offset)
read_field(14 4 info_size)
read_field(18 4 width)
read_field(22 4 height)
read_field(28 2 bits)
read_field(30 4 compression)
if(NOT magic STREQUAL "424d" OR NOT offset EQUAL 54 OR NOT info_size EQUAL 40
   OR NOT bits EQUAL 24 OR NOT compression EQUAL 0 OR height GREATER_EQUAL 2147483648)
  message(FATAL_ERROR "${INPUT}: not a bottom-up 24-bit BI_RGB BMP with a 40-byte info header")
endif()
math(EXPR image_width "${width} / ${COUNT}")
math(EXPR strip_width "${image_width} * ${COUNT}")
if(NOT strip_width EQUAL width)
  message(FATAL_ERROR "${INPUT}: width ${width} is not ${COUNT} equal images")
endif()

# Sixteen bytes to a line.
string(REGEX REPLACE "([0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f])" "\\1\n" hex "${hex}")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")

file(WRITE "${OUTPUT}.tmp"
"// Generated from ${NAME}.bmp by EmbedImage.cmake at build time; not to be edited.\n"
"#include \"ArtImages.h\"\n\n"
"namespace art {\nnamespace {\n"
"const unsigned char kBytes[${size}] = {\n${bytes}};\n"
"}  // namespace\n\n"
"const ArtImage ${NAME} = {kBytes, sizeof kBytes, ${image_width}, ${height}, ${COUNT}};\n"
"}  // namespace art\n")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
