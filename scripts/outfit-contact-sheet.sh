#!/bin/bash
# Draws docs/screens/outfit-rules.png: one outfit a cell, each showing a rule
# of the outfit designer, dressed through the app's scripted mode (headless)
# and cut out of its screenshot. Needs a build (default: build/) and
# ImageMagick. Usage: scripts/outfit-contact-sheet.sh [BUILD_DIR]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$here/build}" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
mkdir -p "$HOME"

# caption|gender|presses: "section:Item" separated by ";", "break" for the
# Break button, "gun off" presses the last gun again.
outfits=(
  "Suit, gloves, gun: glove raised|female|4:Green Fullsuit;5:White Gloves;20:Laser Pistol"
  "Gun put away: glove hangs|female|4:Green Fullsuit;5:White Gloves;20:Laser Pistol;20:Laser Pistol"
  "Ghost ring: sleeve raised|male|5:Ghost Ring;3:Striped Sailor Shirt;20:Water Gun"
  "Mittens, gun: raised hand bare|male|5:Green Mittens;3:Red T-Shirt;20:Laser Pistol"
  "Gun put away: mittens back|male|20:Laser Pistol;5:Green Mittens;3:Red T-Shirt;20:Laser Pistol"
  "Break: two hats, one arm up|male|break;0:Wizard Hat;0:Party Hat;20:Laser Pistol"
  "Knight Helmet hides the head|male|0:Knight Helmet;3:Leather Jacket"
  "Dunce Cap: dumb head, beard|male|0:Dunce Cap;8:Brown Beard"
  "Kestra: armour's weapon, base|female|17:Kestra Gold Armour;20:Laser Pistol"
  "A mount under its rider|male|23:Brown Horse;16:Red Hoodie"
  "Frost Skates: their base|female|2:Frost Skates;3:Pink Blouse"
  "Lava Lord: skin colour|male|3:Lava Lord Shirt;0:Cowboy Hat"
  "Halo keeps the hair|female|21:Pink Mohawk;0:Halo"
  "Cap: hair under the hat|female|21:Pink Mohawk;0:Red Cap"
  "Alien In Head: no brows|male|0:Alien In Head"
  "Space Suit: shirt and pants|male|1:Blue Jeans;4:Space Suit"
  "Long pants cover the legs|male|1:Blue Jeans;3:Red T-Shirt"
  "Dungarees cover the legs|female|4:Red Dungarees"
  "Bird Tribe Legs replace the legs|female|2:Bird Tribe Legs;3:Pink Blouse"
  "Pumpkin Head hides the head|male|10:Pumpkin Head;1:Cargo Pants"
  "Fullsuit: glasses, beard, cap over it|female|4:Green Fullsuit;11:Round Glasses;8:Brown Beard;0:Red Cap"
  "Shadowsuit: mask over it|male|4:Shadowsuit;10:Ninja Mask"
)

cells=()
for i in "${!outfits[@]}"; do
  IFS='|' read -r caption gender presses <<<"${outfits[$i]}"
  script="$work/outfit$i.script"
  {
    echo "frames 2"; echo "click setBtn"; echo "wait 1"; echo "click setStartBtn"; echo "wait 2"
    echo "click ${gender}Btn"; echo "frames 2"
    IFS=';' read -ra steps <<<"$presses"
    for step in "${steps[@]}"; do
      if [[ "$step" == break ]]; then echo "click breakBtn"; echo "frames 1"; continue; fi
      echo "click section${step%%:*}"; echo "frames 1"; echo "click \"${step#*:}\""; echo "frames 1"
    done
    # The pointer away from the buttons, so no name tip is drawn.
    echo "mouse 5 5"; echo "frames 2"
    echo "screenshot $work/shot$i.png"
  } >"$script"
  (cd "$work" && "$build/quorvel-tools" --script "$script" --headless >/dev/null 2>&1)
  convert "$work/shot$i.png" -crop 600x660+90+60 +repage -resize 50% "$work/cell$i.png"
  cells+=(-label "$caption" "$work/cell$i.png")
done
montage "${cells[@]}" -tile 4x -geometry +12+12 -font DejaVu-Sans -pointsize 13 -background '#20242e' -fill white \
  "$here/docs/screens/outfit-rules.png"
echo "wrote $here/docs/screens/outfit-rules.png"
