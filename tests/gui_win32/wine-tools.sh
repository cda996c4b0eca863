# Sourced by the Windows host scripts: finds this machine's wine and sets up the environment
# every wine call of a run shares.
#
# Debian's wine64 package puts its loader at /usr/lib/wine/wine64 and may put no wine64 on
# PATH; `wine` is a wrapper that picks the 32-bit loader when wine32 is installed, and without
# it runs 32-bit programs as nothing at all with exit status 0. So a loader counts only once a
# probe program of its architecture has run under it and given back the probe's exit code.

# wine_candidates <arch>: the loaders to try, most specific first.
wine_candidates() {
  case "$1" in
    x86_64) printf '%s\n' "$(command -v wine64 || true)" /usr/lib/wine/wine64 /usr/lib64/wine/wine64 \
                          /opt/wine-stable/bin/wine64 "$(command -v wine || true)" ;;
    i686)   printf '%s\n' /usr/lib/wine/wine "$(command -v wine || true)" /opt/wine-stable/bin/wine \
                          "$(command -v wine64 || true)" /usr/lib/wine/wine64 ;;
  esac
}

# find_wine <arch> <probe.exe>: prints the first loader that runs the probe (exit code 42).
find_wine() {
  local loader status
  while read -r loader; do
    [ -n "$loader" ] && [ -x "$loader" ] || continue
    status=0
    WINELOADER="$loader" timeout 120 "$loader" "$2" >/dev/null 2>&1 || status=$?
    if [ "$status" -eq 42 ]; then
      echo "$loader"
      return 0
    fi
  done < <(wine_candidates "$1")
  return 1
}

# find_wineserver: prints the server binary that belongs to this wine.
find_wineserver() {
  local server
  for server in "$(command -v wineserver || true)" /usr/lib/wine/wineserver /usr/lib/wine/wineserver64 \
                /opt/wine-stable/bin/wineserver; do
    if [ -n "$server" ] && [ -x "$server" ]; then
      echo "$server"
      return 0
    fi
  done
  return 1
}

# wine_environment <prefix>: quiet, headless wine in the run's own prefix: no debug output, no
# Mono or Gecko installer dialogs.
wine_environment() {
  export WINEPREFIX="$1" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
}

# The cross compiler of an architecture.
mingw_cxx() { echo "$1-w64-mingw32-g++-posix"; }
