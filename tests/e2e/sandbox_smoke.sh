#!/usr/bin/env bash
# The sandbox in a real (virtual) window: 120 frames, then a screenshot that must be the window's size and
# show a picture rather than one flat colour. Skipped where there is no xvfb-run.
set -u
bin="$1"
width=540
height=960
if ! command -v xvfb-run >/dev/null 2>&1; then
    echo "SKIP: xvfb-run not found; the windowed sandbox was not run"
    exit 0
fi
# Mesa's GL driver leaks a few blocks at exit and is unloaded before the leak check could name it, so the
# windowed run checks memory errors only; the headless runs check the game's own code for leaks.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; [ -f "$work/run.log" ] && tail -n 20 "$work/run.log"; exit 1; }

timeout 300 xvfb-run -a -s "-screen 0 1280x1400x24" \
    "$bin" --sandbox --frames 120 --screenshot "$work/out.png" --data-dir "$work/data" >"$work/run.log" 2>&1
code=$?
[ "$code" -eq 0 ] || fail "the sandbox run exited with $code"
grep -q "running headless" "$work/run.log" && fail "no window under Xvfb: it ran headless"
[ -s "$work/out.png" ] || fail "no screenshot written"

if ! command -v python3 >/dev/null 2>&1; then
    echo "ok (python3 not found: PNG contents not checked)"
    exit 0
fi
python3 - "$work/out.png" "$width" "$height" <<'PY' || fail "screenshot check"
import struct, sys, zlib

path, want_w, want_h = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
data = open(path, "rb").read()
if data[:8] != b"\x89PNG\r\n\x1a\n":
    sys.exit("not a PNG")
pos, idat, header = 8, b"", None
while pos < len(data):
    length, kind = struct.unpack(">I4s", data[pos:pos + 8])
    body = data[pos + 8:pos + 8 + length]
    if kind == b"IHDR":
        header = struct.unpack(">IIBBBBB", body)
    elif kind == b"IDAT":
        idat += body
    pos += 12 + length
w, h, depth, color_type = header[:4]
if (w, h) != (want_w, want_h):
    sys.exit(f"screenshot is {w}x{h}, the window is {want_w}x{want_h}")
if depth != 8 or color_type not in (2, 6):
    sys.exit(f"unexpected PNG format: depth {depth}, colour type {color_type}")
bpp = 4 if color_type == 6 else 3
stride = w * bpp
raw = zlib.decompress(idat)
rows, prev = [], bytearray(stride)
for y in range(h):
    f = raw[y * (stride + 1)]
    line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
    for i in range(stride):
        a = line[i - bpp] if i >= bpp else 0
        b = prev[i]
        c = prev[i - bpp] if i >= bpp else 0
        if f == 1: line[i] = (line[i] + a) & 255
        elif f == 2: line[i] = (line[i] + b) & 255
        elif f == 3: line[i] = (line[i] + (a + b) // 2) & 255
        elif f == 4:
            p = a + b - c
            pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
            line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
    rows.append(bytes(line))
    prev = line
counts = {}
for line in rows[::4]:
    for x in range(0, stride, 4 * bpp):
        px = line[x:x + 3]
        counts[px] = counts.get(px, 0) + 1
total = sum(counts.values())
top = max(counts.values())
if len(counts) < 50 or top > 0.9 * total:
    sys.exit(f"the picture is nearly flat: {len(counts)} colours, the commonest covers {100 * top // total}%")
print(f"screenshot {w}x{h}, {len(counts)} colours sampled")
PY
echo "ok"
