#!/bin/sh
# Fails unless each plug-in's only exported symbol is mexFunction. The tool
# given first is nm for ELF plug-ins (their defined dynamic symbols) or
# objdump for Windows DLLs (their export name table); a DLL must also import
# DisableThreadLibraryCalls, which only our DllMain calls, to show that it
# is compiled in.
tool=$1
shift
status=0
for plugin in "$@"; do
  case $tool in
  *objdump)
    table=$("$tool" -p "$plugin")
    symbols=$(printf '%s\n' "$table" | awk '/^\[Ordinal\/Name Pointer\] Table/ {t = 1; next}
                                             t && NF == 0 {t = 0}
                                             t {print $NF}' | sort -u | tr '\n' ' ')
    if ! printf '%s\n' "$table" | grep -q '[[:space:]]DisableThreadLibraryCalls$'; then
      echo "FAIL: $plugin does not call DisableThreadLibraryCalls: our DllMain is not in it"
      status=1
    fi
    ;;
  *)
    symbols=$("$tool" -D --defined-only "$plugin" | awk '{print $NF}' | sort -u | tr '\n' ' ')
    ;;
  esac
  if [ "$symbols" != "mexFunction " ]; then
    echo "FAIL: $plugin exports: $symbols"
    status=1
  else
    echo "ok: $plugin exports only mexFunction"
  fi
done
exit $status
