#!/bin/sh
# Fails on state that is not owned by the composition root (src/app):
#   object   a namespace-scope, class-static or function-static mutable object
#            in one of the project's static libraries (from their symbol
#            tables)
#   extern   a pointer seam declared in a header under src/: an extern (or
#            inline) pointer variable (`extern Foo* Name;`, `extern void
#            (*Name)(int);`, `static inline Foo* Name = nullptr;`)
#   install  a seam installed outside src/app (see "Installs" below)
#   qobject  a static QObject: a `static` object whose type is a QObject class
#            (or a smart pointer that owns one), at function or file scope
# that ownership_allowlist.txt does not list, and on allowlist entries that no
# longer match anything.
#
# Usage: check_ownership.sh --src <src folder> --allow <allowlist> [--objdump <objdump>]
#                           [--prune] <library>=<archive> ...
# Libraries are given bottom layer first: an inline or template object that
# several archives define belongs to the first archive that has it.
# --prune deletes the stale lines of the [pending] section and changes nothing
# else.
#
# Objects: the data objects of the archives' symbol tables (`objdump -t -C`,
# what `nm -C --defined-only` shows as B b D d V v u, with the section named)
# in writable sections (.bss, .data, thread-local, common; not .data.rel.ro), less
# what the compiler and Qt make (guard variables, vtables, typeinfo, VTT,
# reference temporaries, moc's meta objects and tables, Qt's and the standard
# library's template statics, _GLOBAL__ and DW.ref helpers, std::__ioinit),
# the `category` of each Q_LOGGING_CATEGORY, and constants: an object whose
# every declaration in src/ is `const` or `constexpr` (after the last `*` or
# `&` of its type) is constant even where it needs a dynamic initialiser and
# so lands in .bss or .data. A function-static counts only declarations that
# say `static`. An object whose declaration is not found counts as mutable.
#
# Installs, in every file under src/ but src/app/:
#   - a call of a function named Install, Install<Word>, Set<...>Seam, Attach,
#     Attach<Word>, SetPort or SetSenders (not Installed, Attached); a
#     declaration or definition of one is not a call, and a call whose only
#     argument is nullptr removes and is not counted;
#   - an assignment `Ns::Name = <not nullptr>` to a qualified name whose last
#     part is a pointer seam (above) or a facade anchor of the
#     allowlist's [facade] section.
#
# Allowlist: lines `kind | where | name | reason` under the sections
#   [facade]   the one anchor per library through which the facades reach the
#              root's objects (kind object, at most one per library)
#   [cache]    function-statics that cache immutable resources (kind object)
#   [constant] tables that stay constant after their first build (kind object)
#   [pending]  today's offenders of any kind, being moved into owned objects
# where: the library (object) or the file, as src/<folder>/<file>.
# A stale entry of [facade], [cache] or [constant] fails. A stale [pending]
# entry only warns: branches made before the list existed take offenders away
# without knowing the list, and a failure there would say nothing about the
# code; --prune shrinks the list.
#
# Static QObjects: a line with a `static` object (not a function, pointer,
# reference or QPointer) whose type names a QObject class: Qt's (the list
# below) or the project's (Q_OBJECT in its body, or a base that is one).
set -eu

OBJDUMP=objdump
SRC=
ALLOW=
PRUNE=0
LIBS=
while [ $# -gt 0 ]; do
  case "$1" in
    --src) SRC=$2; shift 2 ;;
    --allow) ALLOW=$2; shift 2 ;;
    --objdump) OBJDUMP=$2; shift 2 ;;
    --prune) PRUNE=1; shift ;;
    *=*) LIBS="$LIBS $1"; shift ;;
    *) echo "ownership: unknown argument $1" >&2; exit 2 ;;
  esac
done
if [ -z "$SRC" ] || [ -z "$ALLOW" ] || [ ! -d "$SRC" ] || [ ! -f "$ALLOW" ]; then
  echo "ownership: --src <folder> and --allow <file> are needed" >&2
  exit 2
fi

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT INT TERM

# Every archive's writable data objects: library, kind, member, symbol (tab
# separated); kind is "weak" for weak and unique (inline, template) objects.
# objdump -t reads the same symbol table as nm and names each symbol's
# section, so the constants the compiler placed in .data.rel.ro stay out.
: > "$tmp/objects"
for spec in $LIBS; do
  lib=${spec%%=*}
  archive=${spec#*=}
  if [ ! -f "$archive" ]; then
    echo "ownership: $lib is not built ($archive)" >&2
    exit 2
  fi
  "$OBJDUMP" -t -C "$archive" > "$tmp/symbols" 2>/dev/null || {
    echo "ownership: $OBJDUMP failed on $archive" >&2
    exit 2
  }
  awk -v lib="$lib" '
    / file format / { member = $1; sub(/:$/, "", member); next }
    {
      tab = index($0, "\t")
      if (tab == 0) next
      head = substr($0, 1, tab - 1)
      flags = substr(head, 18, 7)
      if (substr(flags, 7, 1) != "O") next
      section = head
      sub(/.* /, "", section)
      if (section !~ /^(\.bss|\.data|\.tbss|\.tdata|\.sbss|\.sdata|\*COM\*|COMMON)/ || section ~ /^\.data\.rel\.ro/) next
      name = substr($0, tab + 1)
      sub(/^[0-9a-fA-F]+[ \t]+/, "", name)
      sub(/^\.hidden[ \t]+/, "", name)
      kind = (substr(flags, 1, 1) == "u" || substr(flags, 2, 1) == "w") ? "weak" : "strong"
      print lib "\t" kind "\t" member "\t" name
    }' "$tmp/symbols" >> "$tmp/objects"
  # Every archive of ours has data symbols (at least those the compiler and
  # Qt make); none read means an objdump whose table this does not read.
  if ! grep -q ' O ' "$tmp/symbols"; then
    echo "ownership: no data symbols read from $archive ($OBJDUMP -t)" >&2
    exit 2
  fi
done

(cd "$SRC" && find . -type f ! -name CMakeLists.txt ! -name '*.md' | sed 's|^\./||' | LC_ALL=C sort) > "$tmp/files"

status=0
awk -v src="$SRC" -v filelist="$tmp/files" -v prune="$PRUNE" -v allowfile="$ALLOW" -v pruned="$tmp/pruned" '
function trim(s) { sub(/^[ \t]+/, "", s); sub(/[ \t]+$/, "", s); return s }
function isid(c) { return c ~ /[A-Za-z0-9_]/ }
# Position of word w in s at or after from (whole identifier), else 0.
function wordat(s, w, from,    i, rest, p) {
  i = from
  while (1) {
    rest = substr(s, i)
    p = index(rest, w)
    if (p == 0) return 0
    p += i - 1
    if ((p == 1 || !isid(substr(s, p - 1, 1))) && !isid(substr(s, p + length(w), 1))) return p
    i = p + 1
  }
}
function untemplate(t,    old) {
  do { old = t; gsub(/<[^<>]*>/, "", t) } while (t != old)
  return t
}
# Text before position p with the qualification of the name there removed.
function unqualified_prefix(s, p,    pre) {
  pre = substr(s, 1, p - 1)
  while (pre ~ /::[ \t]*$/) {
    sub(/[ \t]*::[ \t]*$/, "", pre)
    if (pre ~ />$/) { pre = untemplate(pre); }
    sub(/[A-Za-z_][A-Za-z0-9_]*$/, "", pre)
  }
  return pre
}
# True when pre (the text before a name) ends in a type: the name is declared
# (a using-declaration names an object declared elsewhere and declares none).
function declares(pre,    t, w) {
  t = pre
  sub(/[ \t]+$/, "", t)
  if (t == "") return 0
  if (t ~ /->$/) return 0
  if (t ~ /[*&]$/) {
    sub(/[*& \t]+$/, "", t)
    return t ~ /[A-Za-z0-9_>]$/ && t !~ /(^|[^A-Za-z0-9_])(return|case|else|throw|delete|new|co_return|co_await|and|or|not)$/
  }
  if (t ~ />$/) return 1
  if (t !~ /[A-Za-z0-9_]$/) return 0
  w = t
  sub(/.*[^A-Za-z0-9_]/, "", w)
  return w !~ /^(return|case|else|throw|delete|new|goto|co_return|co_await|co_yield|using|and|or|not|do|sizeof|alignof|decltype|typeid)$/
}
function is_header(f) { return f !~ /\.(cpp|cc|cxx|c|mm)$/ }
function strip_comment(s,    p) {
  gsub(/"([^"\\]|\\.)*"/, "\"\"", s)
  p = index(s, "//")
  if (p) s = substr(s, 1, p - 1)
  if (s ~ /^[ \t]*(\/\*|\*)/) return ""
  return s
}
function finding(kind, where, name, text,    k) {
  k = kind SUBSEP where SUBSEP name
  if (!(k in found)) { found[k] = text; order[++nfound] = k }
}
BEGIN {
  FS = "\n"
  # Qt classes derived from QObject that the project may name; its own are
  # found from the sources (Q_OBJECT, or a base that is a QObject class).
  split("QObject QTimer QThread QWidget QDialog QMainWindow QLabel QPushButton QAbstractButton " \
        "QToolButton QCheckBox QRadioButton QComboBox QLineEdit QTextEdit QPlainTextEdit QSpinBox " \
        "QSlider QScrollBar QAbstractSlider QProgressBar QScrollArea QAbstractScrollArea QFrame " \
        "QStackedWidget QTabWidget QTabBar QSplitter QGroupBox QMenu QMenuBar QToolBar QStatusBar " \
        "QAction QActionGroup QShortcut QMessageBox QFileDialog QInputDialog QColorDialog " \
        "QFontDialog QProgressDialog QListView QTreeView QTableView QListWidget QTreeWidget " \
        "QTableWidget QAbstractItemView QHeaderView QAbstractItemModel QAbstractListModel " \
        "QAbstractTableModel QStandardItemModel QStringListModel QSortFilterProxyModel " \
        "QAbstractProxyModel QItemSelectionModel QStyledItemDelegate QAbstractItemDelegate " \
        "QItemDelegate QApplication QGuiApplication QCoreApplication QWindow QScreen QClipboard " \
        "QDrag QMimeData QMovie QSystemTrayIcon QStyle QValidator QIntValidator QDoubleValidator " \
        "QRegularExpressionValidator QIODevice QFile QFileDevice QSaveFile QTemporaryFile QBuffer " \
        "QProcess QSettings QSocketNotifier QFileSystemWatcher QTranslator QEventLoop " \
        "QSignalMapper QTimeLine QPropertyAnimation QVariantAnimation QAbstractAnimation " \
        "QSequentialAnimationGroup QParallelAnimationGroup QLocalSocket QLocalServer " \
        "QAbstractEventDispatcher QSocketNotifier QWinEventNotifier QThreadPool QFutureWatcherBase " \
        "QGraphicsScene QGraphicsView QGraphicsObject QOpenGLWidget QSignalSpy QLayout QBoxLayout " \
        "QHBoxLayout QVBoxLayout QGridLayout QFormLayout QStackedLayout QCompleter QDesktopServices", qt, " ")
  for (i in qt) qobj[qt[i]] = 1
  sect = ""
}
# --- the allowlist -------------------------------------------------------------------
FILENAME == allowfile {
  line = $0
  if (line ~ /^[ \t]*(#|$)/) next
  if (line ~ /^[ \t]*\[[a-z]+\][ \t]*$/) {
    sect = trim(line); gsub(/[\[\]]/, "", sect)
    if (sect !~ /^(facade|cache|constant|pending)$/) { bad[++nbad] = "allowlist line " FNR ": unknown section [" sect "]" }
    next
  }
  n = split(line, f, "|")
  for (i = 1; i <= n; i++) f[i] = trim(f[i])
  if (sect == "" || n < 3 || f[1] !~ /^(object|extern|install|qobject)$/) {
    bad[++nbad] = "allowlist line " FNR ": not `kind | where | name | reason` under a section: " line
    next
  }
  reason = n >= 4 ? f[4] : ""
  if (sect != "pending" && (f[1] != "object" || reason == "")) {
    bad[++nbad] = "allowlist line " FNR ": [" sect "] holds objects, each with a reason: " line
    next
  }
  k = f[1] SUBSEP f[2] SUBSEP f[3]
  if (k in allowed) { bad[++nbad] = "allowlist line " FNR ": listed twice: " line; next }
  allowed[k] = sect; allowline[k] = FNR
  if (f[1] == "object") allowed_object[f[3]] = k
  if (sect == "pending") pending_lines[FNR] = k
  if (sect == "facade") {
    if (f[2] in facade_of) bad[++nbad] = "allowlist line " FNR ": a second facade anchor for " f[2]
    facade_of[f[2]] = f[3]
    a = f[3]; sub(/.*::/, "", a); anchor[a] = 1
  }
  next
}
# --- objects of the archives: library, kind, member, symbol -----------------------------
{
  split($0, o, "\t")
  lib = o[1]; kind = o[2]; member = o[3]; sym = o[4]
  if (sym ~ /^(guard variable for|vtable for|construction vtable for|VTT for|typeinfo for|typeinfo name for|reference temporary|transaction clone for|TLS init function|TLS wrapper function)/) next
  if (sym ~ /(^|::)(staticMetaObject|qt_meta_|qt_static_metacall|qt_staticMetaObject|qt_version_tag)/) next
  if (sym ~ /^(std::|__gnu_cxx::|__cxxabiv1::|QtPrivate::|QtMetaTypePrivate::|QMetaType|QMetaSequence|QMetaAssociation|QMetaTypeId|_GLOBAL__|DW\.ref\.|\.L|__dso_handle|__odr_asan)/) next
  weak = kind == "weak"
  if (weak) weakname[sym] = 1
  key = weak ? sym : lib SUBSEP sym
  if (key in objlib) { if (!(lib SUBSEP sym in objseen)) next }
  objseen[lib SUBSEP sym] = 1
  if (!(key in objlib)) { objlib[key] = lib; objsym[key] = sym; objorder[++nobj] = key }
  if (!(key in objmembers)) objmembers[key] = member
  else if (index(objmembers[key], member) == 0) objmembers[key] = objmembers[key] ", " member
  # The name the sources declare: the last part, without ABI tags.
  short = sym
  gsub(/\[abi:[^]]*\]/, "", short)
  sub(/.*::/, "", short)
  objshort[key] = short
  anon = sym
  gsub(/\(anonymous namespace\)/, "anon", anon)
  objlocal[key] = (anon ~ /\)( const)?::[^:]*$/)
  want[short] = 1
  next
}
END {
  # --- the sources -------------------------------------------------------------------
  while ((getline rel < filelist) > 0) {
    path = src "/" rel
    shown = "src/" rel
    split(rel, parts, "/")
    in_app = parts[1] == "app"
    header = is_header(rel)
    cls = ""
    lineno = 0
    while ((getline raw < path) > 0) {
      lineno++
      s = strip_comment(raw)
      if (s ~ /^[ \t]*$/) continue
      # logging categories
      if (s ~ /Q_LOGGING_CATEGORY[ \t]*\(/) {
        c = s; sub(/.*Q_LOGGING_CATEGORY[ \t]*\([ \t]*/, "", c); sub(/[ \t,)].*/, "", c)
        logcat[c "()::category"] = 1
      }
      # classes and their bases
      if (s ~ /^[ \t]*(class|struct)[ \t]+[A-Za-z_]/ && s !~ /;[ \t]*$/) {
        head = s; sub(/^[ \t]*(class|struct)[ \t]+/, "", head)
        p = index(head, "{"); if (p) head = substr(head, 1, p - 1)
        gsub(/::/, "\001", head)
        p = index(head, ":")
        names = p ? substr(head, 1, p - 1) : head
        bases = p ? substr(head, p + 1) : ""
        gsub(/\001/, "::", names); gsub(/\001/, "::", bases)
        gsub(/(^|[ \t])final([ \t]|$)/, " ", names)
        names = trim(names); sub(/.*[ \t]/, "", names)
        if (names ~ /^[A-Za-z_][A-Za-z0-9_]*$/) {
          cls = names
          bases = untemplate(bases)
          nb = split(bases, b, ",")
          for (i = 1; i <= nb; i++) {
            t = b[i]; gsub(/(public|protected|private|virtual)/, "", t); t = trim(t); sub(/.*::/, "", t)
            if (t != "") base[cls, ++nbase[cls]] = t
          }
        }
      }
      if (s ~ /(^|[^A-Za-z0-9_])Q_OBJECT([^A-Za-z0-9_]|$)/ && cls != "") qobj[cls] = 1
      # declarations of the objects nm found
      nt = split(s, tok, /[^A-Za-z0-9_]+/)
      for (i = 1; i <= nt; i++) {
        w = tok[i]
        if (!(w in want) || (w SUBSEP "done" SUBSEP lineno SUBSEP rel) in seenw) continue
        seenw[w SUBSEP "done" SUBSEP lineno SUBSEP rel] = 1
        p = 0
        while ((p = wordat(s, w, p + 1)) > 0) {
          after = substr(s, p + length(w))
          sub(/^[ \t]*/, "", after)
          while (after ~ /^\[[^]]*\]/) { sub(/^\[[^]]*\][ \t]*/, "", after) }
          if (after !~ /^[=;{(,]/ && after != "") continue
          pre = unqualified_prefix(s, p)
          if (pre ~ /[(=?]|<</ || !declares(pre)) continue
          t = untemplate(pre)
          if (t ~ /[*&]/) sub(/.*[*&]/, "", t)
          isconst = t ~ /(^|[^A-Za-z0-9_])(const|constexpr)([^A-Za-z0-9_]|$)/
          isstatic = pre ~ /(^|[^A-Za-z0-9_])static([^A-Za-z0-9_]|$)/
          decl_any[w] = 1
          if (!isconst) decl_mut[w] = 1
          if (isstatic) { decl_static_any[w] = 1; if (!isconst) decl_static_mut[w] = 1 }
        }
      }
      # pointer seams: extern (or inline) pointers declared in headers
      d = ""
      if (header && (p = wordat(s, "extern", 1)) > 0 && substr(s, p + 6) !~ /^[ \t]*"/) d = substr(s, p + 6)
      else if (header && (p = wordat(s, "inline", 1)) > 0 && !wordat(s, "constexpr", 1)) d = substr(s, p + 6)
      if (d != "") {
        sub(/^[ \t]+/, "", d); sub(/;.*/, "", d)
        if (d ~ /\([ \t]*\*[ \t]*[A-Za-z_][A-Za-z0-9_]*[ \t]*\)/) {
          nm_ = d; sub(/^[^(]*\([ \t]*\*[ \t]*/, "", nm_); sub(/[^A-Za-z0-9_].*/, "", nm_)
          seam[nm_] = 1
          finding("extern", shown, nm_, shown ":" lineno ": pointer seam " nm_)
        } else {
          d = untemplate(d)
          sub(/=.*/, "", d)
          if (index(d, "(")) d = ""
          nd = split(d, decl, ",")
          for (i = 1; i <= nd; i++) {
            x = decl[i]; gsub(/\[[^]]*\]/, "", x); x = trim(x)
            if (index(x, "*") == 0) continue
            tail = x; sub(/.*\*/, "", tail)
            if (tail ~ /(^|[^A-Za-z0-9_])const([^A-Za-z0-9_]|$)/) continue
            nm_ = x; sub(/.*[^A-Za-z0-9_]/, "", nm_)
            if (nm_ == "") continue
            seam[nm_] = 1
            finding("extern", shown, nm_, shown ":" lineno ": pointer seam " nm_)
          }
        }
      }
      # lines kept for the install and static QObject passes
      nl++; lfile[nl] = shown; lline[nl] = lineno; ltext[nl] = s; lapp[nl] = in_app
    }
    close(path)
  }
  close(filelist)

  # QObject classes: the closure over the bases found.
  do {
    grew = 0
    for (k in nbase) {
      if (k in qobj) continue
      for (i = 1; i <= nbase[k]; i++) if (base[k, i] in qobj) { qobj[k] = 1; grew = 1; break }
    }
  } while (grew)

  for (l = 1; l <= nl; l++) {
    s = ltext[l]
    # --- installs outside src/app ---
    if (!lapp[l]) {
      nt = split(s, tok, /[^A-Za-z0-9_]+/)
      for (i = 1; i <= nt; i++) {
        w = tok[i]
        installer = w ~ /^(Install([A-Z0-9_][A-Za-z0-9_]*)?|Set[A-Za-z0-9_]*Seam|Attach([A-Z0-9_][A-Za-z0-9_]*)?|SetPort|SetSenders)$/
        if (!installer && !(w in seam) && !(w in anchor)) continue
        p = 0
        while ((p = wordat(s, w, p + 1)) > 0) {
          after = substr(s, p + length(w)); sub(/^[ \t]*/, "", after)
          pre = unqualified_prefix(s, p)
          qual = substr(s, length(pre) + 1, p - 1 - length(pre)) w
          gsub(/[ \t]/, "", qual)
          if (installer && after ~ /^\(/) {
            if (declares(pre)) continue
            if (after ~ /^\([ \t]*(nullptr|NULL)[ \t]*\)/) continue
            finding("install", lfile[l], qual, lfile[l] ":" lline[l] ": installs a seam outside src/app: " qual "(...)")
          } else if (!installer && after ~ /^=[^=]/ && index(qual, "::") > 0) {
            rhs = substr(after, 2); sub(/^[ \t]*/, "", rhs)
            if (rhs ~ /^(nullptr|NULL)[ \t]*;/ || declares(pre)) continue
            finding("install", lfile[l], qual, lfile[l] ":" lline[l] ": installs a seam outside src/app: " qual " = ...")
          }
        }
      }
    }
    # --- static QObjects ---
    p = wordat(s, "static", 1)
    if (p == 0) continue
    d = substr(s, p + 6)
    sub(/^[ \t]+/, "", d)
    while (d ~ /^(inline|const|constexpr|constinit|thread_local|volatile)[ \t]/) sub(/^[a-z_]+[ \t]+/, "", d)
    e = d
    # the declarator ends at = ; { ( or [
    q = match(e, /[=;{(\[]/)
    if (q == 0) continue
    stop = substr(e, q, 1)
    e = trim(substr(e, 1, q - 1))
    if (e !~ /[A-Za-z_][A-Za-z0-9_]*$/) continue
    name = e; sub(/.*[^A-Za-z0-9_]/, "", name)
    type = substr(e, 1, length(e) - length(name))
    if (trim(type) == "") continue
    if (stop == "(") {
      args = substr(d, q + 1); cp = index(args, ")")
      rest = cp ? substr(args, cp + 1) : ""
      args = cp ? substr(args, 1, cp - 1) : args
      if (trim(args) == "" || args ~ /[A-Za-z_][A-Za-z0-9_:<>]*[ \t*&]+[A-Za-z_]/ || rest ~ /^[ \t]*(const|override|noexcept|->|\{|=[ \t]*(0|default|delete))/) continue
    }
    gsub(/QPointer<[^<>]*>/, "", type)
    top = untemplate(type)
    if (top ~ /[*&]/) continue
    gsub(/[A-Za-z_][A-Za-z0-9_]*[ \t]*::[ \t]*/, "", top)
    hit = ""
    nt = split(top, tok, /[^A-Za-z0-9_]+/)
    for (i = 1; i <= nt; i++) if (tok[i] in qobj) hit = tok[i]
    if (hit == "" && type ~ /(unique_ptr|shared_ptr|QScopedPointer|QSharedPointer|optional)[ \t]*</) {
      inner = type; sub(/^[^<]*</, "", inner); sub(/>[^>]*$/, "", inner)
      if (untemplate(inner) !~ /[*&]/) {
        nt = split(inner, tok, /[^A-Za-z0-9_]+/)
        for (i = 1; i <= nt; i++) if (tok[i] in qobj) hit = tok[i]
      }
    }
    if (hit != "") finding("qobject", lfile[l], name, lfile[l] ":" lline[l] ": static QObject " name " (" trim(type) ")")
  }

  # --- objects ---
  for (i = 1; i <= nobj; i++) {
    key = objorder[i]; sym = objsym[key]; w = objshort[key]
    if (sym in logcat) continue
    if (objlocal[key]) isconst = (w in decl_static_any) && !(w in decl_static_mut)
    else isconst = (w in decl_any) && !(w in decl_mut)
    if (isconst) continue
    finding("object", objlib[key], sym, objlib[key] ": mutable object " sym " (" objmembers[key] ")")
  }

  # --- compare with the allowlist ---
  kinds["object"] = "namespace-scope, class-static or function-static mutable object"
  kinds["extern"] = "pointer seam"
  kinds["install"] = "seam installed outside src/app"
  kinds["qobject"] = "static QObject"
  for (i = 1; i <= nfound; i++) {
    k = order[i]
    split(k, kk, SUBSEP)
    # An inline or template object belongs to whichever archive has it
    # first, so its entry matches by name alone.
    if (!(k in allowed) && kk[1] == "object" && (kk[3] in weakname) && (kk[3] in allowed_object)) k = allowed_object[kk[3]]
    if (k in allowed) { used[k] = 1; if (allowed[k] == "pending") npend[kk[1] " " kk[2]]++; continue }
    bad[++nbad] = "new " kinds[kk[1]] ":\n      " found[k] "\n      allowlist line: " kk[1] " | " kk[2] " | " kk[3]
  }
  nstale = 0
  for (k in allowed) {
    if (k in used) continue
    split(k, kk, SUBSEP)
    if (allowed[k] == "pending") {
      stale[allowline[k]] = 1; nstale++
      print "ownership: warning: stale [pending] entry on line " allowline[k] ": " kk[1] " | " kk[2] " | " kk[3]
    } else {
      bad[++nbad] = "stale [" allowed[k] "] entry on line " allowline[k] " (nothing matches it any more): " kk[1] " | " kk[2] " | " kk[3]
    }
  }
  if (prune) {
    ln = 0
    while ((getline line < allowfile) > 0) { ln++; if (!(ln in stale)) print line > pruned }
    close(allowfile); close(pruned)
    print "ownership: pruned " nstale " stale [pending] entries"
  }
  for (k in npend) print "ownership: pending " k ": " npend[k] | "sort"
  close("sort")
  if (nbad) {
    print "ownership: state that is not owned by the composition root:"
    for (i = 1; i <= nbad; i++) print "  " bad[i]
    print "Move the state into an object the root owns and hands on, or list it under [cache] or [constant]"
    print "of the allowlist with a reason when it is a cache of immutable resources or a constant table."
    exit 1
  }
  print "ownership: " (nfound + 0) " findings, all listed" (nstale ? " (" nstale " stale pending entries)" : "")
}
' "$ALLOW" "$tmp/objects" || status=$?

if [ "$PRUNE" = 1 ] && [ -f "$tmp/pruned" ]; then
  cat "$tmp/pruned" > "$ALLOW"
fi
exit $status
