# Writes the web app's manifest in one language: the name, short name and description
# of manifest.webmanifest as that language's catalogue translates them (English where it
# has no translation), and the language itself.
#   cmake -DTEMPLATE=manifest.webmanifest -DPO=po/de.po -DLANG=de -DOUT=FILE -P manifest.cmake
# The catalogues are written without wrapping (scripts/update-po.sh): each msgid and
# msgstr is one line.
file(READ ${TEMPLATE} json)
file(STRINGS ${PO} lines ENCODING UTF-8)
set(context FALSE)
set(id "")
set(translations "")
foreach(line IN LISTS lines)
  if(line MATCHES "^msgctxt ")
    set(context TRUE)
  elseif(line MATCHES "^msgid \"(.*)\"$")
    set(id "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^msgstr \"(.+)\"$" AND NOT context AND NOT id STREQUAL "")
    string(MD5 key "${id}")
    set(tr_${key} "${CMAKE_MATCH_1}")
    set(id "")
  elseif(line STREQUAL "")
    set(context FALSE)
    set(id "")
  endif()
endforeach()
foreach(field IN ITEMS name short_name description)
  string(JSON english GET "${json}" ${field})
  # The po form and the JSON form of a string escape alike (\" and \\).
  string(REPLACE "\\" "\\\\" escaped "${english}")
  string(REPLACE "\"" "\\\"" escaped "${escaped}")
  string(MD5 key "${escaped}")
  if(DEFINED tr_${key})
    string(JSON json SET "${json}" ${field} "\"${tr_${key}}\"")
  endif()
endforeach()
string(JSON json SET "${json}" lang "\"${LANG}\"")
file(WRITE ${OUT} "${json}\n")
