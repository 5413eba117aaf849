# Shared by ./play and ./check, which set `root` to the project's folder.

say() { echo "${0##*/}: $*" >&2; }

fail() {
    say "$@"
    exit 1
}

missing_packages() {
    local wanted
    mapfile -t wanted < <(grep -v '^#\|^$' "$root/tools/packages.txt")
    printf '%s\n' "${wanted[@]}" |
        grep -vxFf <(dpkg-query -Wf '${db:Status-Status} ${Package}\n' "${wanted[@]}" 2>/dev/null |
            sed -n 's/^installed //p') || true
}

install_packages() {
    if ! command -v apt-get >/dev/null; then
        say "this is not Debian; trusting that the equivalents of tools/packages.txt are installed"
        return
    fi
    local missing as_root=()
    mapfile -t missing < <(missing_packages)
    ((${#missing[@]})) || return 0

    if ((EUID != 0)); then
        command -v sudo >/dev/null || fail "as root, run: apt-get install ${missing[*]}"
        as_root=(sudo)
    fi
    say "installing ${missing[*]}"
    # Java's packages do not install where the manuals' folder was removed, as in slim containers.
    "${as_root[@]}" mkdir -p /usr/share/man/man1
    "${as_root[@]}" apt-get update -q >&2 || say "some package lists could not be updated"
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get install -qy --no-install-recommends "${missing[@]}" >&2 || fail "the packages did not install"
}

# build PRESET [TARGET...]
build() {
    local preset=$1 folder=$root/build/$1
    shift
    if [[ ! -f $folder/build.ninja ]]; then
        say "configuring build/$preset; the first build takes a few minutes"
        cmake -S "$root" --preset "$preset" --log-level=WARNING >&2
    fi
    say "building build/$preset and build/res"
    ninja -C "$folder" -j "$(nproc)" "$@" >&2
}
