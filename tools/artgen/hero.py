from base import *

W, H = 240, 280

SKINS = {
    'default': dict(gi='#FFF8EC', gi_s='#D6CBBB', belt=INK, skin='#F2C29B', hair=INK, hair_style='short',
                    band='#E23B3B', feet=None),
    'crimson': dict(gi='#C21F3A', gi_s='#84102A', belt=INK, skin='#F2C29B', hair='#FF6A3D', hair_style='flame',
                    band=None, scarf='#1B1420', scarf_hi='#FFD36B', feet=None),
    'android': dict(gi='#A9B6C8', gi_s='#6B7789', belt=CYAN, skin='#D5DEE9', hair=None, hair_style='helmet',
                    band=None, feet='#6B7789', visor=CYAN, joints=CYAN),
    'grandmaster': dict(gi='#6A1FBF', gi_s='#46128A', belt=GOLD, skin='#E8B48C', hair=None, hair_style='bald',
                        band=None, beard='#FFF8EC', brows='#FFF8EC', trim=GOLD, feet=None),
    'monk': dict(gi='#FF9A1F', gi_s='#C96C08', belt='#8A1028', skin='#D9A07A', hair=None, hair_style='bald',
                 band=None, beads='#7A4A24', feet=None),
    'ronin': dict(gi='#2E4A8C', gi_s='#1C2E5C', belt=WOOD_L, skin='#F2C29B', hair=INK, hair_style='hat',
                  band=None, hat='#E0B456', hat_s='#A87E2E', feet=None),
}

# Joint positions per pose (facing right, y down, feet on y=272).
POSES = {
    'idle': dict(hip=(116, 168), neck=(122, 108), head=(128, 70),
                 fa=[(126, 114), (156, 136), (170, 108)], ba=[(118, 114), (100, 144), (134, 130)],
                 fl=[(118, 172), (152, 214), (170, 266)], bl=[(112, 172), (92, 216), (72, 266)]),
    'strike1': dict(hip=(114, 170), neck=(130, 108), head=(140, 74),
                    fa=[(132, 114), (184, 112), (222, 108)], ba=[(124, 116), (98, 150), (114, 166)],
                    fl=[(118, 174), (160, 214), (186, 266)], bl=[(110, 174), (86, 220), (56, 266)],
                    smear=[((150, 96), (200, 96)), ((140, 122), (196, 122)), ((160, 109), (206, 109))]),
    'strike2': dict(hip=(122, 170), neck=(140, 110), head=(150, 78),
                    fa=[(140, 116), (122, 146), (146, 138)], ba=[(134, 114), (182, 108), (220, 100)],
                    fl=[(126, 174), (168, 212), (192, 266)], bl=[(118, 174), (98, 222), (64, 262)],
                    smear=[((150, 90), (204, 88)), ((146, 120), (198, 116))]),
    'strike3': dict(hip=(108, 176), neck=(92, 112), head=(82, 78),
                    fa=[(96, 118), (126, 138), (146, 120)], ba=[(90, 118), (62, 128), (42, 150)],
                    fl=[(114, 178), (166, 160), (214, 132)], bl=[(104, 180), (108, 222), (100, 266)],
                    smear=[((150, 186), (200, 160)), ((132, 166), (186, 138)), ((168, 196), (214, 172))]),
    'strike4': dict(hip=(120, 166), neck=(134, 104), head=(146, 72),
                    fa=[(136, 110), (180, 92), (206, 44)], ba=[(128, 112), (104, 142), (118, 124)],
                    fl=[(124, 170), (166, 208), (188, 266)], bl=[(116, 170), (98, 218), (66, 266)],
                    smear=[((178, 120), (194, 70)), ((196, 128), (214, 82))]),
    'damage': dict(hip=(114, 176), neck=(94, 118), head=(80, 88), hurt=True, tilt=-14,
                   fa=[(98, 122), (134, 118), (156, 94)], ba=[(92, 122), (64, 112), (40, 92)],
                   fl=[(120, 180), (150, 224), (164, 266)], bl=[(110, 180), (96, 224), (88, 266)]),
}


def shade(s):
    return s['gi_s']


def arm(pts3, s, back):
    sh, el, ha = pts3
    sleeve = s['gi_s'] if back else s['gi']
    skin = s['skin']
    out = [poly_line([sh, el, ha], INK, 20 + 12), poly_line([el, ha], skin, 17), poly_line([sh, el], sleeve, 22)]
    if s.get('trim') and not back:
        out.append(circle(el, 5, s['trim']))
    if s.get('joints'):
        out.append(circle(el, 5, s['joints'], INK, 2))
    out.append(circle(ha, 14, skin if not s.get('joints') else s['gi'], INK, 5))
    return out


def leg(pts3, s, back):
    hp, kn, ft = pts3
    col = s['gi_s'] if back else s['gi']
    out = [poly_line([hp, kn, ft], INK, 26 + 12), poly_line([hp, kn, ft], col, 26)]
    if s.get('joints'):
        out.append(circle(kn, 6, s['joints'], INK, 2))
    # foot points toward the facing direction unless the leg is kicking upward
    dx, dy = ft[0] - kn[0], ft[1] - kn[1]
    if dy > 20:
        foot = ellipse((ft[0] + 10, ft[1] + 2), 20, 9, s['feet'] or s['skin'], INK, 5)
    else:
        ang = math.degrees(math.atan2(dy, dx))
        foot = ellipse((ft[0] + 6 * math.cos(math.radians(ang)), ft[1] + 6 * math.sin(math.radians(ang))),
                       17, 11, s['feet'] or s['skin'], INK, 5, rot=ang - 90 + 90)
    out.append(foot)
    return out


def torso(p, s):
    hip, neck = p['hip'], p['neck']
    out = [line(neck, hip, INK, 58 + 12), line(neck, hip, s['gi'], 58)]
    # lapel V and belt
    mid = ((neck[0] + hip[0]) / 2, (neck[1] + hip[1]) / 2)
    out.append(poly_line([(neck[0] - 10, neck[1] + 2), (mid[0] + 6, mid[1] + 4), (neck[0] + 16, neck[1] + 2)],
                         s['gi_s'], 6))
    if s.get('trim'):
        out.append(poly_line([(neck[0] - 12, neck[1] + 4), (mid[0] + 6, mid[1] + 8), (neck[0] + 18, neck[1] + 4)],
                             s['trim'], 4))
    vx, vy = hip[0] - neck[0], hip[1] - neck[1]
    ln = math.hypot(vx, vy)
    nx, ny = -vy / ln, vx / ln
    bc = (hip[0] - vx / ln * 12, hip[1] - vy / ln * 12)
    b0 = (bc[0] - nx * 30, bc[1] - ny * 30)
    b1 = (bc[0] + nx * 30, bc[1] + ny * 30)
    out.append(line(b0, b1, INK, 18, cap='butt'))
    out.append(line(b0, b1, s['belt'], 10, cap='butt'))
    knot = (bc[0] - 8, bc[1] + 2)
    out.append(poly_line([knot, (knot[0] - 10, knot[1] + 22)], INK, 10))
    out.append(poly_line([knot, (knot[0] - 10, knot[1] + 22)], s['belt'], 5))
    out.append(poly_line([knot, (knot[0] + 4, knot[1] + 24)], INK, 10))
    out.append(poly_line([knot, (knot[0] + 4, knot[1] + 24)], s['belt'], 5))
    if s.get('beads'):
        for i in range(7):
            a = math.radians(200 - i * 36)
            out.append(circle((neck[0] + 2 + 22 * math.cos(a) * 0.8, neck[1] + 12 - 18 * math.sin(a) * 0.7 + 8),
                              5, s['beads'], INK, 2))
    if s.get('scarf'):
        out.append(line((neck[0] - 22, neck[1] + 2), (neck[0] + 22, neck[1] + 2), INK, 20))
        out.append(line((neck[0] - 22, neck[1] + 2), (neck[0] + 22, neck[1] + 2), s['scarf'], 12))
    return out


def head(p, s):
    c = p['head']
    hx, hy = c
    r = 36
    hurt = p.get('hurt')
    tilt = p.get('tilt', 0)
    out = []
    # back items: scarf tails, headband tails
    if s.get('scarf'):
        tail = [(hx - 26, hy + 42), (hx - 56, hy + 34), (hx - 84, hy + 48)]
        out += [poly_line(tail, INK, 20), poly_line(tail, s['scarf'], 12),
                poly_line([(hx - 40, hy + 40), (hx - 70, hy + 40)], s['scarf_hi'], 3)]
    if s.get('band'):
        t1 = [(hx - 30, hy - 12), (hx - 52, hy - 6), (hx - 70, hy + 8)]
        t2 = [(hx - 30, hy - 12), (hx - 56, hy - 18), (hx - 76, hy - 10)]
        for t in (t1, t2):
            out += [poly_line(t, INK, 14), poly_line(t, s['band'], 7)]
    if s['hair_style'] == 'hat':
        pass
    out.append(circle(c, r, s['skin'], INK, 6))
    beard = []
    if s.get('beard'):
        bd = 'M%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Z' % (
            f(hx - 16), f(hy + 12), f(hx - 12), f(hy + 60), f(hx + 4), f(hy + 86),
            f(hx + 18), f(hy + 60), f(hx + 36), f(hy + 16), f(hx + 12), f(hy + 30), f(hx - 16), f(hy + 12))
        beard.append(path(bd, s['beard'], INK, 5))
        beard.append(path('M%s %s Q%s %s %s %s' % (f(hx + 4), f(hy + 34), f(hx + 6), f(hy + 56), f(hx + 4),
                                                   f(hy + 72)), 'none', '#D6CBBB', 3))
        must = 'M%s %s Q%s %s %s %s Q%s %s %s %s' % (f(hx + 2), f(hy + 30), f(hx + 8), f(hy + 14), f(hx + 22),
                                                       f(hy + 14), f(hx + 36), f(hy + 14), f(hx + 40), f(hy + 30))
        beard += [path(must, 'none', INK, 14), path(must, 'none', s['beard'], 7)]
    hs = s['hair_style']
    if hs == 'short':
        d = 'M%s %s A36 36 0 0 1 %s %s L%s %s L%s %s L%s %s Z' % (
            f(hx - 34), f(hy + 6), f(hx + 30), f(hy - 20), f(hx + 16), f(hy - 16), f(hx - 4), f(hy - 10),
            f(hx - 22), f(hy + 10))
        out.append(path(d, s['hair'], INK, 4))
    elif hs == 'flame':
        fl = [(hx - 36, hy + 8), (hx - 58, hy - 18), (hx - 34, hy - 22), (hx - 44, hy - 50), (hx - 14, hy - 36),
              (hx - 6, hy - 64), (hx + 10, hy - 40), (hx + 30, hy - 56), (hx + 30, hy - 26), (hx + 38, hy - 14),
              (hx + 12, hy - 16), (hx - 8, hy - 8), (hx - 24, hy + 12)]
        out.append(polygon(fl, s['hair'], INK, 5))
        out.append(polygon([(hx - 30, hy - 16), (hx - 20, hy - 40), (hx - 8, hy - 22), (hx + 6, hy - 36),
                            (hx + 10, hy - 20)], '#FFD36B', op=0.8))
    elif hs == 'helmet':
        out.append(path('M%s %s A36 36 0 0 1 %s %s Z' % (f(hx - 36), f(hy - 2), f(hx + 36), f(hy - 2)),
                        s['gi'], INK, 5))
        out.append(line((hx - 4, hy - 36), (hx - 14, hy - 62), INK, 8))
        out.append(line((hx - 4, hy - 36), (hx - 14, hy - 62), s['gi_s'], 3))
        out.append(circle((hx - 14, hy - 64), 7, s['visor'], INK, 4))
        out.append(circle((hx - 16, hy + 8), 8, s['gi_s'], INK, 3))
    elif hs == 'bald':
        out.append(path('M%s %s A30 30 0 0 1 %s %s' % (f(hx - 6), f(hy - 26), f(hx + 16), f(hy - 20)),
                        'none', '#FFFFFF', 5, sop=0.5))
    # face (facing right)
    ex, ey = hx + 18, hy + 2
    if s.get('visor'):
        out.append(rect(hx - 2, hy - 8, 40, 18, s['visor'], rx=9, stroke=INK, sw=4))
        if hurt:
            out.append(line((hx + 8, hy + 1), (hx + 30, hy + 1), INK, 4))
        else:
            out.append(rect(hx + 20, hy - 4, 10, 10, '#FFFFFF', rx=3))
    elif hurt:
        out += [line((ex - 6, ey - 6), (ex + 6, ey + 6), INK, 4), line((ex - 6, ey + 6), (ex + 6, ey - 6), INK, 4),
                path('M%s %s Q%s %s %s %s' % (f(hx + 8), f(hy + 24), f(hx + 16), f(hy + 16), f(hx + 26), f(hy + 24)),
                     'none', INK, 4)]
    else:
        out.append(ellipse((ex, ey), 4.5, 7, INK))
        bc = s.get('brows', INK)
        out.append(line((ex - 9, ey - 14), (ex + 9, ey - 9), bc, 5 if bc == INK else 7))
        if not s.get('beard'):
            out.append(line((hx + 10, hy + 20), (hx + 22, hy + 19), INK, 3.5))
    if s['hair_style'] == 'hat':
        out.append(path('M%s %s Q%s %s %s %s' % (f(hx - 34), f(hy + 4), f(hx - 30), f(hy - 22), f(hx - 6),
                                                 f(hy - 30)), 'none', INK, 10))
        hat = [(hx - 70, hy - 14), (hx + 4, hy - 58), (hx + 74, hy - 14), (hx + 60, hy - 8), (hx - 56, hy - 8)]
        out.append(polygon(hat, s['hat'], INK, 6))
        out.append(polygon([(hx - 40, hy - 16), (hx + 4, hy - 46), (hx + 4, hy - 16)], s['hat_s'], op=0.6))
    if s.get('band'):
        out.append(path('M%s %s Q%s %s %s %s' % (f(hx - 35), f(hy - 10), f(hx), f(hy - 22), f(hx + 35),
                                                 f(hy - 12)), 'none', INK, 16, cap='butt'))
        out.append(path('M%s %s Q%s %s %s %s' % (f(hx - 35), f(hy - 10), f(hx), f(hy - 22), f(hx + 35),
                                                 f(hy - 12)), 'none', s['band'], 9, cap='butt'))
    if tilt:
        rot = 'rotate(%s %s %s)' % (f(tilt), f(hx), f(hy + 30))
        return [g(out, rot)], ([g(beard, rot)] if beard else [])
    return out, beard


def smear(p):
    out = []
    for a, b in p.get('smear', []):
        out.append(line(a, b, '#FFFFFF', 7, op=0.75))
    return out


def hero_svg(sk, pose):
    s = SKINS[sk]
    p = POSES[pose]
    parts = [ellipse((120, 270), 74, 9, INK, op=0.35)]
    parts += smear(p)
    parts += arm(p['ba'], s, True)
    parts += leg(p['bl'], s, True)
    parts += torso(p, s)
    parts += leg(p['fl'], s, False)
    face, beard = head(p, s)
    parts += face
    parts += arm(p['fa'], s, False)
    parts += beard
    return '\n'.join(parts)


def build():
    for sk in SKINS:
        for pose in POSES:
            sid = 'hero_%s_%s' % (sk, pose)
            sprite(sid, W, H, hero_svg(sk, pose), (0.5, 0.03))
