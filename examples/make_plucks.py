#!/usr/bin/env python3
"""Writes plucks.wav, the bundled example clip: three seconds of stereo 16-bit audio at
44.1 kHz, synthesised here so it is ours to ship. Plucked strings and a soft synth note,
with silent gaps between them and a long decaying tail, give every effect something to do:
the flanger and rotary a bright spectrum, the compressor loud attacks, the gate quiet ends.

Run from anywhere: python3 examples/make_plucks.py [OUT.wav]. Only the standard library is
used, and the output is the same byte for byte on every run."""

import math
import os
import struct
import sys
import wave

RATE = 44100
SECONDS = 3.0
FRAMES = int(RATE * SECONDS)


class Noise:
    """A small linear congruential generator, so the clip never depends on a library's random."""

    def __init__(self, seed):
        self.state = seed

    def next(self):
        self.state = (self.state * 1103515245 + 12345) & 0x7FFFFFFF
        return self.state / 0x3FFFFFFF - 1.0


def pluck(freq, seconds, decay, seed, ring_seconds):
    """A plucked string: a burst of noise circulating in a damped delay line, dying away with
    the time constant ring_seconds and faded out over its last 40 ms."""
    period = RATE / freq
    length = int(period)
    frac = period - length
    noise = Noise(seed)
    line = [noise.next() for _ in range(length + 1)]
    out = []
    pos = 0
    previous = 0.0
    for _ in range(int(RATE * seconds)):
        a = line[pos % len(line)]
        b = line[(pos + 1) % len(line)]
        value = (1.0 - frac) * a + frac * b
        filtered = decay * 0.5 * (value + previous)
        previous = value
        line[pos % len(line)] = filtered
        out.append(value)
        pos += 1
    # A short fade-in removes the click of the raw noise burst.
    for i in range(min(64, len(out))):
        out[i] *= i / 64.0
    for i in range(len(out)):
        out[i] *= math.exp(-i / (ring_seconds * RATE))
    fade = min(int(0.04 * RATE), len(out))
    for i in range(fade):
        out[len(out) - fade + i] *= 1.0 - (i + 1) / fade
    return out


def synth(freq, seconds, seed_phase=0.0):
    """A soft band-limited sawtooth with attack and release, for a sustained note."""
    out = []
    total = int(RATE * seconds)
    attack = int(0.03 * RATE)
    release = int(0.25 * RATE)
    for i in range(total):
        t = i / RATE
        value = 0.0
        for k in range(1, 9):
            value += math.sin(2 * math.pi * freq * k * t + seed_phase * k) / k
        env = 1.0
        if i < attack:
            env = i / attack
        elif i > total - release:
            env = max(0.0, (total - i) / release)
        out.append(0.35 * value * env)
    return out


def place(mix, sound, start_seconds, gain, pan):
    """Adds a mono sound into the stereo mix; pan -1 is left, +1 right (constant power)."""
    angle = (pan + 1.0) * math.pi / 4.0
    left = gain * math.cos(angle)
    right = gain * math.sin(angle)
    start = int(start_seconds * RATE)
    for i, value in enumerate(sound):
        n = start + i
        if n >= FRAMES:
            break
        mix[0][n] += value * left
        mix[1][n] += value * right


def main():
    out_path = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "plucks.wav")
    mix = [[0.0] * FRAMES, [0.0] * FRAMES]
    # Silence, a low pluck, silence, a two-note chord, a synth note, silence, a last pluck ringing out.
    place(mix, pluck(110.0, 0.55, 0.996, 1, 0.15), 0.10, 0.9, -0.4)
    place(mix, pluck(329.63, 0.50, 0.994, 2, 0.12), 0.95, 0.6, 0.3)
    place(mix, pluck(415.30, 0.50, 0.994, 3, 0.12), 0.95, 0.5, -0.2)
    place(mix, synth(220.0, 0.45), 1.55, 0.5, 0.0)
    place(mix, pluck(164.81, 0.90, 0.9985, 4, 0.25), 2.05, 0.9, 0.2)

    peak = max(max(abs(v) for v in ch) for ch in mix)
    scale = 0.7 / peak  # peaks at about -3 dBFS
    frames = bytearray()
    for n in range(FRAMES):
        for ch in mix:
            sample = int(round(ch[n] * scale * 32767))
            frames += struct.pack("<h", max(-32768, min(32767, sample)))
    with wave.open(out_path, "wb") as f:
        f.setnchannels(2)
        f.setsampwidth(2)
        f.setframerate(RATE)
        f.writeframes(bytes(frames))


if __name__ == "__main__":
    main()
