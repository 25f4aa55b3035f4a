#!/bin/sh
# Fails unless every CI step in .ci/steps/ has a number of its own and is
# listed in docs/developing.md ("CI steps").
root=$1
status=0
numbers=$(ls "$root"/.ci/steps/*.sh | sed 's|.*/||; s|-.*||' | sort)
shared=$(echo "$numbers" | uniq -d)
if [ -n "$shared" ]; then
  echo "FAIL: CI steps share the number(s) $shared"
  status=1
fi
for step in "$root"/.ci/steps/*.sh; do
  name=$(basename "$step")
  if grep -q "^- \`$name\`" "$root/docs/developing.md"; then
    echo "ok: $name is listed"
  else
    echo "FAIL: $name is not listed in docs/developing.md"
    status=1
  fi
done
exit $status
