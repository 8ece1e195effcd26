"""Where every part renderer sits on a character, in rig units (see rig.py)."""
from . import rig

# name, id, parent id, image, local position, local rotation, sorting order, comment
OBJECTS = [
    ('body', 'body', 'root', 'thanDuoi', (0.0, rig.BODY_Y), 0.0, 8,
     'hips; carries the body animator and the ragdoll root body (rigBody); init puts it back at (0, 3)'),
    ('than_tren', 'than_tren', 'body', 'thanTren', (0.0, 0.0), 0.0, 7, 'torso, pivot at the waist'),
    ('head', 'head', 'than_tren', 'dau', rig.NECK, 0.0, 12, 'head, pivot at the base of the neck'),
    ('vatAo', 'vatAo', 'than_tren', 'vatAo', (-0.30, 2.30), 0.0, 0, 'cape / coat tail, hangs from the upper back, behind everything'),
    (None, 'handLeft_rotate', 'than_tren', None, rig.SHOULDER_BOW, rig.BOW_ARM_REST, None,
     'bow-arm shoulder pivot (no image). Its rotation aims: the arm hangs along its local -y, so world rotation a points the arm at a-90 degrees'),
    ('left-hand', 'left-hand', 'handLeft_rotate', 'bapTayTrai', (0.0, 0.0), 0.0, 9, 'bow arm, upper part; pivot at the shoulder'),
    ('hand', 'hand', 'left-hand', 'tay', (0.0, -rig.UPPER_ARM), 0.0, 11, 'bow arm forearm and fist; pivot at the elbow, fist centre 1.19 below'),
    (None, 'arrowParrent', 'handLeft_rotate', None, rig.ARROW_PARENT_POS, rig.ARROW_PARENT_ROT, None,
     'holder of the loaded projectiles, the bow and the string; sits in the bow fist'),
    (None, 'bow', 'arrowParrent', 'weapons/bow_<id>', (0.0, 0.0), 0.0, 10,
     'archerySpr; the bow image is drawn in this space: grip at the origin, string ends at (-0.35, +-1.35)'),
    (None, 'pointArchery', 'arrowParrent', None, (-0.36, 0.0), 0.0, None, 'the drawing hand on the string; (0.5 - pull, 0) while drawing'),
    ('right-hand', 'right-hand', 'than_tren', 'bapTay', rig.SHOULDER_DRAW, -12.0, 13,
     'drawing arm at rest (rightHand: shown at rest, hidden while a bow is drawn); pivot at the shoulder'),
    ('right-hand-2', 'right-hand-2', 'right-hand', 'tay', (0.0, -rig.UPPER_ARM), 35.0, 14, 'drawing arm forearm at rest; pivot at the elbow'),
    ('khopNoi', 'khopNoi', 'than_tren', 'khopNoi', rig.SHOULDER_DRAW, 0.0, 15, 'shoulder joint cap over the drawing arm'),
    ('tayFake', 'tayFake', 'than_tren', 'tayFake', (-0.2, 2.0), 90.0, 14,
     'rightHandFake: the drawing forearm shown while a bow is drawn; the code gives it the world position of pointArchery and the '
     'world rotation a of the bow arm. Pivot 0.3 ahead of the fingers on the string; the forearm runs back along its local +y'),
    ('Left-Foot', 'Left-Foot', 'body', 'dui', rig.HIP_BACK, rig.LEG_BACK[0], 3, 'back thigh, pivot at the hip'),
    ('foot', 'foot_back', 'Left-Foot', 'chan', (0.0, -rig.THIGH), rig.LEG_BACK[1], 1, 'back lower leg, pivot at the knee'),
    ('ban_chan', 'ban_chan_back', 'foot_back', 'banChan', (0.0, -rig.SHIN), rig.LEG_BACK[2], 2,
     'back foot, pivot at the ankle (sole 0.22 below)'),
    ('Right-Foot', 'Right-Foot', 'body', 'dui', rig.HIP_FRONT, rig.LEG_FRONT[0], 6, 'front thigh, pivot at the hip'),
    ('foot', 'foot_front', 'Right-Foot', 'chan', (0.0, -rig.THIGH), rig.LEG_FRONT[1], 4, 'front lower leg, pivot at the knee'),
    ('ban_chan', 'ban_chan_front', 'foot_front', 'banChan', (0.0, -rig.SHIN), rig.LEG_FRONT[2], 5,
     'front foot, pivot at the ankle (sole 0.22 below)'),
]

# Renderers drawn a little darker because they are on the far side of the body.
FAR_TINT = {'Left-Foot': [0.82, 0.82, 0.86, 1], 'foot_back': [0.82, 0.82, 0.86, 1], 'ban_chan_back': [0.82, 0.82, 0.86, 1],
            'left-hand': [0.9, 0.9, 0.92, 1]}


def by_id():
    return {o[1]: o for o in OBJECTS}
