# The test runs of the scripts, with CTest: the suite as built and with the
# sanitizers, and the Windows build's suite and packages under Wine.
# Sourced, not run; ROOT names the repository.

# run_tests FOLDER: the whole suite of the build in FOLDER.
run_tests() {
    ctest --test-dir "$1" --output-on-failure --timeout 300
}

# run_sanitized_tests FOLDER: the suite of the build in FOLDER, built with
# AddressSanitizer and UndefinedBehaviorSanitizer; leaks and any report
# fail it.
run_sanitized_tests() {
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:halt_on_error=1 \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        ctest --test-dir "$1" --output-on-failure --timeout 600
}

# run_windows_tests FOLDER: the Windows build's suite under Wine, the window
# tests on the offscreen platform; all but the virtual desktop's.
run_windows_tests() {
    ctest --test-dir "$1" --output-on-failure --timeout 600 -LE wine-desktop
}

# run_wine_desktop_tests FOLDER: the window tests once more, on Qt's
# Windows platform inside Wine's virtual desktop (as large as the Xvfb
# screen): Wine draws the frames and manages the windows as Windows does.
run_wine_desktop_tests() {
    ctest --test-dir "$1" --output-on-failure --timeout 300 -L wine-desktop
}

# test_windows_package PACKAGE: the zip or the installer as a person on
# Windows gets it (tests/windows/package_test.sh).
test_windows_package() {
    "$ROOT/tests/windows/package_test.sh" "$1"
}

# test_windows_packages_reproducible: the zip and the installer, built twice
# more from copies of the sources under other conditions, are bit-identical
# (tests/windows/reproducible_test.sh, with WINDOWS_OPTIONS).
test_windows_packages_reproducible() {
    set_windows_options
    "$ROOT/tests/windows/reproducible_test.sh" "$ROOT" "${WINDOWS_OPTIONS[@]}"
}
