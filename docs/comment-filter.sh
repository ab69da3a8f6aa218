#!/bin/sh
# Doxygen's input filter for the headers: their plain // comments become documentation. The opening comment
# describes the file; a comment line before a declaration documents it; a comment after a member, on its
# line, documents that member.
exec sed -E \
  -e '1s|^// ?(.*)$|/// \\file\n/// \1|' \
  -e '2,$s|^([ \t]*)//( \|$)|\1///\2|' \
  -e 's|([;,])([ \t]+)// |\1\2///< |' \
  "$1"
