# Sourced by the Wine tests after setting `prefix`: runs Windows programs
# in that prefix ($wine), quietly and without offering to install .NET or a
# browser engine, and names the Windows user's folders the app writes to:
# $user, $data (worlds), $pictures; forget_the_user empties them.
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" SDL_AUDIODRIVER=dummy
wine=${QT_WINE:-/usr/lib/wine/wine64}
windows_user=$(id -un)
user=$prefix/drive_c/users/$windows_user
data="$user/Documents/Quorvel Tools Data"
pictures="$user/Pictures/QuorvelToolsScreenshots"
forget_the_user() { rm -rf "$data" "$pictures" "$user/AppData/Local/quorvel-tools" "$user/AppData/Roaming/quorvel-tools"; }
