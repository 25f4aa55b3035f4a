# Shared by the CI steps (sourced from the top of the checkout):
#   jobs      compiles and tests at a time: one per core, at most 4
#   plugins   the plug-ins' names, in the order of plugins.txt
jobs=$(( $(nproc) < 4 ? $(nproc) : 4 ))
mapfile -t plugins < <(awk '!/^[[:space:]]*(#|$)/ { print $1 }' plugins.txt)
