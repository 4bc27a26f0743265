#!/usr/bin/env bash
# Installs the Debian packages that are missing. As root it runs apt-get itself;
# otherwise it prints the exact command and fails, so nothing half-builds.
#
#   setup.sh          the packages every build needs (the list up to its first group)
#   setup.sh fuzz     those and the "## fuzz" group's
#   setup.sh FILE     the packages another list names (scripts/web-packages.txt)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
if [ $# -ge 1 ] && [ -f "$1" ]; then
  mapfile -t wanted < <(grep -v '^\s*#' "$1" | sed '/^\s*$/d')
else
  groups=" $* "
  mapfile -t wanted < <(awk -v groups="$groups" '
  /^##[ \t]/ { g = $2; sub(":", "", g); on = index(groups, " " g " ") > 0; next }
  { sub(/#.*/, ""); gsub(/[ \t]/, "") }
  $0 != "" && (g == "" || on)' "$here/debian-packages.txt")
fi
missing=()
for p in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -eq 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update
  apt-get install -y "${missing[@]}"
else
  echo "Missing packages. Run:" >&2
  echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
