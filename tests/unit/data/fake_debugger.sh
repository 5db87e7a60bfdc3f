#!/bin/sh
# Stands in for a just-in-time debugger: records its arguments in $FAKE_DEBUGGER_LOG, then
# signals the descriptor named by its last argument ("write") or just closes it ("close").
printf '%s\n' "$@" >"$FAKE_DEBUGGER_LOG"
eval "last=\${$#}"
case $FAKE_DEBUGGER_MODE in
  close) eval "exec $last>&-" ;;
  *) printf 'attached' >&"$last" ;;
esac
