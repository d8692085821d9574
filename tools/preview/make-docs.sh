#!/bin/sh
# make-docs.sh BUILD_DIR: renders the built pictures of BUILD_DIR/bin/pixmaps
# as the PNG files under docs/, so that the art can be seen without building.
set -eu
build=$(cd "$1" && pwd)
px=$build/bin/pixmaps
tools=$build/tools
docs=$(cd "$(dirname "$0")/../../docs" && pwd)
png=$tools/zav_xpm2png
montage=$tools/zav_montage

# Faces at the smallest card (38 x 53: the 48 x 68 sheet as the program shrinks
# it), shown twice as large, and at the largest card (108 x 150).
$png "$px/faces/standard-48.xpm" "$docs/faces-smallest-38x53.png" 494x212
$png "$docs/faces-smallest-38x53.png" "$docs/faces-smallest-38x53-zoomed.png" 2
$png "$px/faces/standard-108.xpm" "$docs/faces-largest-108x150.png"
$png "$px/faces/fourcolour-72.xpm" "$docs/faces-alternative-72x100.png"
$png "$px/faces/standard-hilite2.xpm" "$docs/faces-hilited.png" 1 0 150 1404 150
$montage "$docs/card-backs.png" 10 "$px"/backs/*.xpm "$px/faces/special.xpm"
$montage "$docs/buttons.png" 8 \
  "$px/table/new-game.xpm" "$px/table/new-game-pressed.xpm" "$px/table/give-up.xpm" "$px/table/give-up-pressed.xpm" \
  "$px/table/help.xpm" "$px/table/help-pressed.xpm" "$px/table/draw.xpm" "$px/table/draw-pressed.xpm" \
  "$px/table/redeal.xpm" "$px/table/redeal-pressed.xpm" "$px/table/dead-gap.xpm" "$px/table/slot.xpm" \
  "$px/table/score-frame.xpm" "$px/table/icon.xpm" "$px"/table/digit-*.xpm "$px/table/colon.xpm" "$px/table/minus.xpm"
$png "$docs/buttons.png" "$docs/buttons.png" 2
$png "$px/help/klondike.xpm" "$docs/help-screen-klondike.png"
$png "$px/dialogs/splash.xpm" "$docs/splash.png"
$montage "$docs/dialog-pictures.png" 11 "$px"/dialogs/status-*.xpm "$px/dialogs/mascot.xpm" \
  "$px/dialogs/no-cheating.xpm" "$px/dialogs/help-side.xpm" "$px/dialogs/hand-left.xpm" "$px/dialogs/hand-right.xpm" \
  "$px/dialogs/header-games.xpm" "$px/titles/klondike.xpm" "$px/table/poker-points.xpm" "$px/table/calculation-order.xpm"
$montage "$docs/backgrounds.png" 6 "$px"/backgrounds/ardo-37.xpm "$px"/backgrounds/clubs-spades.xpm \
  "$px"/backgrounds/granite.xpm "$px"/backgrounds/hearts-diamonds.xpm "$px"/backgrounds/wood.xpm "$px"/*dice.xpm
