from base import *

BW, BH = 800, 1400
FLOOR = 960  # hero feet at world y -2.6 with the backdrop centred on the camera


def bg_normal():
    defs = lin_grad('sky', [('0%', '#2A1B3D'), ('45%', '#7A3E78'), ('78%', '#FF9E5E'), ('100%', '#FFC98A')],
                    y1='0%', y2='100%')
    defs += lin_grad('floor', [('0%', '#8A5A2E'), ('100%', '#3E2412')])
    defs += rad_grad('sun', [('0%', '#FFE9B0'), ('60%', '#FFB36B'), ('100%', '#FF9E5E', 0)], cy='50%', r='50%')
    defs += lin_grad('band', [('0%', '#2A1B3D', 0), ('40%', '#2A1B3D', 0.2), ('100%', '#2A1B3D', 0.25)])
    out = [rect(0, 0, BW, FLOOR, 'url(#sky)')]
    # a few stars high up
    for i, (x, y) in enumerate([(90, 120), (230, 70), (410, 160), (560, 90), (700, 180), (330, 260), (640, 300),
                                (150, 330)]):
        out.append(circle((x, y), 3 if i % 2 else 2, PAPER, op=0.7))
    out.append(circle((400, 640), 240, 'url(#sun)'))
    out.append(circle((400, 660), 120, '#FFD9A0', op=0.9))
    # far mountains
    far = [(0, 760), (90, 650), (170, 700), (280, 560), (380, 660), (470, 600), (560, 680), (660, 540),
           (800, 690), (800, FLOOR), (0, FLOOR)]
    out.append(polygon(far, '#9A4E7E', op=0.85))
    near = [(0, 820), (120, 740), (220, 800), (330, 720), (430, 790), (540, 730), (650, 800), (740, 740),
            (800, 780), (800, FLOOR), (0, FLOOR)]
    out.append(polygon(near, '#5C2F5E'))
    # pagoda roofs on the horizon, kept low and dark so actors stay in front
    for cx, s in ((120, 1.0), (690, 0.8)):
        base_y = 800
        for k in range(3):
            wy = base_y - k * 52 * s
            ww = (120 - k * 26) * s
            out.append(polygon([(cx - ww, wy), (cx - ww * 0.6, wy - 22 * s), (cx + ww * 0.6, wy - 22 * s),
                                (cx + ww, wy)], '#3D1E45'))
            out.append(rect(cx - ww * 0.45, wy, ww * 0.9, 30 * s, '#3D1E45'))
        out.append(line((cx, base_y - 170 * s), (cx, base_y - 130 * s), '#3D1E45', 6 * s))
    # dojo deck
    out.append(rect(0, FLOOR, BW, BH - FLOOR, 'url(#floor)'))
    out.append(rect(0, FLOOR - 10, BW, 16, WOOD_M, stroke=INK, sw=4))
    for i in range(1, 9):
        y = FLOOR + 6 + i * i * 6.2
        out.append(line((0, y), (BW, y), INK, 3, op=0.35))
    for i in range(-6, 7):
        out.append(line((400 + i * 40, FLOOR + 6), (400 + i * 190, BH), INK, 3, op=0.25))
    # soft dark band behind the queues keeps the light actors readable
    out.append(rect(0, 300, BW, 660, 'url(#band)'))
    sprite('bg_normal', BW, BH, '\n'.join(out), (0.5, 0.5), defs)


def bg_fever():
    defs = rad_grad('fv', [('0%', '#FFE9F6'), ('18%', MAGENTA), ('55%', VIOLET), ('100%', '#1E0840')],
                    cx='50%', cy='66%', r='75%')
    defs += lin_grad('ffloor', [('0%', '#5A1A8C'), ('100%', '#12042A')])
    defs += lin_grad('band', [('0%', '#1E0840', 0), ('40%', '#1E0840', 0.18), ('100%', '#1E0840', 0.22)])
    cx, cy = 400, 900
    out = [rect(0, 0, BW, BH, 'url(#fv)')]
    # speed rays from the hero
    n = 24
    for i in range(n):
        a0 = 2 * math.pi * i / n
        a1 = a0 + math.pi / n * 0.9
        R = 1600
        p = [(cx, cy), (cx + R * math.cos(a0), cy + R * math.sin(a0)), (cx + R * math.cos(a1), cy + R * math.sin(a1))]
        out.append(polygon(p, GOLD if i % 2 else '#FFFFFF', op=0.16 if i % 2 else 0.08))
    for r, op in ((260, 0.35), (420, 0.22), (600, 0.14)):
        out.append(circle((cx, cy), r, 'none', CYAN, 6, sop=op))
    # sparkles
    for i, (x, y, s) in enumerate([(90, 160, 1.0), (250, 90, 0.7), (520, 130, 0.9), (700, 240, 1.1),
                                   (140, 460, 0.8), (660, 520, 0.7), (380, 300, 0.6), (60, 700, 0.7),
                                   (740, 760, 0.9)]):
        out.append(polygon(star((x, y), 4, 22 * s, 6 * s), '#FFFFFF' if i % 2 else GOLD, op=0.9))
    # glowing grid floor
    out.append(rect(0, FLOOR, BW, BH - FLOOR, 'url(#ffloor)'))
    out.append(rect(0, FLOOR - 8, BW, 12, GOLD))
    for i in range(1, 9):
        y = FLOOR + 6 + i * i * 6.2
        out.append(line((0, y), (BW, y), MAGENTA, 4, op=0.7))
    for i in range(-6, 7):
        out.append(line((400 + i * 40, FLOOR + 6), (400 + i * 190, BH), CYAN, 4, op=0.55))
    out.append(rect(0, 300, BW, 660, 'url(#band)'))
    sprite('bg_fever', BW, BH, '\n'.join(out), (0.5, 0.5), defs)


def lanes():
    w, h = 170, 40
    for sid, top, edge in (('lane_marker', WOOD_M, WOOD_D), ('lane_marker_front', GOLD, '#B36B00')):
        out = [polygon([(70, 18), (100, 18), (92, 38), (78, 38)], WOOD_D, INK, 4)]
        out.append(rect(4, 4, 162, 18, top, rx=6, stroke=INK, sw=4))
        out.append(line((14, 10), (156, 10), '#FFFFFF', 3, op=0.45))
        out.append(line((10, 18), (160, 18), edge, 3, op=0.8))
        if sid == 'lane_marker_front':
            for x in (30, 85, 140):
                out.append(polygon([(x - 8, 9), (x, 15), (x + 8, 9)], INK, op=0.55))
        sprite(sid, w, h, '\n'.join(out), (0.5, 0.9))


def build():
    bg_normal()
    bg_fever()
    lanes()
