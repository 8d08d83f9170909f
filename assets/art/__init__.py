"""The game's pictures, drawn in code: one module per kind, gathered by the catalog."""
