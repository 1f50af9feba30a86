# shellcheck shell=bash
# What ./play and ./check share. Sourced with the repository's root in $root.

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
    [ "$(id -u)" -eq 0 ] || as_root=(sudo)
    echo "Installing ${missing[*]}" >&2
    "${as_root[@]}" apt-get update -qq
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# build PRESET [TARGET]: configures on first use, then builds whatever changed.
build() (
    cd "$root"
    [ -f "build/$1/build.ninja" ] || cmake --preset "$1"
    cmake --build --preset "$1" --target "${2:-all}"
)
