#!/usr/bin/env bash
# Prints every entry, with its change time, of the places where a desktop account keeps what
# Kelvex could touch: the trash, the settings folder, the menus and context-menu folders, the
# desktop, Wine's own prefix. ./test.sh takes one before the tests and one after: the two must
# be the same, as every test makes what it needs of an account in a temporary place.
set -euo pipefail
data=${XDG_DATA_HOME:-$HOME/.local/share}
config=${XDG_CONFIG_HOME:-$HOME/.config}
places=("$HOME/.morvik" "$data/Trash" "$data/applications" "$data/desktop-directories"
        "$data/kio" "$data/nautilus" "$data/nemo" "$data/icons" "$config/menus"
        "$config/mimeapps.list" "$HOME/Desktop" "$HOME/.wine")
for place in "${places[@]}"; do
    if [ -e "$place" ] || [ -L "$place" ]; then
        find "$place" -printf '%p %C@\n' 2>/dev/null || echo "$place unreadable"
    else
        echo "$place absent"
    fi
done | LC_ALL=C sort
