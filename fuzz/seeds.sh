#!/usr/bin/env bash
# Makes the seed corpora of the harnesses from the files the game ships (and the test fixtures),
# plus the committed regression inputs: fuzz/seeds.sh OUT_DIR. Each harness gets OUT_DIR/<name>/.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
OUT="$1"
mkdir -p "$OUT"
for h in xml_loader plist armature picture_header input_script command_line; do
  mkdir -p "$OUT/$h"
  if [ -d "$ROOT/fuzz/regressions/$h" ]; then cp "$ROOT/fuzz/regressions/$h"/* "$OUT/$h"/ 2>/dev/null || true; fi
done

# xml_loader: the first byte names the loader (the order of fuzz/xml_loader.cpp).
LOADERS=(Scene.xml Guns.xml Balls.xml Survival.xml Skill.xml Boss.xml MapPos.xml Shop.xml CharString.xml
         SpecialItems.xml NormalItem.xml Award.xml DailyAward.xml SceneSpecialDes.xml SceneBossSpecialSkill.xml
         DailyBossScene.xml DailyBossAward.xml DailyTask.xml Achievement.xml ItemLevel.xml)
n=0
while IFS= read -r -d '' f; do
  base="$(basename "$f")"
  for i in "${!LOADERS[@]}"; do
    if [ "${LOADERS[$i]}" = "$base" ]; then
      { printf "\\x$(printf %02x "$i")"; cat "$f"; } > "$OUT/xml_loader/seed-$n"
      n=$((n + 1))
    fi
  done
done < <(find "$ROOT/assets/data" "$ROOT/tests/fixtures" -name '*.xml' -print0)

find "$ROOT/assets" "$ROOT/tests/fixtures" -name '*.plist' -exec cp -t "$OUT/plist" {} +
find "$ROOT/assets" "$ROOT/tests/fixtures" -name '*.ExportJson' -exec cp -t "$OUT/armature" {} +
# Picture heads: the header check reads only the first bytes.
k=0
while IFS= read -r f; do
  head -c 2048 "$f" > "$OUT/picture_header/head-$k"
  k=$((k + 1))
done < <(find "$ROOT/assets" "$ROOT/tests/fixtures" \( -name '*.png' -o -name '*.jpg' \) | sort | awk 'NR % 20 == 1')
find "$ROOT/tests/fixtures" -name '*.txt' -exec cp -t "$OUT/input_script" {} +
printf '1 tap 400 240\n2 back\n# a comment\n30 down 1 2\n31 move 3 4\n32 up 5 6\n' > "$OUT/input_script/basic"

args() { local out="$1"; shift; local first=1; : > "$out"; for a in "$@"; do
  if [ $first -eq 0 ]; then printf '\0' >> "$out"; fi; printf '%s' "$a" >> "$out"; first=0; done; }
args "$OUT/command_line/stage" --headless --stage 6 --seed 1 --autoplay --until won --dump every:30,end
args "$OUT/command_line/store" --headless --store /tmp/x.db --set Coin=5 --set Star1=3 --time 1700000000 --fps 30
args "$OUT/command_line/data" --headless --data /tmp --only-data --data-report --frames 100 --screenshot 5:/tmp/a.png
args "$OUT/command_line/misc" --headless --input /tmp/in.txt --plugin-log /tmp/p.log --signed-in 1 --until lost
