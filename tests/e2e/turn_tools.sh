# Shared by the journeys of the learner's turn: clicks on the window's
# controls, recordings of a sound device and what they hold, and the
# countdown's ring and other colours in a picture. Source it after program.sh, once $window is known.

readonly rate=22050 # of the recordings
now() { date +%s.%N; }

click() {
  xdotool mousemove --window "$window" "$1" "$2"
  sleep 0.2
  xdotool mousedown 1
  sleep 0.3
  xdotool mouseup 1
  sleep "$3"
}
# The middle of a control, in pixels of the window, from its place in twips
# inside its container at (left, top) twips; 15 twips a pixel.
click_control() { # container-left container-top left top width height wait
  click $((($1 + $3 + $5 / 2) / 15)) $((($2 + $4 + $6 / 2) / 15)) "$7"
}
readonly options_panel="5475 4455" # Picture9 in the window

# Records a device (a sink's monitor, a source) into a raw file; $recorded is
# the recording's first moment, as near as its first bytes tell.
record() { # device file
  parec --device="$1" --raw --format=s16le --rate=$rate --channels=1 --latency-msec=20 >"$2" &
  pids+=($!)
  for _ in $(seq 200); do [ -s "$2" ] && break; sleep 0.01; done
  recorded=$(now)
}

# A recording in 10 ms blocks, a line each: its time, and "V" the verse's
# 525 Hz tone, "S" any other loud sound (a take, the beep), "-" quiet.
sound_blocks() { # raw file
  sox -t raw -r $rate -e signed -b 16 -c 1 "$1" -t dat - |
    awk -v block=$((rate / 100)) '
      /^;/ { next }
      {
        v = $2; sum += v * v
        if (n > 0 && (v < 0) != (last < 0)) cross++
        last = v; n++
      }
      n == block {
        rms = sqrt(sum / n) * 32768; pitch = cross / 2 * 100
        kind = rms < 100 ? "-" : (pitch > 495 && pitch < 555 ? "V" : "S")
        printf "%.2f %s\n", t, kind
        t += 0.01; n = 0; sum = 0; cross = 0
      }'
}
# Runs of each kind of block, joined over gaps of up to 0.4 s, longer than
# 0.3 s, in order: kind, start, end.
sound_runs() { # blocks file
  for kind in V S; do
    awk -v kind=$kind '
      $2 != kind { next }
      { if (start != "" && $1 - end <= 0.4) { end = $1 + 0.01; next }
        if (start != "") print kind, start, end
        start = $1; end = $1 + 0.01 }
      END { if (start != "") print kind, start, end }' "$1"
  done | awk '$3 - $2 > 0.3' | sort -k2 -n
}

# How many pixels of a picture are near a colour.
coloured() { # picture red green blue
  convert "$1" -depth 8 rgb:- | od -An -v -tu1 -w3 |
    awk -v r="$2" -v g="$3" -v b="$4" '($1 - r) ^ 2 + ($2 - g) ^ 2 + ($3 - b) ^ 2 < 1600 { n++ } END { print n + 0 }'
}

# How many pixels of a picture of the reciting indicator's place (68 x 65)
# have the countdown ring's colours (gold, and the dim track); the reciting
# indicator has only a thin gold ring.
ring_pixels() { # picture
  convert "$1" ppm:- | tail -c $((68 * 65 * 3)) | od -An -v -tu1 -w3 | awk '
    {
      gold = ($1 - 201) ^ 2 + ($2 - 166) ^ 2 + ($3 - 70) ^ 2 < 900
      track = ($1 - 59) ^ 2 + ($2 - 106) ^ 2 + ($3 - 95) ^ 2 < 900
      if (gold || track) n++
    }
    END { print n + 0 }'
}
