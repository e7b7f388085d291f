#!/usr/bin/env bash
# Installs what is missing, builds the program and its helpers (not the tests:
# ./test.sh builds everything), installs the program's files into the program
# folder, lays down a fresh database there when none is there, puts the
# program into the desktop's menu, and starts it. Needs a display (X11 or
# Wayland).
#
#   ./run.sh                 the program folder is ~/GT430
#   GT430_HOME=DIR ./run.sh  another program folder (outside this clone)
#   ./run.sh --autostart     also starts the program at every login
#   ./run.sh --no-start      installs and updates, but does not start it
#
# An upgrade (git pull, ./run.sh) replaces the program's files and never
# touches the data: the database, setting.dat, GT430.waiting, Pictures/, the
# COMn links and the log stay as they are.
set -euo pipefail
cd "$(dirname "$0")"
source_dir=$(pwd -P)

autostart=no
start=yes
for argument in "$@"; do
  case "$argument" in
    --autostart) autostart=yes ;;
    --no-start) start=no ;;
    -h | --help)
      sed -n '2,15p' "$0" | sed 's/^# \{0,1\}//'
      exit 0
      ;;
    *)
      echo "run.sh: unknown option '$argument' (--help lists them)" >&2
      exit 2
      ;;
  esac
done

folder=$(realpath -m "${GT430_HOME:-$HOME/GT430}")
case "$folder/" in
  "$source_dir"/*)
    echo "run.sh: the program folder $folder lies inside the source tree: a clean build or a new clone would take the data with it." >&2
    echo "Name another one: GT430_HOME=DIR ./run.sh" >&2
    exit 2
    ;;
esac
mkdir -p "$folder"

./tools/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)" --target gt430 gt430-newdb gt430-simulator gt430-report gt430-backup program_files program_icons

# The running program's folder lock: its files are not replaced under it.
if ! flock --nonblock "$folder" true; then
  echo "run.sh: GT-430 is running in $folder; end it (View > Exit) and run ./run.sh again." >&2
  exit 3
fi

# The data of a program folder that was the build tree (build/bin, before the
# program had a folder of its own) goes along once; build/bin keeps its copy.
if [ ! -e "$folder/GT430.mdb" ] && [ -e build/bin/GT430.mdb ] && flock --nonblock build/bin true; then
  echo "Copying the data of build/bin into $folder"
  for item in build/bin/{GT430.mdb,GT430.mdb-wal,GT430.mdb-shm,setting.dat,GT430.waiting,Pictures} build/bin/COM[0-9]*; do
    if [ -e "$item" ] || [ -L "$item" ]; then
      cp -a --no-clobber "$item" "$folder/"
    fi
  done
fi

cmake --install build --prefix "$folder"
cmake --install build --prefix "$folder" --component menu
if [ "$autostart" = yes ]; then
  cmake --install build --prefix "$folder" --component autostart
fi
"$folder/gt430-newdb" "$folder"
if [ "$start" = yes ]; then
  exec "$folder/gt430"
fi
