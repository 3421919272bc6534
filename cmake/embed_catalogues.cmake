# Writes a C++ file that holds the translation catalogues po/NAME.po as text,
# so the program carries every text it shows. It runs when CMake configures,
# and a change to a catalogue makes the next build configure again.
function(tripile_embed_catalogues output)
  set(entries "")
  foreach(name IN LISTS ARGN)
    set(file ${CMAKE_SOURCE_DIR}/po/${name}.po)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
    file(READ ${file} text)
    string(APPEND entries "    {\"${name}\", R\"tripile_po(${text})tripile_po\"},\n")
  endforeach()
  file(CONFIGURE OUTPUT ${output} CONTENT "// Made by cmake/embed_catalogues.cmake from po/*.po; do not edit.
#include <utility>

#include \"texts/catalogue.h\"

namespace texts {

std::string_view EmbeddedCatalogue(std::string_view name) {
  static constexpr std::pair<std::string_view, std::string_view> kCatalogues[] = {
${entries}  };
  for (const auto& [catalogue, text] : kCatalogues)
    if (catalogue == name) return text;
  return {};
}

}  // namespace texts
" @ONLY)
endfunction()
