#!/usr/bin/env bash
# A stand-in for the desktop's file chooser (zenity), put first on PATH by the
# real-window test: it answers a chooser as a player would, from files of the
# folder named by STANDIN_DIR:
#   save-path, load-path   the path chosen in a Save or a Load chooser
#   hold                   while it exists, the chooser stays open
#   asked                  each chooser asked for is added to it, a line each
# A chooser without its path file is cancelled (exit code 1).
set -u
dir=${STANDIN_DIR:?}
case " $* " in
  *" --help-file-selection "*)
    echo "  --confirm-overwrite"
    exit 0
    ;;
esac
kind=load
case " $* " in
  *" --save "*) kind=save ;;
esac
echo "$kind" >>"$dir/asked"
while [ -e "$dir/hold" ]; do
  sleep 0.05
done
[ -f "$dir/$kind-path" ] || exit 1
cat "$dir/$kind-path"
