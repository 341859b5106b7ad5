#!/bin/sh
# Runs a program that needs a display: on the current one, else on a virtual one (xvfb-run).
# Exits 77, which CTest counts as skipped, when there is neither.
if [ -n "${DISPLAY:-}" ]; then
    exec "$@"
fi
if command -v xvfb-run >/dev/null 2>&1; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$@"
fi
echo "no display and no xvfb-run: skipped"
exit 77
