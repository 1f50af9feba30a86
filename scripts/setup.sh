# shellcheck shell=bash
# What ./play and ./check share. Sourced with the repository's root in $root.

# say TEXT: a line for the person who started the script.
say() {
    printf '%s\n' "$*" >&2
}

# fail LOG: says that a step failed, shows the end of what it printed, and ends the script.
fail() {
    say "That failed. The end of ${1#"$root/"}:"
    tail -n 40 "$1" >&2
    exit 1
}

missing_packages() {
    local wanted
    mapfile -t wanted < <(grep -Ev '^(#|$)' "$root/packages.txt" | sort -u)
    comm -23 <(printf '%s\n' "${wanted[@]}") \
        <(dpkg-query -W -f '${db:Status-Status} ${Package}\n' "${wanted[@]}" 2>/dev/null |
            sed -n 's/^installed //p' | sort -u)
}

install_packages() {
    if ! grep -qsx 'ID=debian' /etc/os-release; then
        if [ ! -d "$root/build" ]; then
            echo "This is not Debian: see that your system's equivalents of these packages are installed." >&2
            grep -Ev '^(#|$)' "$root/packages.txt" | xargs | fold -sw 100 >&2
        fi
        return
    fi

    local missing as_root=()
    mapfile -t missing < <(missing_packages)
    [ ${#missing[@]} -gt 0 ] || return 0
    local install=(apt-get install --no-install-recommends "${missing[@]}")
    local needed="${#missing[@]} Debian packages that are not installed, and only root can install them"
    [ ${#missing[@]} -gt 1 ] || needed="a Debian package that is not installed, and only root can install it"
    if [ "$(id -u)" -ne 0 ]; then
        if ! command -v sudo >/dev/null; then
            say "./${0##*/} needs $needed. As root, run:"
            say "apt-get update && ${install[*]}"
            exit 1
        fi
        as_root=(sudo)
    fi

    local log=$root/build/packages.log
    mkdir -p "${log%/*}"
    say "Installing ${#missing[@]} Debian package$([ ${#missing[@]} -eq 1 ] || echo s)"
    { "${as_root[@]}" apt-get update -qq &&
        "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive "${install[@]}" -y -qq; } >"$log" 2>&1 || fail "$log"
}

# build PRESET [TARGET...]: configures on first use, then builds whatever changed.
build() (
    targets=("${@:2}")
    cd "$root" && { [ -f "build/$1/build.ninja" ] || cmake --preset "$1"; } &&
        cmake --build --preset "$1" --target "${targets[@]:-all}"
)

# show_progress WHAT STEP SAYING: reads what the build tool prints and says how far it has got in making WHAT: in
# one line that moves on a terminal, and every quarter elsewhere; and SAYING, on a line of its own, as the step
# STEP starts. Says nothing if nothing is made.
show_progress() {
    local line finished total percent shown=-1 moving=false
    while IFS= read -r line; do
        if [[ $line =~ ^\[([0-9]+)/([0-9]+)\]\ (.*) ]]; then
            case ${BASH_REMATCH[3]} in
            "Re-checking globbed directories..." | "Re-running CMake...") continue ;;
            "$2")
                ! $moving || echo >&2
                say "$3"
                moving=false
                continue
                ;;
            esac
            finished=${BASH_REMATCH[1]} total=${BASH_REMATCH[2]}
        elif [[ $line == "-- "* && $shown -lt 0 ]]; then
            # Configuring, which comes before the first step.
            finished=0 total=100
        else
            continue
        fi
        percent=$((finished * 100 / total))
        if [ -t 2 ]; then
            $moving && [ "$percent" -eq "$shown" ] || printf '\r%s: %d%%' "$1" "$percent" >&2
            moving=true
        elif [ "$shown" -lt 0 ] || [ $((percent / 25)) -gt $((shown / 25)) ]; then
            say "$1: $percent%"
        else
            continue
        fi
        shown=$percent
    done
    ! $moving || echo >&2
}

# build_playable PRESET: builds what ./play needs, telling in a few lines what it makes and how far it has got.
# The build tool's lines go to build/PRESET/build.log, whose end is shown should the build fail.
build_playable() {
    local log=$root/build/$1/build.log
    mkdir -p "${log%/*}"
    # A step's line comes as it ends, or as it starts for one that has the terminal, which making the resources
    # has for that reason.
    NINJA_STATUS='[%f/%t] ' build "$1" playable 2>&1 | tee "$log" |
        show_progress "Building the game" "Making the resources" "Making the pictures and sounds" || fail "$log"
}
