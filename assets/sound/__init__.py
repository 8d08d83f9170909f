"""The game's sounds, synthesized from recipes."""
