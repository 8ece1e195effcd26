"""Writes assets/sprites/rig.json: the rig layout the battle's templates are built from."""
import json
from . import layout, rig

R = lambda v: round(v, 4)


def vec(p):
    return [R(p[0]), R(p[1])]


def write(out, path, sets):
    s = rig.ROOT_SCALE
    renderers = []
    for name, oid, parent, image, pos, r, order, comment in layout.OBJECTS:
        e = {'id': oid}
        if name:
            e['name'] = name
        e['parent'] = parent
        if image:
            e['image'] = image
            key = image.replace('<id>', '0') if '/' in image else 'hero0/' + image
            if key in out.manifest:
                e['pivot'] = out.manifest[key]['pivot']
        e['localPosition'] = vec(pos)
        e['localRotation'] = R(r)
        if order is not None:
            e['sortingOrder'] = order
        if oid in layout.FAR_TINT:
            e['color'] = layout.FAR_TINT[oid]
        e['comment'] = comment
        renderers.append(e)

    doc = {
        'comment': ('Character rig shared by every hero and enemy. Positions are in rig units, relative to the parent object; '
                    'the character root (the Person object) sits at the feet, on its platform, with local scale '
                    '(+-rootScale, rootScale): positive x for the hero (faces right), negative for enemies (mirrored). '
                    'Each renderer object is named after its part (the part-image table), so loadSprite finds its image in '
                    'the set "<set>/<image>". Every part image has its pivot at its joint, so placing the renderer at '
                    'localPosition with the manifest pivot is all it takes. "foot" and "ban_chan" appear twice (one per leg); '
                    '"id" tells the objects apart for parenting. Angles are degrees, counter-clockwise.'),
        'units': 'rig units (1 rig unit = rootScale world units)',
        'ppu': rig.PPU,
        'rootScale': s,
        'heightRig': 7.4,
        'heightWorld': R(7.4 * s),
        'sets': sets,
        'parts': ['banChan', 'bapTay', 'chan', 'dau', 'dui', 'khopNoi', 'tay', 'tayFake', 'thanDuoi', 'thanTren', 'vatAo',
                  'bapTayTrai'],
        'sizeByKind': {
            'comment': 'optional extra factor on the root scale when a kind is dressed (the bone golem is big)',
            'enemy_boneGolem': 1.15, 'enemy_devilVolcano': 1.05,
        },
        'bossScale': 1.25,
        'renderers': renderers,
        'handLeft_rotate': {
            'parent': 'than_tren', 'localPosition': vec(rig.SHOULDER_BOW), 'restRotation': rig.BOW_ARM_REST,
            'comment': ('the bow arm pivot. archeryUp sets its world rotation to a (40..145 facing right): 90 holds the arm level, '
                        'pointing forward. The throw pose of axes and spears (poses.throwRest) moves it back to its rest '
                        'position.'),
        },
        'arrowParrent': {
            'parent': 'handLeft_rotate', 'localPosition': vec(rig.ARROW_PARENT_POS), 'localRotation': rig.ARROW_PARENT_ROT,
            'comment': ('in the bow fist. Its +x is the shooting direction: held arrows sit at poses.arrowNock at rest and '
                        '(-pull, 0) while drawn, pull 0.7..2.1. Give it a small box body (0.5 x 2.7) for the ragdoll.'),
        },
        'bow': {
            'parent': 'arrowParrent', 'localPosition': [0, 0], 'localRotation': 0, 'sortingOrder': 10,
            'images': ['weapons/bow_%d' % i for i in range(5)],
            'comment': 'the grip is the image pivot; the limbs end where the string is tied, (-0.35, +-1.35)',
        },
        'bowstring': {
            'parent': 'arrowParrent', 'points_idle': [[-0.35, 1.35], [-0.35, 0], [-0.35, -1.35]],
            'pointsDrawn': '(-0.35, 1.35), (0.2 - pull, 0), (-0.35, -1.35)',
            'width': 0.05, 'color': [0.96, 0.93, 0.85, 1], 'sortingOrder': 10,
            'comment': 'a 3-point line in arrowParrent space; the arrow nock is 0.2 ahead of the arrow pivot, so it sits on the string',
        },
        'pointArchery': {'parent': 'arrowParrent', 'localPosition': [-0.36, 0], 'drawn': '(0.5 - pull, 0)'},
        'rightHand': 'right-hand',
        'rightHandFake': 'tayFake',
        'baseHands': {
            'entries': ['left-hand', 'right-hand-2', 'right-hand', 'hand'],
            'comment': 'parts with an ObjBase that return to rest; the throw pose of axes and spears is poses.throwRest',
        },
        'rigids': {
            'entries': ['Right-Foot', 'head', 'than_tren', 'Left-Foot', 'left-hand', 'right-hand'],
            'comment': ('ragdoll part bodies (static while alive). The throw pose (poses.throwRest) leans the torso back; the '
                        'enemy throw (poses.enemyThrow) also tilts the head and straightens the front thigh. rigBody is "body".'),
        },
        'ragdoll': {
            'comment': 'suggested bodies (a box collider each, the hit zones below double as these) and hinge joints',
            'bodies': {
                'body': {'box': {'center': [0, 0], 'size': [1.25, 0.9]}, 'mass': 1.0},
                'than_tren': {'box': {'center': [0, 1.3], 'size': [1.35, 2.7]}, 'mass': 1.2},
                'head': {'box': {'center': [0.12, 0.98], 'size': [1.7, 1.7]}, 'mass': 0.5},
                'Left-Foot': {'box': {'center': [0, -1.42], 'size': [0.6, 2.85]}, 'mass': 0.5},
                'Right-Foot': {'box': {'center': [0, -1.42], 'size': [0.6, 2.85]}, 'mass': 0.5},
                'left-hand': {'box': {'center': [0, -1.17], 'size': [0.45, 2.34]}, 'mass': 0.3},
                'right-hand': {'box': {'center': [0, -0.9], 'size': [0.45, 1.8]}, 'mass': 0.3},
            },
            'joints': [
                {'a': 'body', 'b': 'than_tren', 'anchorInA': [0, 0.1], 'limits': [-35, 45]},
                {'a': 'than_tren', 'b': 'head', 'anchorInA': vec(rig.NECK), 'limits': [-40, 40]},
                {'a': 'body', 'b': 'Left-Foot', 'anchorInA': vec(rig.HIP_BACK), 'limits': [-70, 90]},
                {'a': 'body', 'b': 'Right-Foot', 'anchorInA': vec(rig.HIP_FRONT), 'limits': [-70, 90]},
                {'a': 'than_tren', 'b': 'left-hand', 'anchorInA': vec(rig.SHOULDER_BOW), 'limits': None},
                {'a': 'than_tren', 'b': 'right-hand', 'anchorInA': vec(rig.SHOULDER_DRAW), 'limits': None},
            ],
        },
        'hitZones': [
            {'bodyPart': 'Head', 'object': 'head', 'center': [0.12, 0.98], 'size': [1.7, 1.7], 'centerInRoot': [0.17, 6.6]},
            {'bodyPart': 'Body', 'object': 'than_tren', 'center': [0, 1.3], 'size': [1.35, 2.7], 'centerInRoot': [0, 4.3]},
            {'bodyPart': 'Body', 'object': 'body', 'center': [0, 0], 'size': [1.25, 0.9], 'centerInRoot': [0, 3.0]},
            {'bodyPart': 'Foot', 'object': 'Left-Foot', 'center': [0, -1.42], 'size': [0.6, 2.85], 'centerInRoot': [-0.37, 1.5]},
            {'bodyPart': 'Foot', 'object': 'Right-Foot', 'center': [0, -1.42], 'size': [0.6, 2.85], 'centerInRoot': [0.42, 1.5]},
        ],
        'hpBar': {
            'parent': 'root', 'localPosition': [0, 8.8],
            'frame': {'image': 'ui/hp_frame', 'localPosition': [0, 0], 'sortingOrder': 20},
            'fade': {'image': 'ui/hp_fill_red', 'localPosition': [-1.5, 0], 'sortingOrder': 21,
                     'comment': 'imgHPfade: the recent loss, eased down after the green bar'},
            'fill': {'image': 'ui/hp_fill_green', 'localPosition': [-1.5, 0], 'sortingOrder': 22,
                     'comment': 'imgHPfill: scaled horizontally by the hit-point ratio; pivot at its left end'},
            'comment': 'drawn in rig space (ppu 50): the frame is 3.2 x 0.5 rig units, the fills 3.0 x 0.32 and start at x = -1.5',
        },
        'attachments': {
            'comment': ('effects that are children of the character root; fx images are world-sized (ppu 100), so give these '
                        'children local scale 1/rootScale'),
            'localScale': R(1 / s),
            'protect': {'image': 'fx/shield', 'localPosition': [0.3, 3.9], 'collider': {'circleRadius': 4.6},
                        'comment': 'tag "Protect" on the hero, "EnemyProtect" on enemies'},
            'effect_fire': {'image': 'fx/fire', 'localPosition': [0.1, 3.2]},
            'effect_frezee': {'image': 'fx/freeze', 'localPosition': [0.1, 0.0], 'comment': 'an ice block, pivot at its bottom'},
            'eff_hp': {'image': 'fx/healing', 'comment': 'placed in the world at the combatant + (0, 0.2); pivot at its bottom'},
            'effectContinue': {'image': 'fx/revival', 'localPosition': [0, 3.7]},
        },
        'projectiles': {
            'comment': ('projectile images are drawn in the projectile object\'s own space at ppu 50 (they are children of '
                        'arrowParrent with local scale 1 while held and keep world scale rootScale in flight). Each points '
                        'along +x with its tip to the right; the pivot is the object origin the combatant code offsets from '
                        '(the arrow tail, the spear and axe grip), which puts the tip at arrowHead and the hit collider on it.'),
            'arrow': {'images': ['weapons/arrow_%d' % i for i in range(5)], 'nock': [0.2, 0], 'arrowHead': [2.65, 0],
                      'collider': {'offset': [2.24, 0], 'size': [0.7, 0.15]}, 'centerOfMass': [1.6, 0],
                      'trail': {'localPosition': [0.3, 0]}, 'fireEff': [2.65, 0], 'iceEff': [2.65, 0]},
            'spear': {'images': ['weapons/spear_%d' % i for i in range(3)], 'arrowHead': [2.65, 0], 'butt': [-1.9, 0],
                      'collider': {'offset': [2.24, 0], 'size': [0.7, 0.15]}, 'centerOfMass': [0.5, 0],
                      'trail': {'localPosition': [-1.47, 0]}, 'fireEff': [2.65, 0], 'iceEff': [2.65, 0]},
            'axe': {'images': ['weapons/axe_%d' % i for i in range(3)], 'arrowHead': [1.0, 0],
                    'comment': 'handle along y, head at (0, 0.7) with the blade edge toward +x; the heading is +x',
                    'collider': {'offset': [0, 0.7], 'size': [0.7, 0.3]}, 'centerOfMass': [0, 0.45],
                    'animFake': {'localPosition': [0, 0], 'spinDegreesPerSecond': -900},
                    'fireEff': [-0.5, 0.4], 'iceEff': [-0.5, 0.4]},
            'effects': {'fire': 'fx/arrow_fire', 'ice': 'fx/arrow_ice', 'trails': ['fx/trail_%d' % i for i in range(4)],
                        'comment': 'rig-space images (ppu 50); the fire and ice sit on the tip and stream back along -x; a '
                                   'trail\'s pivot is its front end and it streams back along -x'},
        },
        'scene': {
            'comment': ('world-space sprites (ppu 100). Platforms: the combatant stands at the pivot (top centre); a box '
                        'collider of the given width, 0.4 tall, offset (0, -0.2) fits the slab. Obstacles: pivot and size as listed.'),
            'platforms': [{'image': 'platforms/%d' % i, 'look': p['name'], 'width': round(2 * p['hw'], 2)}
                          for i, p in enumerate(__import__('artgen.world', fromlist=['PLATFORMS']).PLATFORMS)]
                         + [{'image': 'platforms/hero', 'look': 'stone (hero)', 'width': 2.2}],
            'obstacles': {
                'obstacles/saw_0': 'saw blade, radius 0.8, pivot at the hub (spin it)',
                'obstacles/saw_1': 'second saw look, radius 0.8',
                'obstacles/saw_blade': 'small saw blade, radius 0.55',
                'obstacles/saw_mount': 'arm a saw can sit on: pivot at the bottom hub, 1.6 tall',
                'obstacles/drill': 'drill, 0.6 x 2.2 around its centre, bit pointing down',
                'obstacles/wood': 'plank 0.35 x 2.6, pivot at its hinge (centre)',
                'obstacles/wood_post': 'stand behind the plank: pivot at the hinge, 1.7 down to its foot',
                'obstacles/rope': 'rope with its iron weight, pivot at the top hinge, 4.5 long',
                'obstacles/rope_anchor': 'ceiling bracket for the rope, pivot at the hinge',
                'obstacles/swing': 'swinging spiked log 0.5 x 1.6, centred; hang it 2 below the hinge',
                'obstacles/swing_chain': 'chain 2 long, centred; between the hinge and the log',
                'obstacles/swing_frame': 'bracket over the swing hinge, pivot at the hinge',
            },
            'backgrounds': {'bg/battle': '1280 x 720 at ppu 64: 20 x 11.25 units, centred on the camera',
                            'bg/home': 'same size, for the home screen'},
            'aliases': 'battle/*, world/platform_0, ui/aim_ring, ui/aim_dot and ui/coin are copies of the sprites above',
        },
        'poses': {
            'comment': ("the drawn-back poses a combatant returns to before each shot or throw. arrowNock: every loaded arrow under arrowParrent. throwRest: with an axe or a spear, the parts listed are set as written (what an entry leaves out stays as it is), in this order; throwHeld: the weapon in the throwing hand; enemyThrow: what an enemy's attack routine adds to throwRest, set the same way after it. The bow itself goes back to arrowParrent's own place in renderers."),
            'arrowNock': [-0.5, 0.0],
            'throwRest': [
                {'id': 'than_tren', 'localRotation': 11.0, 'comment': 'the torso leans back'},
                {'id': 'handLeft_rotate', 'localPosition': vec(rig.SHOULDER_BOW)},
                {'id': 'right-hand-2', 'localRotation': 70.0, 'comment': 'the free forearm'},
                {'id': 'right-hand', 'localPosition': [-0.47, 2.55], 'localRotation': 33.0, 'comment': 'the free upper arm'},
                {'id': 'hand', 'localRotation': 25.0, 'comment': 'the throwing forearm'},
            ],
            'throwHeld': {'localPosition': [-1.0, 1.4], 'localRotation': -25.0},
            'enemyThrow': [
                {'id': 'head', 'localRotation': 10.0, 'comment': 'the head tilts back'},
                {'id': 'Right-Foot', 'localRotation': 0.0, 'comment': 'the front thigh straight'},
            ],
        },
        'animations': {
            'comment': 'suggested body-animator clips (local rotations in degrees, positions in rig units), looping where noted',
            'Idle': {'loop': True, 'length': 1.2, 'body.y': [[0, 3.0], [0.6, 2.95], [1.2, 3.0]],
                     'than_tren.rot': [[0, 0], [0.6, 1.5], [1.2, 0]], 'head.rot': [[0, 0], [0.6, -2], [1.2, 0]],
                     'right-hand.rot': [[0, -12], [0.6, -9], [1.2, -12]]},
            'startGame': {'length': 0.5, 'body.y': [[0, 2.6], [0.15, 2.8], [0.5, 3.0]]},
            'hitHead': {'length': 0.3, 'head.rot': [[0, 0], [0.08, 18], [0.3, 0]], 'than_tren.rot': [[0, 0], [0.08, 5], [0.3, 0]]},
            'hitBody': {'length': 0.3, 'than_tren.rot': [[0, 0], [0.08, 10], [0.3, 0]]},
            'hitFoot': {'length': 0.3, 'body.y': [[0, 3.0], [0.08, 2.85], [0.3, 3.0]]},
            'HP+': {'length': 0.5, 'body.y': [[0, 3.0], [0.2, 3.15], [0.5, 3.0]]},
            'darting': {'length': 0.3, 'than_tren.rot': [[0, 0], [0.3, 6]]},
        },
    }
    with open(path, 'w', newline='\n') as fh:
        json.dump(doc, fh, indent=1)
        fh.write('\n')
