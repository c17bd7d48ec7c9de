#!/usr/bin/env bash
# Recreates the program's artwork from scratch with ImageMagick's `convert`:
#   logo.bmp                   the window's logo, 110 x 59, 24-bit uncompressed BMP
#   icons/mainicon-<N>.png     the program icon, N = 16, 24, 32, 48, 64, 128, 256, 32-bit RGBA
#   windows/mainicon.ico       the Windows icon, made from those PNGs by windows/make-icon.py:
#                              256 px as PNG, 64 px in 32-bit colour, 48, 32, 24 and 16 px each
#                              in 256 colours and in 32-bit colour
#   icons/mainicon.svg         the program icon as a scalable drawing, on the 48 px grid
#
# Usage: resources/make-artwork.sh        (writes next to this script)
#
# The logo is shown in a 109 x 56 box at its own size, top-left aligned, so
# its rightmost column and its bottom three rows are never visible: nothing
# of the design is placed there.
#
# The output is reproducible: metadata and time stamps are stripped.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
out_logo="$here/logo.bmp"
icon_dir="$here/icons"

command -v convert >/dev/null || { echo "make-artwork.sh: ImageMagick 'convert' is required" >&2; exit 1; }
command -v python3 >/dev/null || { echo "make-artwork.sh: python3 is required" >&2; exit 1; }

# A font file by fontconfig pattern, with a fixed Debian path as fallback.
font_file() {
    local pattern=$1 fallback=$2 file=""
    if command -v fc-match >/dev/null; then
        file=$(fc-match -f '%{file}' "$pattern" 2>/dev/null || true)
    fi
    if [[ -z $file || ! -f $file ]]; then file=$fallback; fi
    [[ -f $file ]] || { echo "make-artwork.sh: font not found: $pattern" >&2; exit 1; }
    printf '%s' "$file"
}

font_bold=$(font_file 'DejaVu Sans:bold' /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)

# Palette shared by logo and icon.
navy_top='#0f2a5c'      # tile / background, top
navy_bottom='#0a1d42'   # tile / background, bottom
cell_white='#ffffff'
cell_red='#ff0000'      # the colour of a set bit in the window
accent='#e8242b'        # accent line of the logo
caption_grey='#b9c6dd'  # small lettering of the logo

# Reproducible PNGs: no time chunks, no metadata.
png_opts=(-strip -define 'png:exclude-chunks=date,time')

# ---------------------------------------------------------------- logo ----
# Visible area: x 0..108, y 0..55. The design stays within about x 8..100,
# y 9..47, so the hidden column and rows carry only background.
make_logo() {
    local w=110 h=59
    convert -size "${w}x${h}" gradient:"$navy_top-$navy_bottom" \
        -font "$font_bold" -fill '#ffffff' -pointsize 25 -kerning 1 \
        -gravity North -annotate -1+3 'ULVOX' \
        -gravity NorthWest \
        +antialias -fill "$accent" -draw 'rectangle 10,33 98,34' -antialias \
        -font "$font_bold" -fill "$caption_grey" -pointsize 8 -kerning 1 \
        -gravity North -annotate +0+40 'ERROR CODES' \
        -gravity NorthWest \
        -alpha off -type truecolor -compress none -strip \
        "BMP3:$out_logo"
}

# ---------------------------------------------------------------- icon ----
# A rounded dark tile carrying a 4 x 4 grid of cells, a few of them red, as
# the window shows a decoded code. Each size is drawn on its own pixel grid
# (no scaling), so the cells stay crisp down to 16 px.
#
# Red cells, row by row from the top, column by column from the left.
red_cells=("0 1" "1 3" "2 0" "3 2")

is_red() {
    local rc
    for rc in "${red_cells[@]}"; do [[ $rc == "$1 $2" ]] && return 0; done
    return 1
}

# make_icon SIZE CELL GAP OFFSET CORNER
#   CELL: cell edge in pixels, GAP: pixels between cells,
#   OFFSET: first cell's left/top pixel, CORNER: the tile's corner
#   rounding, as `roundrectangle` takes it.
make_icon() {
    local s=$1 c=$2 g=$3 o=$4 r=$5
    local draws=() row col x0 y0 x1 y1 colour
    for row in 0 1 2 3; do
        for col in 0 1 2 3; do
            x0=$(( o + col * (c + g) )); y0=$(( o + row * (c + g) ))
            x1=$(( x0 + c - 1 ));        y1=$(( y0 + c - 1 ))
            if is_red "$row" "$col"; then colour=$cell_red; else colour=$cell_white; fi
            draws+=(-fill "$colour" -draw "rectangle $x0,$y0 $x1,$y1")
        done
    done
    # The tile: a vertical gradient clipped to a rounded square that covers
    # whole pixels (edges on pixel boundaries, corners anti-aliased).
    local e
    e=$(awk -v s="$s" 'BEGIN { printf "%.1f", s - 0.5 }')
    convert -size "${s}x${s}" gradient:"$navy_top-$navy_bottom" \
        \( -size "${s}x${s}" xc:black -fill white \
           -draw "roundrectangle -0.5,-0.5 $e,$e $r,$r" \) \
        -alpha off -compose CopyOpacity -composite -compose Over \
        +antialias "${draws[@]}" \
        "${png_opts[@]}" "PNG32:$icon_dir/mainicon-$s.png"
}

# make_svg_icon SIZE CELL GAP OFFSET CORNER: the same drawing as make_icon, as SVG with a view
# box of SIZE, so a renderer that scales it meets the pixel grid of that size.
make_svg_icon() {
    local s=$1 c=$2 g=$3 o=$4 r=$5 row col colour
    {
        printf '<?xml version="1.0" encoding="UTF-8"?>\n'
        printf '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n' \
            "$s" "$s" "$s" "$s"
        printf '  <defs>\n    <linearGradient id="tile" x1="0" y1="0" x2="0" y2="1">\n'
        printf '      <stop offset="0" stop-color="%s"/>\n' "$navy_top"
        printf '      <stop offset="1" stop-color="%s"/>\n' "$navy_bottom"
        printf '    </linearGradient>\n  </defs>\n'
        printf '  <rect width="%d" height="%d" rx="%d" fill="url(#tile)"/>\n' "$s" "$s" "$r"
        for row in 0 1 2 3; do
            for col in 0 1 2 3; do
                if is_red "$row" "$col"; then colour=$cell_red; else colour=$cell_white; fi
                printf '  <rect x="%d" y="%d" width="%d" height="%d" fill="%s"/>\n' \
                    $((o + col * (c + g))) $((o + row * (c + g))) "$c" "$c" "$colour"
            done
        done
        printf '</svg>\n'
    } >"$icon_dir/mainicon.svg"
}

make_icons() {
    mkdir -p "$icon_dir"
    #         size cell gap offset corner
    make_icon 16   2    1   2      4
    make_icon 24   4    1   2      5
    make_icon 32   5    2   3      7
    make_icon 48   8    2   5      10
    make_icon 64   11   2   7      13
    make_icon 128  22   4   14     27
    make_icon 256  44   8   28     54
    make_svg_icon 48 8  2   5      10
    python3 "$here/windows/make-icon.py"
}

make_logo
make_icons
echo "make-artwork.sh: wrote logo.bmp, icons/ and windows/mainicon.ico in $here"
