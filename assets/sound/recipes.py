"""Sound recipes: the seven effects and the two music loops (A minor; menu 84 bpm, battle
126 bpm, the same chords Am F C G). Run by the asset build; each sound is synthesized and
encoded to MP3."""
import math
import os
from concurrent.futures import ProcessPoolExecutor

from assetkit.synth import (RATE, add_noise, add_note, encode_mp3, fade_edges, midi_hz, normalize,
                            soft_clip)

CHORDS = [(57, 60, 64), (53, 57, 60), (48, 52, 55), (55, 59, 62)]   # Am F C G
BASS = [45, 41, 36, 43]


# The game never sets a volume, so the loops carry their level: 6 to 10 dB under the effects,
# so that shots and explosions stay clear over the music.
MUSIC_PEAK = 0.45


def silence(seconds):
    return [0.0] * int(seconds * RATE)


def turret_shot():
    b = silence(0.32)
    add_note(b, 0, 0.12, 160, 0.9, "sine", (0.001, 0.12, 0.0, 0.05), wrap=False, glide=45)
    add_noise(b, 0, 0.25, 0.7, 0.035, lp=3500, wrap=False, seed=3)
    add_noise(b, 0, 0.3, 0.3, 0.09, lp=700, wrap=False, seed=4)
    return soft_clip(normalize(b), 1.6)


def enemy_shot():
    b = silence(0.22)
    add_note(b, 0, 0.16, 880, 0.5, "square", (0.001, 0.15, 0.0, 0.03), wrap=False, glide=260, lp=3000)
    add_noise(b, 0, 0.08, 0.35, 0.02, lp=5000, wrap=False, seed=8)
    return normalize(b, 0.8)


def boom(seconds, low, amp_noise, seed):
    b = silence(seconds)
    add_note(b, 0, seconds * 0.5, low, 1.0, "sine", (0.002, seconds * 0.5, 0.0, 0.1), wrap=False, glide=low * 0.35)
    add_noise(b, 0, seconds, amp_noise, seconds * 0.22, lp=1800, wrap=False, seed=seed)
    add_noise(b, 0, seconds, amp_noise * 0.6, seconds * 0.08, lp=6000, wrap=False, seed=seed + 1)
    return b


def enemy_explode():
    return soft_clip(normalize(boom(0.7, 110, 0.9, 11)), 1.8)


def strike_explode():
    b = boom(1.1, 90, 1.0, 21)
    for k, n in enumerate((76, 79, 83, 88)):
        add_note(b, 0.02 + k * 0.03, 0.25, midi_hz(n), 0.12, "tri", (0.002, 0.2, 0.2, 0.4), wrap=False)
    return soft_clip(normalize(b), 1.8)


def stop_explode():
    b = silence(1.0)
    add_noise(b, 0, 0.12, 0.6, 0.03, hp=3000, wrap=False, seed=31)
    for k, n in enumerate((81, 84, 88, 91, 93, 96)):
        add_note(b, k * 0.04, 0.15, midi_hz(n), 0.22, "sine", (0.001, 0.1, 0.3, 0.6), wrap=False)
    add_note(b, 0, 0.5, midi_hz(57), 0.4, "sine", (0.005, 0.4, 0.2, 0.3), wrap=False, glide=midi_hz(45))
    return normalize(b, 0.85)


def shield_on():
    b = silence(0.75)
    add_note(b, 0, 0.55, 220, 0.45, "saw", (0.02, 0.3, 0.6, 0.2), wrap=False, glide=880, lp=2500, detune=0.01)
    add_note(b, 0.1, 0.4, 440, 0.25, "sine", (0.05, 0.2, 0.5, 0.2), wrap=False, glide=1320)
    return normalize(b, 0.8)


def shield_hit():
    b = silence(0.35)
    for hz, amp in ((1250, 0.5), (1873, 0.3), (2960, 0.18)):
        add_note(b, 0, 0.01, hz, amp, "sine", (0.001, 0.0, 1.0, 0.3), wrap=False)
    add_noise(b, 0, 0.05, 0.4, 0.01, hp=2000, wrap=False, seed=41)
    return normalize(b, 0.8)


def music_menu():
    """Calm: pad chords, a slow arpeggio and a soft bass; 8 bars of 4/4 at 84 bpm."""
    beat = 60 / 84
    bars = 8
    b = [0.0] * int(round(bars * 4 * beat * RATE))
    melody = [69, 72, 76, 74, 72, 69, 67, 64]
    for bar in range(bars):
        c = bar % 4
        t0 = bar * 4 * beat
        for n in CHORDS[c]:
            add_note(b, t0, 4 * beat, midi_hz(n), 0.08, "tri", (0.6, 0.5, 0.7, 1.2), detune=0.004, lp=1500)
        add_note(b, t0, 3.5 * beat, midi_hz(BASS[c]), 0.22, "sine", (0.05, 0.5, 0.6, 0.6))
        arp = list(CHORDS[c]) + [CHORDS[c][0] + 12]
        for k in range(8):
            add_note(b, t0 + k * beat / 2, beat / 2, midi_hz(arp[k % 4] + 12), 0.07, "tri", (0.005, 0.3, 0.1, 0.5))
        add_note(b, t0 + 2 * beat, 1.5 * beat, midi_hz(melody[bar]), 0.09, "sine", (0.08, 0.4, 0.5, 0.8))
    return fade_edges(normalize(b, MUSIC_PEAK))


def music_game():
    """Driving: kick, snare, hats, an eighth-note bass and a lead; 16 bars at 126 bpm."""
    beat = 60 / 126
    bars = 16
    b = [0.0] * int(round(bars * 4 * beat * RATE))
    lead = [[76, 74, 72, 74], [72, 69, 72, 77], [76, 79, 76, 72], [74, 71, 74, 79]]
    for bar in range(bars):
        c = bar % 4
        t0 = bar * 4 * beat
        for k in range(4):
            t = t0 + k * beat
            add_note(b, t, 0.12, 120, 0.55, "sine", (0.001, 0.12, 0.0, 0.04), glide=45)       # kick
            if k in (1, 3):
                add_noise(b, t, 0.2, 0.3, 0.05, lp=5000, hp=400, seed=bar * 4 + k + 100)    # snare
                add_note(b, t, 0.06, 190, 0.2, "tri", (0.001, 0.06, 0.0, 0.03))
        for k in range(8):
            t = t0 + k * beat / 2
            add_noise(b, t, 0.05, 0.08 if k % 2 else 0.12, 0.012, hp=6000, seed=bar * 8 + k + 500)   # hats
            note = BASS[c] + (12 if k in (3, 7) else 0)
            add_note(b, t, beat / 2 * 0.8, midi_hz(note), 0.22, "saw", (0.003, 0.1, 0.5, 0.05), lp=700)
        if bar >= 4:
            phrase = lead[c]
            for k, n in enumerate(phrase):
                add_note(b, t0 + k * beat, beat * 0.9, midi_hz(n), 0.07, "square", (0.01, 0.1, 0.6, 0.1), lp=2400)
        for n in CHORDS[c]:
            for k in (0, 3):
                add_note(b, t0 + k * beat * 0.75 * 2 / 1.5, beat * 0.4, midi_hz(n + 12), 0.04, "saw",
                         (0.005, 0.1, 0.4, 0.1), lp=1800)
    return fade_edges([v * MUSIC_PEAK for v in soft_clip(normalize(b, 0.9), 1.2)])


SOUNDS = {
    "turret_shot.mp3": (turret_shot, 96), "enemy_shot.mp3": (enemy_shot, 96),
    "enemy_explode.mp3": (enemy_explode, 96), "strike_explode.mp3": (strike_explode, 96),
    "stop_explode.mp3": (stop_explode, 96), "shield_on.mp3": (shield_on, 96),
    "shield_hit.mp3": (shield_hit, 96), "music_game.mp3": (music_game, 112),
    "music_menu.mp3": (music_menu, 112),
}


def _build(name, out_dir):
    fn, kbps = SOUNDS[name]
    samples = fn()
    if not name.startswith("music_"):
        samples = fade_edges(samples, 1.5)   # effects start and stop without a click
    encode_mp3(samples, os.path.join(out_dir, name), kbps)
    return name


def build_all(out_dir, jobs):
    with ProcessPoolExecutor(max_workers=jobs) as pool:
        list(pool.map(_build, sorted(SOUNDS), [out_dir] * len(SOUNDS)))
