# Debian packages the game needs, and a function that installs the missing
# ones (as root) or says which apt-get line to run.
# The build configures the unit tests too (run.sh and test.sh share one
# configuration), so the test framework belongs to the build.
BUILD_PACKAGES="cmake make g++ qt6-base-dev qt6-base-private-dev libgl-dev libxcb1-dev libxcb-xinput-dev fonts-dejavu-core fonts-urw-base35 libgtest-dev"
TEST_PACKAGES="xvfb xauth xdotool x11-utils x11-xserver-utils imagemagick openbox xfwm4 mutter kwin-x11 x11-apps wmctrl dbus at-spi2-core python3 python3-pyatspi gir1.2-atspi-2.0 orca libxfixes-dev clang libclang-rt-14-dev dpkg-dev file lintian devscripts appstream desktop-file-utils strace"

ensure_packages() {
    local missing=()
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -ne 0 ]; then
        echo "Some packages are missing. Install them with:" >&2
        echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
        exit 1
    fi
    echo "Installing ${missing[*]} ..."
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
}
