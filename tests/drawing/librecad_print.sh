#!/usr/bin/env bash
# A real CAD program prints our DXF: LibreCAD's dxf2pdf makes a PDF of the
# block file (versions 4 and 40, every geometry, without the background,
# as the README advises for monochrome plotting), and a batch of three
# blocks inserted side by side; pdftoppm rasterises it, and zbarimg must
# read every text back; a batch label in Japanese prints in Japanese.
#   librecad_print.sh QRCODE_CLI
# Exit 77 (skipped) when LibreCAD, pdftoppm or zbarimg is missing.
set -uo pipefail
cli=$1
for tool in librecad pdftoppm zbarimg; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed (./test.sh installs it)"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work"
failures=0
for case in "4:HELLO LIBRECAD 4" "40:https://example.com/plot/40"; do
  version=${case%%:*} text=${case#*:}
  for geometry in modules rectangles hatch; do
    name="v$version-$geometry"
    "$cli" -f dxf -v "$version" --geometry "$geometry" --background none -o "$work/$name.dxf" "$text" || { echo "FAIL $name: qrcode-cli"; failures=$((failures + 1)); continue; }
    (cd "$work" && timeout 120 librecad dxf2pdf -a -o "$name.pdf" "$name.dxf" >"$name.log" 2>&1)
    pdftoppm -r 300 -png -singlefile "$work/$name.pdf" "$work/$name" 2>/dev/null
    read=$(zbarimg -q --raw "$work/$name.png" 2>/dev/null)
    if [ "$read" = "$text" ]; then
      echo "ok   $name: read back"
    else
      echo "FAIL $name: zbarimg read '$read'"; failures=$((failures + 1))
    fi
  done
done
# Many blocks in one drawing, inserted by the layout: every code on the page reads.
printf 'name,text\nQR_A,HELLO LIBRECAD A\n部屋 101,https://example.com/room/101\nPump-7,PUMP 7 EAST WING\n' > "$work/batch.csv"
"$cli" --batch "$work/batch.csv" -f dxf --layout 2 --background none -o "$work/batch.dxf" || { echo "FAIL batch: qrcode-cli"; failures=$((failures + 1)); }
(cd "$work" && timeout 120 librecad dxf2pdf -a -o batch.pdf batch.dxf >batch.log 2>&1)
pdftoppm -r 300 -png -singlefile "$work/batch.pdf" "$work/batch" 2>/dev/null
read=$(zbarimg -q --raw "$work/batch.png" 2>/dev/null | LC_ALL=C sort | tr '\n' '|')
expected='HELLO LIBRECAD A|PUMP 7 EAST WING|https://example.com/room/101|'
if [ "$read" = "$expected" ]; then
  echo "ok   batch: three codes read back"
else
  echo "FAIL batch: zbarimg read '$read'"; failures=$((failures + 1))
fi
# A Japanese label prints in Japanese: its text style gives LibreCAD a font
# that holds kanji, whose strokes darken far more of the page than the
# placeholder marks its standard font draws (the same file without the style).
printf 'name,text\n部屋 101,https://example.com/room/101\n' > "$work/label.csv"
"$cli" --batch "$work/label.csv" -f dxf --layout 1 --background none -o "$work/label.dxf"
python3 -c "import sys; d = open(sys.argv[1], 'rb').read(); open(sys.argv[2], 'wb').write(d.replace(b'  7\r\nunicode\r\n', b''))" \
  "$work/label.dxf" "$work/plain.dxf"
dark() {
  (cd "$work" && timeout 120 librecad dxf2pdf -a -o "$1.pdf" "$1.dxf" >"$1.log" 2>&1)
  pdftoppm -r 150 -gray -singlefile "$work/$1.pdf" "$work/$1" 2>/dev/null
  python3 -c "import sys; d = open(sys.argv[1], 'rb').read().split(b'\n', 3)[3]; print(sum(1 for b in d if b < 128))" "$work/$1.pgm"
}
styled=$(dark label) plain=$(dark plain)
if [ "$styled" -gt $((plain + 1000)) ]; then
  echo "ok   label: 部屋 drawn in a font that holds it ($styled dark pixels against $plain without the style)"
else
  echo "FAIL label: $styled dark pixels with the style, $plain without: the kanji are not drawn"; failures=$((failures + 1))
fi
[ "$failures" -eq 0 ]
