from base import *

EW, EH = 150, 190
GROUND = 184
# Drawn on 150 x 190, shown at 120 x 152: the lines step 78 px up and 36 px out, so a smaller dummy leaves the
# head and the top of the body of the one behind it in view, and the outermost lines stay on screen.
SHOWN = 0.8


def base_post(col, dark, snapped=False):
    out = [ellipse((75, GROUND + 1), 52, 5, INK, op=0.35)]
    out.append(polygon([(34, GROUND), (46, GROUND - 14), (104, GROUND - 14), (116, GROUND)], dark, INK, 5))
    if snapped:
        out.append(polygon([(66, GROUND - 12), (66, 128), (71, 136), (75, 124), (80, 134), (84, 126), (84, GROUND - 12)],
                           col, INK, 5))
    else:
        out.append(rect(66, 120, 18, GROUND - 12 - 120, col, stroke=INK, sw=5))
    return out


def normal_top(col, shade, grain, mark_a, mark_b, cracked=False):
    out = []
    # arms reach toward the hero (left)
    for y in (78, 112):
        out += [line((60, y), (14, y + 4), INK, 20), line((60, y), (14, y + 4), shade, 10)]
    out.append(rect(34, 56, 82, 90, col, rx=30, stroke=INK, sw=6))
    out.append(path('M100 66 Q110 100 100 136', 'none', shade, 8, sop=0.8))
    out.append(path('M48 70 Q42 100 50 132', 'none', grain, 4, sop=0.5))
    # bullseye: ink and paper rings (reads without colour)
    out += [circle((75, 101), 27, mark_a, INK, 4), circle((75, 101), 19, mark_b), circle((75, 101), 11, mark_a),
            circle((75, 101), 4.5, mark_b)]
    # head: round
    out.append(circle((75, 34), 24, col, INK, 6))
    out.append(ellipse((62, 32), 4, 6, INK))
    out.append(line((53, 22), (68, 26), INK, 5))
    out.append(line((56, 46), (68, 44), INK, 4))
    if cracked:
        out.append(poly_line([(40, 84), (58, 96), (50, 108), (70, 122), (64, 136)], INK, 5))
        out.append(poly_line([(110, 70), (96, 80), (104, 92)], INK, 4))
    return out


def inverse_top(col, shade, mark, cracked=False):
    out = []
    # arms point back, away from the hero (right)
    for y in (80, 114):
        out += [line((96, y), (140, y - 10), INK, 20), line((96, y), (140, y - 10), shade, 10)]
    # spiky shoulder studs
    out.append(polygon([(34, 62), (22, 48), (46, 56)], shade, INK, 5))
    out.append(polygon([(116, 62), (128, 48), (104, 56)], shade, INK, 5))
    # shield body, notched, tapering to the post
    body = [(30, 58), (120, 58), (120, 104), (104, 132), (88, 140), (75, 146), (62, 140), (46, 132), (30, 104)]
    out.append(polygon(body, col, INK, 6))
    out.append(polygon([(110, 64), (114, 102), (100, 126), (104, 100)], shade, op=0.8))
    out.append(line((30, 86), (120, 86), INK, 3, op=0.25, cap='butt'))
    # chevron pointing across the hero (left): the side to tap
    chev = [(36, 99), (68, 71), (90, 71), (66, 94), (110, 94), (110, 108), (66, 108), (90, 130), (68, 130)]
    out.append(polygon(chev, mark, INK, 5, join='miter'))
    # head: angular with horns
    hd = [(52, 18), (98, 18), (104, 36), (92, 54), (58, 54), (46, 36)]
    out.append(polygon([(56, 22), (48, 0), (66, 16)], shade, INK, 5))
    out.append(polygon([(94, 22), (102, 0), (84, 16)], shade, INK, 5))
    out.append(polygon(hd, col, INK, 6))
    out.append(polygon([(56, 30), (70, 34), (56, 38)], INK))
    out.append(line((52, 24), (72, 30), INK, 5))
    out.append(line((58, 46), (72, 46), INK, 4))
    if cracked:
        out.append(poly_line([(116, 66), (100, 80), (108, 92), (92, 104)], INK, 5))
        out.append(poly_line([(40, 116), (54, 112), (52, 126)], INK, 4))
    return out


def chip(c, rot, col, size=1.0):
    p = [(c[0] - 8 * size, c[1] - 3 * size), (c[0] + 9 * size, c[1] - 5 * size), (c[0] + 5 * size, c[1] + 5 * size),
         (c[0] - 6 * size, c[1] + 4 * size)]
    return g(polygon(p, col, INK, 3), 'rotate(%s %s %s)' % (f(rot), f(c[0]), f(c[1])))


def build_type(name, top_fn, col, shade, grain_or_mark, extra=()):
    post_col, post_dark = WOOD_M, WOOD_D

    def top(flash=False, cracked=False):
        if name == 'normal':
            if flash:
                return normal_top(FLASH, '#E8E4F0', '#E8E4F0', '#B9B3C6', FLASH, cracked)
            return normal_top(col, shade, WOOD_D, INK, PAPER, cracked)
        if flash:
            return inverse_top(FLASH, '#DDE6F5', '#B9C4DA', cracked)
        return inverse_top(col, shade, PAPER, cracked)

    idle = base_post(post_col, post_dark) + top()
    sprite('enemy_%s_idle' % name, EW, EH, '\n'.join(idle), (0.5, 0.03), scale=SHOWN)
    # hit1: white flash and squash toward the post
    h1 = base_post(FLASH, '#D8D2E2') + [g(top(flash=True), 'translate(0 16) scale(1.0 0.92) translate(0 -4)')]
    burst = polygon(star((50, 96), 8, 60, 30), IMPACT, op=0.85)
    sprite('enemy_%s_hit1' % name, EW, EH, '\n'.join([burst] + h1), (0.5, 0.03), scale=SHOWN)
    # hit2: tilted away from the hero, cracked, a chip flying
    h2 = base_post(post_col, post_dark) + [g(top(cracked=True), 'translate(-6 4) rotate(8 75 176)')]
    h2 += [chip((24, 60), 30, col), chip((14, 112), -20, shade, 0.8)]
    sprite('enemy_%s_hit2' % name, EW, EH, '\n'.join(h2), (0.5, 0.03), scale=SHOWN)
    # hit3: knocked off its post, flying up and away
    h3 = base_post(post_col, post_dark, snapped=True)
    h3 += [g(top(cracked=True), 'translate(12 -22) rotate(22 75 100) translate(75 100) scale(0.8) translate(-75 -100)')]
    h3 += [chip((22, 128), 40, col, 1.2), chip((40, 150), -30, shade), chip((120, 150), 70, col, 0.9)]
    sprite('enemy_%s_hit3' % name, EW, EH, '\n'.join(h3), (0.5, 0.03), scale=SHOWN)


def build():
    build_type('normal', normal_top, WOOD_L, WOOD_M, WOOD_D)
    build_type('inverse', inverse_top, INV_B, INV_S, PAPER)
