#!/usr/bin/python3
"""Writes the app's sounds into assets/sounds/: click.wav, the soft tick of a button press.

A 40 ms mono 16-bit 44.1 kHz WAV: a short sine burst that falls from 1.6 to 1.1 kHz under a
fast exponential decay, quiet enough to repeat on every tap. The output is committed; running the
script again gives the same bytes. Only the standard library is used.
"""
import math
import os
import struct
import wave

RATE = 44100
SECONDS = 0.040


def click():
    samples = []
    phase = 0.0
    count = int(RATE * SECONDS)
    for i in range(count):
        t = i / RATE
        frequency = 1100.0 + 500.0 * math.exp(-t / 0.008)
        phase += 2.0 * math.pi * frequency / RATE
        attack = min(1.0, t / 0.0015)
        envelope = attack * math.exp(-t / 0.009)
        samples.append(int(round(0.35 * 32767 * envelope * math.sin(phase))))
    return samples


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    folder = os.path.join(root, "assets", "sounds")
    os.makedirs(folder, exist_ok=True)
    path = os.path.join(folder, "click.wav")
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(b"".join(struct.pack("<h", s) for s in click()))
    print("wrote " + os.path.relpath(path, root))


if __name__ == "__main__":
    main()
