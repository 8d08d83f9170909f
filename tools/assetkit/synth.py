"""A small synthesizer: oscillators, envelopes, noise and filters over float sample lists,
plus the WAV writer and the MP3 encoding through lame. Pure Python, deterministic."""
import math
import os
import struct
import subprocess
import tempfile
import wave

RATE = 44100


class Noise:
    """Deterministic white noise (xorshift), so every run writes the same sound."""
    def __init__(self, seed=1):
        self.s = seed or 1

    def __call__(self):
        x = self.s
        x ^= (x << 13) & 0xFFFFFFFF
        x ^= x >> 17
        x ^= (x << 5) & 0xFFFFFFFF
        self.s = x
        return x / 2147483648.0 - 1.0


def midi_hz(note):
    return 440.0 * 2 ** ((note - 69) / 12)


def osc(kind, phase):
    p = phase % 1.0
    if kind == "sine":
        return math.sin(2 * math.pi * p)
    if kind == "tri":
        return 4 * p - 1 if p < 0.5 else 3 - 4 * p
    if kind == "saw":
        return 2 * p - 1
    if kind == "square":
        return 1.0 if p < 0.5 else -1.0
    raise ValueError(kind)


def adsr(t, dur, a, d, s, r):
    """Envelope level at time t of a note held for dur seconds."""
    if t < a:
        return t / a if a else 1.0
    if t < a + d:
        return 1 - (1 - s) * (t - a) / d
    if t < dur:
        return s
    return max(0.0, s * (1 - (t - dur) / r)) if r else 0.0


def add_note(buf, start, dur, hz, amp, kind="sine", env=(0.005, 0.1, 0.6, 0.2), wrap=True,
             detune=0.0, lp=None, glide=None):
    """Mixes one note into buf at `start` seconds; with wrap, its tail continues at the
    beginning of the buffer, so a loop rendered this way has no seam."""
    a, d, s, r = env
    n = int((dur + r) * RATE)
    i0 = int(start * RATE)
    size = len(buf)
    ph, ph2, y = 0.0, 0.25, 0.0
    k = 1 - math.exp(-2 * math.pi * lp / RATE) if lp else 1.0
    for i in range(n):
        t = i / RATE
        f = hz if glide is None else hz + (glide - hz) * min(1.0, t / dur)
        ph += f / RATE
        v = osc(kind, ph)
        if detune:
            ph2 += f * (1 + detune) / RATE
            v = 0.5 * (v + osc(kind, ph2))
        if lp:
            y += k * (v - y)
            v = y
        idx = i0 + i
        if idx >= size:
            if not wrap:
                break
            idx %= size
        buf[idx] += v * amp * adsr(t, dur, a, d, s, r)


def add_noise(buf, start, dur, amp, decay, lp=None, hp=None, seed=7, wrap=True):
    noise = Noise(seed)
    n = int(dur * RATE)
    i0 = int(start * RATE)
    y = yh = prev = 0.0
    k = 1 - math.exp(-2 * math.pi * lp / RATE) if lp else 1.0
    kh = math.exp(-2 * math.pi * hp / RATE) if hp else 0.0
    for i in range(n):
        v = noise()
        if lp:
            y += k * (v - y)
            v = y
        if hp:
            yh = kh * (yh + v - prev)
            prev = v
            v = yh
        idx = i0 + i
        if idx >= len(buf):
            if not wrap:
                break
            idx %= len(buf)
        buf[idx] += v * amp * math.exp(-i / RATE / decay)


def normalize(buf, peak=0.89):
    m = max(1e-9, max(abs(v) for v in buf))
    g = peak / m
    return [v * g for v in buf]


def soft_clip(buf, drive=1.4):
    t = math.tanh(drive)
    return [math.tanh(v * drive) / t for v in buf]


def fade_edges(buf, ms=4.0):
    n = int(RATE * ms / 1000)
    for i in range(n):
        g = i / n
        buf[i] *= g
        buf[-1 - i] *= g
    return buf


def write_wav(buf, path):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, v)) * 32767)) for v in buf))


def encode_mp3(buf, out_path, kbps):
    os.makedirs(os.path.dirname(out_path), exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "s.wav")
        write_wav(buf, wav)
        subprocess.run(["lame", "--quiet", "--noreplaygain", "-m", "m", "-b", str(kbps), "--cbr",
                        wav, out_path], check=True)
