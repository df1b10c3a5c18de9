#!/usr/bin/env bash
# Synthesises the three sound effects with sox and encodes them with lame into resources/sound/.
#
# Usage: tools/assets/sounds.sh [output folder]
# Every effect is mono, 44.1 kHz, peaks at -6 dBFS (so the MP3 never clips) and is encoded as
# 96 kbit/s CBR MP3 with a gapless header, so decoders give back the intended length.
# sox runs in repeatable mode without dither: the same script gives the same files.
set -euo pipefail

out=${1:-resources/sound}
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

SOX=(sox -R -D -V1)
RATE=(-r 44100 -c 1 -b 16)

# A fade of type l falls linearly in dB, i.e. an exponential decay: what a struck object does.

# button67: a soft wooden "tok" when a piece comes to rest. A sine whose pitch falls as it dies
# (which is what makes it a knock rather than a beep), its octave, and a breath of filtered
# noise for the contact, all gone within 70 ms.
"${SOX[@]}" -n "${RATE[@]}" "$work/tok_a.wav" synth 0.07 sine 820:480 fade l 0.002 0.07 0.068
"${SOX[@]}" -n "${RATE[@]}" "$work/tok_b.wav" synth 0.07 sine 1640:960 fade l 0.001 0.04 0.039 \
  pad 0 0.03 vol 0.35
"${SOX[@]}" -n "${RATE[@]}" "$work/tok_c.wav" synth 0.012 brownnoise lowpass 2500 \
  fade l 0.0005 0.012 0.0115 pad 0 0.058 vol 0.6
"${SOX[@]}" -m "$work/tok_a.wav" "$work/tok_b.wav" "$work/tok_c.wav" "$work/click.wav" \
  gain -n -9

# ping: a bright glassy ping when a piece strikes a slash. A high fundamental, its octave and a
# faint inharmonic partial that gives the glassy edge, ringing out in 0.4 s.
"${SOX[@]}" -n "${RATE[@]}" "$work/ping_a.wav" synth 0.4 sine 1976 fade l 0.002 0.4 0.395
"${SOX[@]}" -n "${RATE[@]}" "$work/ping_b.wav" synth 0.4 sine 3952 fade l 0.002 0.22 0.218 \
  pad 0 0.18 vol 0.3
"${SOX[@]}" -n "${RATE[@]}" "$work/ping_c.wav" synth 0.4 sine 5534 fade l 0.001 0.12 0.119 \
  pad 0 0.28 vol 0.12
"${SOX[@]}" -m "$work/ping_a.wav" "$work/ping_b.wav" "$work/ping_c.wav" "$work/ping.wav" \
  gain -n -8

# proriron: a cheerful rising arpeggio (G5 C6 E6 G6) landing on a C major chord, about 1 s.
# Each note is a soft mallet: a sine with a quieter octave, decaying exponentially.
calc() { awk "BEGIN { printf \"%.4f\", $1 }"; }
note() {  # note SEMITONES_FROM_A4 START LENGTH VOLUME
  local tone=$1 start=$2 len=$3 vol=$4 base="$work/n_$1_$2"
  "${SOX[@]}" -n "${RATE[@]}" "${base}_f.wav" synth "$len" sine "%$tone" \
    fade l 0.004 "$len" "$(calc "$len - 0.004")"
  "${SOX[@]}" -n "${RATE[@]}" "${base}_o.wav" synth "$(calc "$len * 0.5")" sine "%$((tone + 12))" \
    fade l 0.002 "$(calc "$len * 0.5")" "$(calc "$len * 0.5 - 0.002")" pad 0 "$(calc "$len * 0.5")" \
    vol 0.25
  "${SOX[@]}" -m "${base}_f.wav" "${base}_o.wav" "$base.wav" vol "$vol" \
    pad "$start" "$(calc "1.05 - $start - $len")"
  echo "$base.wav"
}
# semitones from A4: G5 10, C6 15, E6 19, G6 22, C7 27
parts=(
  "$(note 10 0.00 0.30 1.0)"
  "$(note 15 0.11 0.30 1.0)"
  "$(note 19 0.22 0.30 1.0)"
  "$(note 22 0.33 0.30 1.0)"
  "$(note 15 0.45 0.60 0.7)"
  "$(note 19 0.45 0.60 0.7)"
  "$(note 27 0.45 0.60 0.8)"
)
"${SOX[@]}" -m "${parts[@]}" "$work/jingle.wav" gain -n -6

encode() {  # encode WAV NAME
  lame --quiet --noreplaygain -m m -b 96 --resample 44.1 "$1" "$out/$2"
}
encode "$work/click.wav" button67.mp3
encode "$work/ping.wav" ping.mp3
encode "$work/jingle.wav" proriron.mp3

for f in button67 ping proriron; do
  lame --quiet --decode "$out/$f.mp3" "$work/check.wav"
  printf '%-9s %ss, peak %s\n' "$f" "$(soxi -D "$work/check.wav")" \
    "$(sox "$work/check.wav" -n stat 2>&1 | awk '/Maximum amplitude/ { print $3 }')"
done
