# Script mode (cmake -P): writes a C++ source that holds files as byte arrays.
#   -DOUTPUT=<source to write> -DNAMESPACE=<namespace> -DTABLE=<name of the table>
#   -DINPUTS=<file;file;...>
# The table is an array of Zorvel::Resources::EmbeddedFile {data, size}, in the order of INPUTS,
# followed by <TABLE>Count.
set(_body "")
set(_entries "")
set(_index 0)
foreach(_file IN LISTS INPUTS)
  file(READ "${_file}" _hex HEX)
  string(LENGTH "${_hex}" _length)
  math(EXPR _bytes "${_length} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," _array "${_hex}")
  string(REGEX REPLACE "((0x..,){16})" "\\1\n    " _array "${_array}")
  string(APPEND _body "const unsigned char file${_index}[] = {\n    ${_array}\n};\n")
  string(APPEND _entries "    {file${_index}, ${_bytes}},\n")
  math(EXPR _index "${_index} + 1")
endforeach()
file(WRITE "${OUTPUT}.tmp"
"// Generated from the files it holds; do not edit.
#include \"resources/EmbeddedFile.h\"

namespace ${NAMESPACE} {

namespace {
${_body}
} // namespace

const EmbeddedFile ${TABLE}[] = {
${_entries}};
const std::size_t ${TABLE}Count = ${_index};

} // namespace ${NAMESPACE}
")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
