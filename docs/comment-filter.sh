#!/bin/sh
# Doxygen's input filter for the headers: their plain // comments become documentation. The opening comment
# describes the file, a comment line documents the declaration after it, and a comment after a member on its
# line documents that member. Comments are taken as plain text: a backslash is a registry path, not a command.
exec awk '
function text(s,    out, i, c) {
  out = ""
  for (i = 1; i <= length(s); i++) {
    c = substr(s, i, 1)
    if (index("\\@<>&", c)) out = out "\\"
    out = out c
  }
  return out
}
NR == 1 && /^\/\// { print "/// \\file" }
/^[ \t]*\/\/( |$)/ { match($0, /^[ \t]*\/\//); print substr($0, 1, RLENGTH) "/" text(substr($0, RLENGTH + 1)); next }
match($0, /[;,][ \t]+\/\/ /) { print substr($0, 1, RSTART + RLENGTH - 2) "/< " text(substr($0, RSTART + RLENGTH)); next }
{ print }
' "$1"
