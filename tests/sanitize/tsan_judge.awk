# Judges ThreadSanitizer's reports: awk -v root=<checkout> -f tsan_judge.awk <reports>...
# Prints one line for each report, with where it starts in its file:
#   ours <file>:<line>: <its WARNING line>   then the first frame of ours in it
#   pass <name> <file>:<line>: <its WARNING line>
#   theirs <file>:<line>: <its WARNING line>
#
# A report is ours when a stack of what it reports has a frame in a file of
# this checkout's src/ or tests/, whatever folder the path starts with: the
# compile cache writes a header's path relative to the build folder
# ("../src/midi/JackClient.h"), and a unit it compiled for another checkout
# carries that checkout's folder. Every kind of report counts (a data race, a
# lock-order inversion, a destroyed mutex, a call that is not safe in a
# signal handler, a thread leak...), and every stack of what it reports (both
# accesses, every acquisition of a cycle of locks), not only the first frame.
# Where a thread was started, a block allocated or a mutex made only says
# whose it is (every thread is started below main()), so those stacks count
# only in a thread leak, where the start is what is reported.
#
# Three kinds of report of ours are passed over, by name:
#   library-threads  a data race both of whose accesses are made inside a
#     shared library (Qt, libpng, JACK), one of them on a stack with no frame
#     of ours: a library's own thread (Qt's pool of threads painting an
#     image, a QThread telling its end, an event posted across threads)
#     handing its data to another thread through the library's own locks,
#     which wait on futexes ThreadSanitizer does not see. A race of ours
#     inside a library call made from our code on both threads stays ours;
#     one whose stack on one side the unwinder could not follow out of the
#     library (Qt is built without frame pointers) looks the same as a
#     library's own thread, and is passed over too.
#   qt-shared-data  a data race between the free of a block of Qt's
#     implicitly shared data (a QByteArray's, a QString's, a QList's) and a
#     read made inside a library on another thread. Qt counts the owners of
#     such a block atomically, but an owner that lets go inside Qt's library
#     (an assignment, clear()) drops its count where ThreadSanitizer does not
#     see it, so the last owner's free looks unordered with what the other
#     owner read before it let go. A read of ours straight from the block
#     (through constData()) stays ours.
#   qt-own-data  a data race both of whose accesses are one and the same
#     instruction of a library, on a block that library allocated for itself
#     on the main thread (no frame of ours where it was allocated but main()):
#     Qt's own data, such as the list of events posted to the main thread,
#     which a thread of ours adds to when it posts an event there or hands an
#     object over (QObject::moveToThread moves the object's posted events)
#     while the main thread works on it, both under the list's mutex, a futex
#     ThreadSanitizer does not see. Data of ours that Qt allocates (a
#     QString's, a QList's) has a frame of ours where it was allocated, and a
#     race on it stays ours.
# Races ThreadSanitizer itself is told to leave out are in tsan.supp, each
# with its reason.

function finish(   i, verdict) {
    if (!inReport) return
    inReport = 0
    verdict = "theirs"
    for (i = 1; i <= nStacks; i++)
        if (subject[i] && oursFrame[i] != "") { verdict = "ours"; break }
    if (verdict == "ours" && libraryThreads()) verdict = "pass library-threads"
    if (verdict == "ours" && sharedData()) verdict = "pass qt-shared-data"
    if (verdict == "ours" && ownData()) verdict = "pass qt-own-data"
    print verdict " " where ": " warning
    if (verdict == "ours") print "  " oursFrame[i]
}

# Both accesses of a data race start in a library, one has no frame of ours.
function libraryThreads(   i, accesses, unseen) {
    if (warning !~ /: data race/) return 0
    for (i = 1; i <= nStacks; i++) {
        if (!access[i]) continue
        accesses++
        if (!firstInLibrary[i]) return 0
        if (oursFrame[i] == "") unseen = 1
    }
    return accesses >= 2 && unseen
}

# One access frees a block of Qt's shared data, the other reads inside a
# library.
function sharedData(   i, frees, reads) {
    if (warning !~ /: data race/) return 0
    for (i = 1; i <= nStacks; i++) {
        if (!access[i]) continue
        if (firstFrame[i] ~ /ArrayData(<[^ ]*>)?::deallocate\(/) frees++
        else if (reading[i] && firstInLibrary[i]) reads++
        else return 0
    }
    return frees == 1 && reads == 1
}

# Both accesses are one instruction of a library, on a block that library
# allocated under main() alone.
function ownData(   i, spot, at, accesses, block) {
    if (warning !~ /: data race/) return 0
    for (i = 1; i <= nStacks; i++) {
        if (!access[i] && !allocated[i]) continue
        if (!firstInLibrary[i]) return 0
        spot = firstFrame[i]
        sub(/^.* \(/, "", spot)
        if (allocated[i]) {
            if (oursBeyondMain[i]) return 0
            sub(/\+0x[0-9a-f]+\)$/, "", spot)
            block = spot
            continue
        }
        if (accesses++ && spot != at) return 0
        at = spot
    }
    sub(/\+0x[0-9a-f]+\)$/, "", at)
    return accesses == 2 && block != "" && block == at
}

# The file of a frame ("#3 Foo::bar() /x/y/src/midi/Foo.h:12:5 (bin+0x1f)")
# when it is one of this checkout's, as its path from the checkout.
function ourFile(line,   path, n, parts, i, rel, j) {
    path = line
    sub(/ \([^ ()]*\+0x[0-9a-f]+\)$/, "", path)
    sub(/.* /, "", path)
    sub(/:[0-9]+(:[0-9]+)?$/, "", path)
    n = split(path, parts, "/")
    for (i = n - 2; i >= 1; i--) {
        if (parts[i] != "src" && parts[i] != "tests") continue
        rel = parts[i]
        for (j = i + 1; j <= n; j++) rel = rel "/" parts[j]
        if (exists(rel)) return rel
        # What moc made for one of our folders.
        if (path ~ /_autogen\// && exists(parts[i] "/" parts[i + 1] "/CMakeLists.txt")) return rel
    }
    return ""
}

function exists(rel,   file, line, found) {
    if (rel in known) return known[rel]
    file = root "/" rel
    found = (getline line < file) >= 0
    close(file)
    known[rel] = found
    return found
}

# A frame of the sanitizer's own (its interceptors of memmove, new, locks).
function sanitizers(line) { return line ~ /\(libtsan\.so[.0-9]*\+0x[0-9a-f]+\)$/ || index(line, "/libsanitizer/") }

FNR == 1 { finish() }

/^WARNING: ThreadSanitizer: / {
    finish()
    inReport = 1
    where = FILENAME ":" FNR
    warning = $0
    sub(/^WARNING: /, "", warning)
    leak = warning ~ /thread leak/
    nStacks = 0
    header = ""
    next
}

!inReport { next }

/^==================$/ || /^SUMMARY: / { finish(); next }

/^  [^ ]/ { header = $0; next }

/^ +#[0-9]+ / {
    if ($0 ~ /^ +#0 /) {
        nStacks++
        access[nStacks] = header ~ /^  (Previous )?([Aa]tomic )?([Rr]ead|[Ww]rite) of size /
        reading[nStacks] = header ~ /^  (Previous )?([Aa]tomic )?[Rr]ead of size /
        allocated[nStacks] = header ~ /^  Location is heap block /
        oursBeyondMain[nStacks] = 0
        subject[nStacks] = !(header ~ /^  Location is / || header ~ /^  Mutex M[0-9]+ .*created at:$/ ||
                             (!leak && header ~ /^  Thread T[0-9]+ .*created by .* at:$/))
        oursFrame[nStacks] = ""
        frames[nStacks] = 0
    }
    if (sanitizers($0)) next
    file = ourFile($0)
    if (frames[nStacks]++ == 0) {
        firstFrame[nStacks] = $0
        firstInLibrary[nStacks] = file == "" && $0 ~ /\(lib[^ ()]*\.so[.0-9]*\+0x[0-9a-f]+\)$/
    }
    if (file != "" && $2 != "main") oursBeyondMain[nStacks] = 1
    if (oursFrame[nStacks] == "" && file != "") {
        oursFrame[nStacks] = $0
        sub(/^ +/, "", oursFrame[nStacks])
    }
    next
}

END { finish() }
