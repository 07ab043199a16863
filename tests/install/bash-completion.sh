#!/usr/bin/env bash
# Runs the bash completion the way bash does on each line of a table: COMP_LINE, COMP_POINT
# at its end, COMP_WORDS split as bash splits them (also at the colon of COMP_WORDBREAKS), and
# checks COMPREPLY and the options asked of readline.
# Usage, from the top folder: tests/install/bash-completion.sh COMPLETION_FILE (a build makes
# it: BUILD/packaging/kelvex.bash-completion)
set -euo pipefail
completion=$(realpath "$1")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/work/My Parts" "$scratch/work/My Prints" "$scratch/work/plain" \
    "$scratch/work/a:b/inner"
touch "$scratch/work/My Parts.prt.1" "$scratch/work/plain.txt"
# A folder whose name holds a line feed, beside folders named like its two lines.
mkdir -p "$scratch/odd/new" "$scratch/odd/line" "$scratch/odd/new"$'\n'line

# Line as typed | the words bash makes of it, split at "|" | the replies in readline's order
# (sorted), joined by commas, then the options asked of readline ("nospace", "filenames"). A
# line feed in a reply shows as \n.
cases=(
    'kelvex |kelvex||delete,purge,trail'
    'kelvex pu|kelvex|pu|purge'
    'kelvex --|kelvex|--|--help,--version'
    'kelvex /|kelvex|/|/?'
    'kelvex purge |kelvex|purge||/D:,/G,/L,/N:,/R,/T'
    'kelvex delete /|kelvex|delete|/|/E:,/G,/L,/R,/T'
    'kelvex trail /N|kelvex|trail|/N|/N: nospace'
    'kelvex purge /N:|kelvex|purge|/N|:|'
    'kelvex purge /N:3|kelvex|purge|/N|:|3|3'
    'kelvex delete /E:bom,lo|kelvex|delete|/E|:|bom,lo|bom,lo'
    'kelvex purge /N:3 |kelvex|purge|/N|:|3||/D:,/G,/L,/R,/T'
    'kelvex purge /n:3 /r /D:0 /|kelvex|purge|/n|:|3|/r|/D|:|0|/|/G,/L,/T'
    'kelvex trail /N:1 /G /L /T |kelvex|trail|/N|:|1|/G|/L|/T||My Parts,My Prints,a:b,plain filenames'
    'kelvex purge /N:1 My|kelvex|purge|/N|:|1|My|My Parts,My Prints filenames'
    'kelvex purge /N:1 My\ Pa|kelvex|purge|/N|:|1|My\ Pa|My Parts filenames'
    'kelvex purge /N:1 "My Pr|kelvex|purge|/N|:|1|"My Pr|My Prints filenames'
    'kelvex purge /N:1 a:|kelvex|purge|/N|:|1|a|:|b filenames'
    'kelvex purge /N:1 a:b/|kelvex|purge|/N|:|1|a|:|b/|b/inner filenames'
    'kelvex purge /us|kelvex|purge|/us|/usr filenames'
    'kelvex purge /N:1 /D:1 /R /G /L /T /us|kelvex|purge|/N|:|1|/D|:|1|/R|/G|/L|/T|/us|/usr filenames'
    'kelvex trail /N:1 pl|kelvex|trail|/N|:|1|pl|plain filenames'
    'kelvex purge /N:1 ../odd/|kelvex|purge|/N|:|1|../odd/|../odd/line,../odd/new,../odd/new\nline filenames'
    'kelvex purge /N:1 ../odd/new|kelvex|purge|/N|:|1|../odd/new|../odd/new,../odd/new\nline filenames'
    'kelvex unknown |kelvex|unknown||'
)

results=$(
    cd "$scratch/work"
    # shellcheck disable=SC2016
    bash --norc --noprofile -c '
        source "$1"
        shift
        compopt() { options+=("${2}"); }
        for case in "$@"; do
            IFS="|" read -r -a fields <<<"$case|"
            COMP_LINE=${fields[0]}
            COMP_POINT=${#COMP_LINE}
            # The last field is the expected answer, the rest after the line are the words.
            COMP_WORDS=("${fields[@]:1:${#fields[@]}-2}")
            COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
            COMPREPLY=()
            options=()
            _kelvex
            replies=("${COMPREPLY[@]//$'"'"'\n'"'"'/\\n}")
            mapfile -t sorted < <(printf "%s\n" "${replies[@]}" | LC_ALL=C sort)
            (IFS=,; echo "${sorted[*]} ${options[*]}")
        done
    ' _ "$completion" "${cases[@]}"
)

failures=0
i=0
while IFS= read -r said; do
    expected=${cases[i]##*|}
    said=${said% }
    said=${said# }
    if [ "$said" = "$expected" ]; then
        printf 'ok    %-45s -> %s\n' "'${cases[i]%%|*}'" "$said"
    else
        printf 'FAIL  %-45s -> %s (expected: %s)\n' "'${cases[i]%%|*}'" "$said" "$expected"
        failures=$((failures + 1))
    fi
    i=$((i + 1))
done <<<"$results"
[ "$i" -eq ${#cases[@]} ] || { echo "FAIL: $i answers for ${#cases[@]} lines"; exit 1; }
exit $((failures > 0))
