from base import *

C = (0.5, 0.5)


def burst(c, n, ro, ri, cols, rot=0, jit=(1, 0.8, 0.95, 0.7)):
    out = []
    k = 1.0
    for col in cols:
        out.append(polygon(star(c, n, ro * k, ri * k, rot, jit), col))
        k *= 0.62
    return out


def strike_fx():
    s = 180
    c = (90, 90)
    looks = {
        'default': burst(c, 9, 86, 36, [IMPACT, '#FFFFFF']) + [circle(c, 14, '#FFFFFF')],
        'crimson': [path('M30 150 Q110 120 150 30 Q120 100 30 150 Z', '#FF6A3D', '#E23B3B', 6),
                    path('M50 160 Q130 130 166 44', 'none', '#FFD36B', 5)] +
                   burst(c, 7, 70, 28, ['#E23B3B', '#FFB36B']) + [circle(c, 10, '#FFFFFF')],
        'android': [polygon(regular(c, 6, 70), 'none', CYAN, 8, join='miter'),
                    polygon(regular(c, 6, 44, 30), CYAN, op=0.35),
                    poly_line([(20, 70), (50, 84), (40, 100), (76, 96)], CYAN, 6),
                    poly_line([(160, 110), (130, 96), (142, 80), (104, 84)], CYAN, 6)] +
                   burst(c, 6, 40, 16, ['#FFFFFF']),
        'grandmaster': [circle(c, 72, 'none', GOLD, 8, sop=0.9), circle(c, 56, 'none', '#B46BFF', 5, sop=0.8)] +
                       burst(c, 8, 64, 24, [GOLD, '#FFFFFF']),
        'monk': [circle(c, 60, '#FF9A1F', op=0.35), circle(c, 76, 'none', '#FFB36B', 6)] +
                burst(c, 12, 70, 40, ['#FFD36B', '#FFFFFF'], jit=(1,)),
        'ronin': [path('M18 150 L162 26 L170 36 L30 160 Z', '#FFFFFF'),
                  path('M30 164 L176 52', 'none', '#9FC4FF', 4)] +
                 burst(c, 6, 52, 18, ['#DDEBFF', '#FFFFFF']),
    }
    for k, v in looks.items():
        sprite('fx_strike_%s' % k, s, s, '\n'.join(v), C)
    # fever strike: bigger, multi-colour
    c2 = (120, 120)
    fv = [circle(c2, 110, MAGENTA, op=0.3)] + burst(c2, 10, 116, 44, [MAGENTA, GOLD, '#FFFFFF'], rot=8)
    fv += [polygon(star((40, 40), 4, 22, 6), CYAN), polygon(star((204, 56), 4, 18, 5), CYAN),
           polygon(star((200, 200), 4, 24, 6), GOLD), circle(c2, 104, 'none', CYAN, 6, sop=0.8)]
    sprite('fx_fever_strike', 240, 240, '\n'.join(fv), C)


def series_fx():
    s = 180
    c = (90, 90)
    for i in range(1, 5):
        out = [polygon(regular(c, 6, 36 + 10 * i), 'none', CYAN, 6 + i, join='miter')]
        if i >= 2:
            out.append(polygon(regular(c, 6, 20 + 10 * i, 30), CYAN, op=0.3))
        if i >= 3:
            for a in range(0, 360, 60):
                r0, r1 = 50 + 6 * i, 80 + 2 * i
                ra = math.radians(a + 30)
                out.append(line((90 + r0 * math.cos(ra), 90 + r0 * math.sin(ra)),
                                (90 + r1 * math.cos(ra), 90 + r1 * math.sin(ra)), '#FFFFFF', 5))
        out += burst(c, 6, 24 + 6 * i, 10 + 2 * i, ['#FFFFFF'])
        # pips show the step of the four-step cycle
        for k in range(i):
            out.append(rect(54 + k * 20, 158, 12, 12, CYAN, rx=2, stroke=INK, sw=2))
        sprite('fx_android_%d' % i, s, s, '\n'.join(out), C)
    strokes = {
        1: [((30, 140), (150, 40))],
        2: [((30, 140), (150, 40)), ((40, 40), (150, 140))],
        3: [((30, 140), (150, 40)), ((40, 40), (150, 140)), ((20, 92), (164, 86))],
    }
    for i in range(1, 5):
        out = []
        if i == 4:
            out.append(path(arc_path(c, 66, 20, 340), 'none', INK, 22, sop=0.85))
            out.append(path(arc_path(c, 66, 20, 340), 'none', GOLD, 12))
            out += burst(c, 8, 58, 22, [GOLD, '#FFFFFF'])
        else:
            for a, b in strokes[i]:
                out.append(line(a, b, INK, 22, op=0.85))
                out.append(line(a, b, GOLD, 12))
                out.append(line(((a[0] * 3 + b[0]) / 4, (a[1] * 3 + b[1]) / 4), b, '#FFFFFF', 4))
            out += burst(c, 8, 30 + 6 * i, 12, ['#B46BFF', '#FFFFFF'])
        for k in range(i):
            out.append(circle((60 + k * 20, 164), 6, GOLD, INK, 2))
        sprite('fx_grandmaster_%d' % i, s, s, '\n'.join(out), C)


def hero_fx():
    # swoosh arcs around the hero while striking (drawn for a right strike)
    out = [path('M60 230 Q40 110 170 60', 'none', '#FFFFFF', 14, sop=0.55),
           path('M80 240 Q70 140 190 90', 'none', '#FFFFFF', 8, sop=0.35),
           path('M200 40 L226 70 L180 72 Z', '#FFFFFF', op=0.6)]
    sprite('fx_hero_swoosh', 240, 280, '\n'.join(out), (0.5, 0.03))
    # flame aura for the crimson skin
    fl = []
    for i, (x, h) in enumerate([(40, 120), (70, 170), (100, 210), (130, 220), (160, 180), (190, 140), (210, 100)]):
        fl.append(path('M%d 270 Q%d %d %d %d Q%d %d %d 270 Z' % (x - 20, x - 24, 270 - h * 0.6, x, 270 - h,
                                                                  x + 24, 270 - h * 0.6, x + 20),
                       '#FF6A3D' if i % 2 else '#E23B3B', op=0.7))
        fl.append(path('M%d 270 Q%d %d %d %d Q%d %d %d 270 Z' % (x - 9, x - 11, 270 - h * 0.35, x, 270 - h * 0.6,
                                                                  x + 11, 270 - h * 0.35, x + 9), '#FFD36B', op=0.8))
    fl.append(ellipse((120, 268), 100, 14, '#FFD36B', op=0.5))
    sprite('fx_hero_flame', 240, 280, '\n'.join(fl), (0.5, 0.03))
    # strike behind the hero: a dust puff
    pf = [circle((60, 100), 34, '#E8DCCB', op=0.8), circle((100, 84), 42, '#F3EADC', op=0.85),
          circle((120, 110), 30, '#E8DCCB', op=0.8), circle((84, 118), 28, '#D6C8B4', op=0.8)]
    pf += [line((20, 60), (46, 74), '#FFFFFF', 5, op=0.8), line((14, 100), (36, 100), '#FFFFFF', 5, op=0.8)]
    sprite('fx_behind', 160, 160, '\n'.join(pf), C)


def chip(c, rot, col, sc):
    p = [(-10, -4), (12, -6), (7, 6), (-8, 5)]
    return g(polygon([(x * sc, y * sc) for x, y in p], col, INK, 3),
             'translate(%s %s) rotate(%s)' % (f(c[0]), f(c[1]), f(rot)))


def wood_fx():
    out = []
    shards = [((60, 80), 10, 1.6, WOOD_L), ((110, 50), -30, 1.3, WOOD_M), ((150, 96), 40, 1.5, WOOD_L),
              ((96, 120), 70, 1.1, WOOD_D), ((170, 40), -60, 1.0, WOOD_M), ((40, 120), 20, 0.9, WOOD_M),
              ((130, 140), -10, 1.2, WOOD_L), ((180, 130), 60, 0.8, WOOD_D)]
    for c, r, s, col in shards:
        out.append(line((20, 90), c, '#FFFFFF', 3, op=0.35))
    for c, r, s, col in shards:
        out.append(chip(c, r, col, s))
    sprite('fx_splinter', 200, 160, '\n'.join(out), (0.1, 0.45))
    sprite('fx_splinter_chip', 40, 24, chip((20, 12), 0, WOOD_L, 1.4), C)


def explosion_fx():
    s = 240
    c = (120, 120)
    e1 = [circle(c, 100, '#FFFFFF', op=0.5)] + burst(c, 12, 96, 50, ['#FFD36B', '#FFFFFF'], jit=(1, 0.85))
    sprite('fx_explosion_1', s, s, '\n'.join(e1), C)
    e2 = [circle((90, 100), 60, '#E23B3B'), circle((150, 110), 56, '#E23B3B'), circle((120, 150), 58, '#E23B3B'),
          circle((100, 110), 44, '#FF9A1F'), circle((146, 118), 40, '#FF9A1F'), circle((120, 140), 40, '#FF9A1F'),
          circle((120, 120), 34, '#FFE066'), circle((120, 120), 16, '#FFFFFF')]
    e2 += [chip((30, 40), 30, WOOD_L, 1.4), chip((210, 60), -40, WOOD_M, 1.2), chip((200, 210), 60, WOOD_L, 1.3)]
    sprite('fx_explosion_2', s, s, '\n'.join(e2), C)
    e3 = [circle(c, 96, 'none', '#FFB36B', 10, sop=0.5)]
    for x, y, r in ((80, 90, 40), (150, 80, 36), (170, 140, 42), (90, 160, 38), (120, 120, 46)):
        e3.append(circle((x, y), r, '#5C4A66', op=0.55))
    sprite('fx_explosion_3', s, s, '\n'.join(e3), C)


def aura_fx():
    w, h = 320, 340
    cx, cy = 160, 180
    defs = rad_grad('bub', [('0%', CYAN, 0.0), ('70%', CYAN, 0.12), ('100%', CYAN, 0.45)])
    out = [ellipse((cx, cy), 150, 160, 'url(#bub)'), ellipse((cx, cy), 150, 160, 'none', CYAN, 6)]
    out.append(ellipse((cx, cy), 140, 150, 'none', '#FFFFFF', 2, op=None))
    for a in range(0, 360, 45):
        p = regular((cx + 96 * math.cos(math.radians(a)), cy + 104 * math.sin(math.radians(a))), 6, 22)
        out.append(polygon(p, 'none', CYAN, 3))
    out.append(path('M70 110 Q110 50 180 44', 'none', '#FFFFFF', 10, sop=0.7))
    sprite('fx_barrier', w, h, '\n'.join(out), (0.5, 0.0), defs)
    br = []
    for i in range(12):
        a = 2 * math.pi * i / 12
        r = 150 + (i % 3) * 14
        c = (cx + r * math.cos(a), cy + r * 1.06 * math.sin(a))
        tri = [(c[0] - 14, c[1] - 8), (c[0] + 16, c[1] - 4), (c[0] + 2, c[1] + 16)]
        br.append(g(polygon(tri, CYAN, '#FFFFFF', 3, op=0.8),
                    'rotate(%d %s %s)' % (i * 37, f(c[0]), f(c[1]))))
    br.append(ellipse((cx, cy), 120, 130, 'none', CYAN, 3, op=None))
    br += burst((cx, cy), 10, 60, 30, ['#FFFFFF'])
    sprite('fx_barrier_break', w, h, '\n'.join(br), (0.5, 0.0))
    # revive: a pillar of light, a halo and rising sparks
    rw, rh = 300, 420
    defs = lin_grad('pil', [('0%', '#FFFFFF', 0.0), ('50%', '#FFF3C4', 0.55), ('100%', '#FFE066', 0.85)])
    rv = [rect(80, 0, 140, 410, 'url(#pil)', rx=60), ellipse((150, 404), 120, 16, '#FFE066', op=0.7),
          ellipse((150, 70), 56, 14, 'none', GOLD, 8)]
    for x, y in ((60, 300), (240, 260), (90, 170), (220, 130), (150, 220), (120, 330), (196, 360)):
        rv.append(polygon(star((x, y), 4, 14, 4), '#FFFFFF'))
    rv.append(path('M150 160 L184 204 L166 204 L166 250 L134 250 L134 204 L116 204 Z', SUCCESS, INK, 5))
    sprite('fx_revive', rw, rh, '\n'.join(rv), (0.5, 0.0), defs)
    # precision: a reticle with a check mark
    pc = [circle((80, 80), 62, 'none', IMPACT, 8), circle((80, 80), 38, 'none', IMPACT, 4)]
    for a, b in (((80, 4), (80, 30)), ((80, 130), (80, 156)), ((4, 80), (30, 80)), ((130, 80), (156, 80))):
        pc.append(line(a, b, IMPACT, 8))
    pc.append(poly_line([(56, 82), (74, 100), (108, 58)], INK, 20))
    pc.append(poly_line([(56, 82), (74, 100), (108, 58)], SUCCESS, 11))
    sprite('fx_precision', 160, 160, '\n'.join(pc), C)
    # fever gain aura: a gold ring at the feet with upward strokes
    fg = [ellipse((160, 100), 140, 26, 'none', GOLD, 8), ellipse((160, 100), 120, 20, MAGENTA, op=0.25)]
    for i, x in enumerate(range(40, 300, 26)):
        hgt = 40 + (i * 37) % 50
        fg.append(line((x, 96 - (i % 2) * 4), (x, 96 - hgt), GOLD if i % 2 else MAGENTA, 6, op=0.8))
        fg.append(polygon([(x - 8, 96 - hgt + 4), (x, 96 - hgt - 10), (x + 8, 96 - hgt + 4)],
                          GOLD if i % 2 else MAGENTA, op=0.8))
    sprite('fx_fever_gain', 320, 130, '\n'.join(fg), (0.5, 0.23))
    # android bombing: shockwave with bolts, sized to cover the queues
    bw = 640
    c = (320, 320)
    defs = rad_grad('shock', [('0%', '#FFFFFF', 0.9), ('35%', CYAN, 0.5), ('70%', CYAN, 0.15), ('100%', CYAN, 0)])
    bb = [circle(c, 318, 'url(#shock)'), circle(c, 300, 'none', CYAN, 12, sop=0.8),
          circle(c, 220, 'none', '#FFFFFF', 6, sop=0.7)]
    for i in range(8):
        a = math.radians(i * 45 + 20)
        p = []
        for k in range(5):
            r = 60 + k * 55
            off = 18 if k % 2 else -18
            p.append((c[0] + r * math.cos(a) - off * math.sin(a), c[1] + r * math.sin(a) + off * math.cos(a)))
        bb.append(poly_line(p, '#FFFFFF', 7))
    bb += burst(c, 8, 90, 40, ['#FFFFFF'])
    sprite('fx_android_bomb', bw, bw, '\n'.join(bb), C, defs)
    ms = [path('M30 10 L50 40 L50 110 L10 110 L10 40 Z', '#A9B6C8', INK, 5), rect(10, 60, 40, 10, CYAN),
          polygon([(10, 110), (0, 130), (20, 118)], '#6B7789', INK, 3),
          polygon([(50, 110), (60, 130), (40, 118)], '#6B7789', INK, 3),
          path('M18 114 L30 160 L42 114 Z', '#FF9A1F', op=0.9)]
    sprite('fx_android_missile', 60, 160, '\n'.join(ms), (0.5, 0.5))
    # grand master dodge: afterimages and a wind swirl
    dd = []
    for k, (dx, op) in enumerate(((-60, 0.25), (-30, 0.4))):
        dd.append(g([circle((130 + dx, 78), 34, '#B46BFF'), line((130 + dx, 110), (124 + dx, 178), '#B46BFF', 56),
                     line((120 + dx, 180), (96 + dx, 266), '#B46BFF', 26),
                     line((128 + dx, 180), (156 + dx, 266), '#B46BFF', 26)], opacity=op))
    dd.append(path('M40 200 Q130 120 220 190 Q150 150 70 210', 'none', '#FFFFFF', 8, sop=0.8))
    dd.append(path('M30 130 Q120 60 230 120', 'none', GOLD, 6, sop=0.8))
    dd.append(path('M60 250 Q140 200 210 244', 'none', '#FFFFFF', 5, sop=0.6))
    sprite('fx_master_dodge', 260, 300, '\n'.join(dd), (0.5, 0.03))
    # generic hit flash
    sprite('fx_hit_flash', 120, 120, '\n'.join([circle((60, 60), 56, '#FFFFFF', op=0.45),
                                                circle((60, 60), 36, '#FFFFFF', op=0.8)]), C)
    # tap feedback (UI canvas pixels)
    tp = [circle((70, 70), 60, 'none', '#FFFFFF', 6, sop=0.85), circle((70, 70), 44, '#FFFFFF', op=0.18),
          circle((70, 70), 12, '#FFFFFF', op=0.9)]
    for a in range(0, 360, 45):
        ra = math.radians(a)
        tp.append(line((70 + 20 * math.cos(ra), 70 + 20 * math.sin(ra)), (70 + 32 * math.cos(ra), 70 + 32 * math.sin(ra)),
                       IMPACT, 5))
    sprite('fx_tap', 140, 140, '\n'.join(tp), C)


def idle_fx():
    # wardrobe display effects around the worn skin
    out = [ellipse((160, 300), 130, 22, 'none', CYAN, 6, op=None), ellipse((160, 300), 100, 16, CYAN, op=0.25)]
    for y, op in ((230, 0.7), (160, 0.5), (90, 0.3)):
        out.append(ellipse((160, y), 120, 18, 'none', CYAN, 4))
        out[-1] = out[-1].replace('/>', ' stroke-opacity="%s"/>' % op)
    for x, y in ((50, 120), (270, 200), (80, 250), (250, 70)):
        out.append(rect(x - 6, y - 6, 12, 12, CYAN, rx=2))
    sprite('fx_idle_android', 320, 340, '\n'.join(out), (0.5, 0.03))
    gm = [ellipse((160, 300), 140, 26, GOLD, op=0.35), ellipse((160, 300), 140, 26, 'none', GOLD, 5)]
    for i in range(9):
        a = math.radians(-90 + (i - 4) * 13)
        gm.append(line((160 + 70 * math.cos(a), 300 + 70 * math.sin(a)), (160 + 270 * math.cos(a),
                                                                         300 + 270 * math.sin(a)),
                       GOLD, 10 if i % 2 else 6, op=0.4))
    for x, y in ((60, 140), (260, 110), (100, 60), (230, 230), (40, 240)):
        gm.append(polygon(star((x, y), 4, 14, 4), '#FFFFFF'))
    sprite('fx_idle_grandmaster', 320, 340, '\n'.join(gm), (0.5, 0.03))


def build():
    idle_fx()
    strike_fx()
    series_fx()
    hero_fx()
    wood_fx()
    explosion_fx()
    aura_fx()
