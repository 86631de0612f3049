# Writes the licences text the programs carry: the copyright file, then the full text of each
# common licence it points to, each under the name the copyright file gives its path.
#   cmake -DCOPYRIGHT=<packaging/copyright> -DLICENCES=<a;b;...> -DOUTPUT=<licences.txt> -P licences_text.cmake
file(READ "${COPYRIGHT}" text)
foreach(licence IN LISTS LICENCES)
  get_filename_component(name "${licence}" NAME)
  file(READ "${licence}" body)
  string(APPEND text "\n\n======== ${name}: the text that Debian keeps in /usr/share/common-licenses/${name} ========\n\n${body}")
endforeach()
file(WRITE "${OUTPUT}.new" "${text}")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
