"""The character rig shared by every hero and enemy.

Rig units: the character's root sits at its feet; y is up; the character faces
+x. The battle scales the root by ROOT_SCALE (negative x for enemies), so the
combatant's code can use its own local offsets (hips at (0, 3), the bow hand 2.34
from the shoulder, a 2.7-tall bow, arrows pulled back 0.7 to 2.1) while the
character stands about 2.2 world units tall.
"""
import math

PPU = 50            # image pixels per rig unit
ROOT_SCALE = 0.3    # rig unit -> world unit
BODY_Y = 3.0        # the body animator's object (the hips), set by init

THIGH = 1.45
SHIN = 1.25
ANKLE = 0.22        # ankle joint above the sole
UPPER_ARM = 1.15
FOREARM = 1.19      # elbow to the centre of the fist
ARM = UPPER_ARM + FOREARM   # 2.34: shoulder to the bow hand (arrowParrent)

SHOULDER_BOW = (-0.18, 2.55)    # handLeft_rotate, in the torso
SHOULDER_DRAW = (-0.38, 2.50)   # right-hand (the drawing arm), in the torso
NECK = (0.05, 2.62)
HIP_BACK = (-0.20, -0.10)
HIP_FRONT = (0.20, -0.10)

BOW_ARM_REST = 50.0     # handLeft_rotate rest rotation (degrees, arm hangs along -y at 0)
ARROW_PARENT_ROT = -84.8
ARROW_PARENT_POS = (0.0, -2.34)

# Leg pose at rest: (thigh, shin, shoe) rotations, chosen so both soles touch y = 0.
LEG_BACK = (-7.0, 3.0, 4.0)
LEG_FRONT = (9.0, -4.0, -5.0)


def rot(p, deg):
    a = math.radians(deg)
    c, s = math.cos(a), math.sin(a)
    return (p[0] * c - p[1] * s, p[0] * s + p[1] * c)


def add(a, b):
    return (a[0] + b[0], a[1] + b[1])


def sole_y(hip, angles):
    """Height of the sole under a leg at rest (for checking the pose)."""
    t, s, f = angles
    p = (hip[0], BODY_Y + hip[1])
    knee = add(p, rot((0, -THIGH), t))
    ankle = add(knee, rot((0, -SHIN), t + s))
    return ankle[1] - ANKLE
