"""Asset pipeline: SVG pictures to PNG, sheet packing, tile grids, sound synthesis."""
