# Shared by the scripts in this folder: installing packages and building.

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

fail() {
    echo "$(basename "$0"): $*" >&2
    exit 1
}

# Prints the packages of the named groups of packages.txt.
packages_of() {
    awk -v wanted=" $* " '/^\[/ { on = index(wanted, " " substr($0, 2, length($0) - 2) " "); next }
                          on && /^[a-z0-9]/' "$root/scripts/packages.txt"
}

is_installed() {
    [ "$(dpkg-query -W -f '${db:Status-Status}' "$1" 2>/dev/null | head -c 9)" = installed ]
}

as_root() {
    if [ "$(id -u)" = 0 ]; then
        "$@"
    elif command -v sudo >/dev/null; then
        sudo "$@"
    else
        fail "there is no sudo here; run this as root first: $*"
    fi
}

# Without apt we cannot install anything, but the build can still tell what it lacks.
explain_without_apt() {
    echo "This system has no apt, so nothing is installed for you. Tarn needs its equivalents of:" >&2
    packages_of "$@" | xargs | fold -s -w 100 | sed 's/^/    /' >&2
    for tool in cmake ninja c++ pkg-config; do
        command -v "$tool" >/dev/null || fail "$tool is missing"
    done
}

install_packages() {
    if ! command -v apt-get >/dev/null; then
        explain_without_apt "$@"
        return
    fi
    local missing=() package
    for package in $(packages_of "$@"); do
        is_installed "$package" || missing+=("$package")
    done
    [ ${#missing[@]} -gt 0 ] || return 0
    local log="$root/build/packages.log"
    mkdir -p "$root/build"
    echo "Installing with apt: ${missing[*]}" | fold -s -w 120 >&2
    echo "This takes a few minutes on a new system; apt's output goes to ${log#"$root"/}" >&2
    if ! as_root sh -c 'apt-get update &&
        DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "$@"' sh "${missing[@]}" \
        >"$log" 2>&1 </dev/null; then
        tail -n 15 "$log" >&2
        fail "the packages could not be installed; all of apt's output is in $log"
    fi
}

# build PRESET [TARGET...]
build() {
    local preset=$1
    shift
    echo "Configuring the $preset build (the first time, up to a minute)" >&2
    (cd "$root" && cmake --preset "$preset" --log-level=WARNING >/dev/null) >&2 || return
    echo "Building $preset${1:+: $*} (the first time, about $((60 / $(nproc) + 1)) minutes on $(nproc) cores;" \
        "ccache makes the next ones quick)" >&2
    (cd "$root" && cmake --build --preset "$preset" ${1:+--target "$@"}) >&2
}

# Runs a program that plays the game, and keeps only warnings and errors of the game's log. The filter outlives a
# Ctrl+C, so that what the game says while it saves and quits still has somewhere to go.
quietly() {
    "$@" 2> >(trap '' INT TERM; exec grep --line-buffered -vF '[info]' >&2)
}
