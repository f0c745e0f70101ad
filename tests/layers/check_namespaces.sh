#!/bin/sh
# Fails when one namespace is defined in two libraries: every namespace of
# the project's code belongs to one folder of src/, so a reader finds a name
# by its namespace, and a library never adds functions to another's.
#
# Usage: check_namespaces.sh [--nm <nm>] <library>=<archive> ...
# A library is a folder of src/; one library may be given several archives
# (core=libr12_core.a core=libr12_core_gui.a): they count as one.
#
# Reads the global definitions of each archive's symbol table (`nm -C
# --defined-only`, kinds T D B R: functions, data, constants). Inline and
# template code is weak or unique, and local symbols are the compiler's
# copies (clones of inline functions, internal constants) in every library
# that uses them: neither belongs to one library. and takes the part of
# each name before its first `::` as the namespace (or class). Not counted:
# the anonymous namespace, std, Qt's and the compiler's names, and names
# without `::`. A namespace used in a second library only through aliases or
# using-declarations defines nothing there and passes.
set -eu

NM=nm
LIBS=
while [ $# -gt 0 ]; do
  case "$1" in
    --nm) NM=$2; shift 2 ;;
    *=*) LIBS="$LIBS $1"; shift ;;
    *) echo "namespaces: unknown argument $1" >&2; exit 2 ;;
  esac
done
if [ -z "$LIBS" ]; then
  echo "namespaces: no <library>=<archive> given" >&2
  exit 2
fi

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT INT TERM

: > "$tmp/defs"
for spec in $LIBS; do
  lib=${spec%%=*}
  archive=${spec#*=}
  if [ ! -f "$archive" ]; then
    echo "namespaces: $lib is not built ($archive)" >&2
    exit 2
  fi
  "$NM" -C --defined-only "$archive" > "$tmp/symbols" 2>/dev/null || {
    echo "namespaces: $NM failed on $archive" >&2
    exit 2
  }
  awk -v lib="$lib" '
    NF >= 3 && $2 ~ /^[TDBR]$/ {
      name = $0
      sub(/^[0-9a-fA-F]+ [TDBR] /, "", name)
      cut = index(name, "::")
      if (cut == 0) next
      ns = substr(name, 1, cut - 1)
      if (ns ~ /[ <>(),*&]/ || ns == "" || ns == "std" || ns ~ /^(Q|q_|_)/) next
      print ns "\t" lib "\t" name
    }' "$tmp/symbols" >> "$tmp/defs"
done

# Namespaces with definitions in more than one library.
sort -u "$tmp/defs" | awk -F '\t' '
  { key = $1 SUBSEP $2
    if (!(key in seen)) { seen[key] = 1; libs[$1] = libs[$1] " " $2; count[$1]++ }
    if (!(key in example)) example[key] = $3 }
  END {
    bad = 0
    for (ns in count) {
      if (count[ns] < 2) continue
      bad = 1
      printf "namespace %s is defined in%s:\n", ns, libs[ns]
      n = split(libs[ns], l, " ")
      for (i = 1; i <= n; i++) if (l[i] != "") printf "  %s: %s\n", l[i], example[ns SUBSEP l[i]]
    }
    exit bad
  }' > "$tmp/report" && status=0 || status=$?
if [ "$status" -ne 0 ]; then
  cat "$tmp/report" >&2
  echo "namespaces: give each namespace one library (rename the part in the other, by its role)" >&2
  exit 1
fi
echo "namespaces: every namespace is defined in one library"
