# Sourced, not run: the set-up and build that run.sh and test.sh share.
# build TARGET...: installs the missing packages (those in $PACKAGES),
# configures the one build folder, build/, and builds the targets given (all
# when none). Both scripts use the same configuration, so switching between
# them rebuilds nothing that is up to date.
. scripts/packages.sh

build() {
    mkdir -p build
    # One set-up and build at a time in the build folder: a second run waits
    # here for the first one's build.
    {
        flock 9
        ensure_packages $PACKAGES
        cmake -S . -B build -DCMAKE_BUILD_TYPE=Release > /dev/null
        if [ $# -eq 0 ]; then
            cmake --build build -j"$(nproc)"
        else
            cmake --build build -j"$(nproc)" --target "$@"
        fi
    } 9<build
}
