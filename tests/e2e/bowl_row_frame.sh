#!/usr/bin/env bash
# The bowl row's pictures show whole at every screen from 4:3 to 21:9: at
# 2560x1080 only the top 54 % of a bowl's square lies on the screen, so
# everything below the top half of each picture must be plain white ground.
# Usage: bowl_row_frame.sh <program folder>
set -euo pipefail
IMAGES=$1/Images
for name in EmptyBowl 1Fruit 2Fruit 3Fruit 4Fruit 5Fruit 6Fruit 7Fruit FullBowl DonutBowl; do
    picture=$IMAGES/$name.jpg
    read -r width height < <(identify -format '%w %h\n' "$picture")
    [ "$width" = "$height" ] || { echo "FAIL: $name.jpg is ${width}x${height}, not square" >&2; exit 1; }
    # The darkest value of any channel in the lower half (JPEG leaves a
    # little noise near edges, so "white" is 240 and more).
    darkest=$(convert "$picture" -crop "${width}x$((height / 2))+0+$((height / 2))" +repage \
        -separate -evaluate-sequence min -format '%[fx:int(255*minima)]' info:)
    [ "$darkest" -ge 240 ] || { echo "FAIL: $name.jpg has picture below its top half (darkest $darkest)" >&2; exit 1; }
    # and the top half holds the bowl.
    top=$(convert "$picture" -crop "${width}x$((height / 2))+0+0" +repage -colorspace gray \
        -format '%[fx:int(255*minima)]' info:)
    [ "$top" -lt 200 ] || { echo "FAIL: $name.jpg shows no bowl in its top half" >&2; exit 1; }
done
echo "bowl row pictures: ok"
