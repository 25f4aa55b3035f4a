#!/bin/sh
# Fails unless each plug-in's only defined dynamic symbol is mexFunction.
nm=$1
shift
status=0
for plugin in "$@"; do
  symbols=$("$nm" -D --defined-only "$plugin" | awk '{print $NF}' | sort -u | tr '\n' ' ')
  if [ "$symbols" != "mexFunction " ]; then
    echo "FAIL: $plugin exports: $symbols"
    status=1
  else
    echo "ok: $plugin exports only mexFunction"
  fi
done
exit $status
