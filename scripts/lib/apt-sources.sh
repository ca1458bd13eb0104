# Source package lists for apt-get source: deb-src stanzas written from the
# machine's own binary package lists, where the machine has none. Sourced,
# not run; needs as_root (packages.sh).

# deb_src_stanzas [FILE...]: the machine's binary package lists (one-line
# .list files and deb822 .sources files) as deb822 stanzas of type deb-src,
# with the same addresses, suites, components and keys.
deb_src_stanzas() {
    local file
    for file in "$@"; do
        [ -f "$file" ] || continue
        case $file in
        *.sources)
            # deb822: stanzas apart by empty lines; fields may go on over
            # lines that begin with a space (a key written in), and lines
            # that begin with # are comments.
            awk '
                function emit() {
                    if (types ~ /(^|[ \t])deb([ \t]|$)/ && enabled !~ /^[ \t]*no[ \t]*$/ && uris != "") {
                        print "Types: deb-src"
                        print "URIs:" uris
                        print "Suites:" suites
                        if (components != "") print "Components:" components
                        if (key != "") print "Signed-By:" key
                        print ""
                    }
                    types = ""; enabled = ""; uris = ""; suites = ""; components = ""; key = ""; field = ""
                }
                /^#/ { next }
                /^[ \t]*$/ { emit(); next }
                /^[ \t]/ { if (field == "signed-by") key = key "\n" $0; next }
                {
                    i = index($0, ":")
                    field = tolower(substr($0, 1, i - 1))
                    value = substr($0, i + 1)
                    if (field == "types") types = value
                    else if (field == "enabled") enabled = value
                    else if (field == "uris") uris = value
                    else if (field == "suites") suites = value
                    else if (field == "components") components = value
                    else if (field == "signed-by") key = value
                }
                END { emit() }
            ' "$file"
            ;;
        *)
            # One line per entry: deb [option=value ...] URI SUITE [COMPONENT ...]
            awk '
                $1 != "deb" { next }
                {
                    key = ""; n = 2
                    if ($2 ~ /^\[/) {
                        while (n <= NF) {
                            w = $n; gsub(/[\[\]]/, "", w)
                            if (w ~ /^signed-by=/) key = substr(w, 11)
                            if ($n ~ /\]$/) { n++; break }
                            n++
                        }
                    }
                    print "Types: deb-src"
                    print "URIs: " $n
                    print "Suites: " $(n + 1)
                    components = ""
                    for (i = n + 2; i <= NF && $i !~ /^#/; i++) components = components " " $i
                    if (components != "") print "Components:" components
                    if (key != "") print "Signed-By: " key
                    print ""
                }
            ' "$file"
            ;;
        esac
    done
}

# add_source_lists PACKAGE=VERSION: makes sure apt-get source finds the
# given source package. apt-get source needs source lists beside the binary
# ones; where the machine has none that offer it, they are added, from the
# machine's own binary lists, and apt's index is brought up to date.
add_source_lists() {
    if apt-get source --print-uris "$1" >/dev/null 2>&1; then
        return 0
    fi
    local file=/etc/apt/sources.list.d/rechenkrok-src.sources
    local stanzas
    stanzas=$(deb_src_stanzas /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources)
    [ -n "$stanzas" ] || { echo "No package lists found in /etc/apt" >&2; return 1; }
    echo "Adding the source packages of this machine's package lists to $file"
    printf '%s\n' "$stanzas" | as_root tee "$file" >/dev/null
    as_root env DEBIAN_FRONTEND=noninteractive apt-get update -qq
}
