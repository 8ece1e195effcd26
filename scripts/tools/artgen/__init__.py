"""Generators for bowduel's sprites (SVG), manifest and rig layout."""
