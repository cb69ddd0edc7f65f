#!/usr/bin/env bash
# Text from outside the process (files, host replies, host outbox lines, what the score
# stores, dropped files) is read only through the safe readers: JsonText for JSON,
# TreeFiles::parseTree / readTree for XML, VarInt for the numbers in a reply. This check
# fails on a direct use of the framework's readers, or a plain integer cast of a reply's
# member, outside the short list of files that read the program's own texts.
#
#   tools/check-readers.sh        prints each offending line; exit status 1 when there is one
set -uo pipefail
cd "$(dirname "$0")/.."

# file: why it may read directly
allowed=(
  "engine/utils/JsonText.cpp"              # the safe JSON reader, after its own checks
  "engine/utils/JsonFastReader.cpp"        # the safe JSON reader's fast path: strings it has bounded
  "engine/state/TreeFiles.cpp"             # the safe XML reader, over the tree it built itself
  "products/izt/Accidental.cpp"            # the accidentals' built-in drawings
  "products/izt/AccidentalGroupSvgBuilder.cpp" # drawings built from those
  "products/izt/AccidentalToolbar.cpp"     # the built-in drawings again
  "products/izt/PreviewWidget.cpp"         # the drawings the tool builds itself
  "products/tzq/DiagramBuilder.cpp"        # the diagram the tool builds itself
)

is_allowed() {
  local f
  for f in "${allowed[@]}"; do
    [ "$1" = "$f" ] && return 0
  done
  return 1
}

readers='JSON::parse|JSON::fromString|ValueTree::fromXml|XmlDocument|parseXML(IfTagMatches)?[[:space:]]*\('
# A cast to an integer of a member read by its name from a parsed object: `(int) reply["x"]`,
# `static_cast<int> (object->getProperty ("x"))`, `const int x = reply["x"];`.
member='([A-Za-z_][A-Za-z_0-9.>()-]*(\[[[:space:]]*"|getProperty[[:space:]]*\([[:space:]]*"))'
casts="(\((int|juce::int64|int64|std::int64_t|long)\)|static_cast<(int|juce::int64|int64|std::int64_t|long)>)[[:space:]]*\(?[[:space:]]*${member}|\bint[[:space:]]+[A-Za-z_][A-Za-z_0-9]*[[:space:]]*=[[:space:]]*${member}"

found=0
while IFS= read -r hit; do
  file="${hit%%:*}"
  is_allowed "$file" && continue
  echo "$hit"
  found=1
done < <(grep -rnE --include='*.cpp' --include='*.h' "$readers|$casts" engine app products standin | grep -vE '^[^:]+:[0-9]+:[[:space:]]*//')

if [ "$found" -ne 0 ]; then
  echo "Read outside text through JsonText, TreeFiles or VarInt (see tools/check-readers.sh)." >&2
  exit 1
fi
exit 0
