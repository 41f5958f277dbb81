from base import *

C = (0.5, 0.5)


def heart_path(cx, cy, s):
    return ('M{0} {1} C{2} {3} {4} {5} {6} {7} C{8} {9} {10} {11} {0} {12} '
            'C{13} {11} {14} {9} {15} {7} C{16} {5} {17} {3} {0} {1} Z').format(
        f(cx), f(cy - 14 * s), f(cx - 6 * s), f(cy - 30 * s), f(cx - 30 * s), f(cy - 30 * s), f(cx - 30 * s),
        f(cy - 10 * s), f(cx - 30 * s), f(cy + 8 * s), f(cx - 12 * s), f(cy + 18 * s), f(cy + 28 * s),
        f(cx + 12 * s), f(cx + 30 * s), f(cx + 30 * s), f(cx + 30 * s), f(cx + 6 * s))


def health():
    full = [path(heart_path(32, 34, 0.95), HEART, INK, 5),
            path('M14 22 Q16 12 26 12', 'none', '#FFFFFF', 5, sop=0.8)]
    sprite('ui_health_full', 64, 64, '\n'.join(full), C)
    empty = [path(heart_path(32, 34, 0.95), HEART_EMPTY, INK, 5),
             path(heart_path(32, 34, 0.6), 'none', '#6E5A78', 3)]
    sprite('ui_health_empty', 64, 64, '\n'.join(empty), C)
    # the loss frame: the heart split down a jagged crack
    crack = [g(path(heart_path(32, 34, 0.95), HEART, INK, 5), 'rotate(-14 20 50) translate(-4 0)', 0.9)]
    br = [path(heart_path(32, 34, 0.95), HEART, INK, 5)]
    br.append(poly_line([(32, 18), (26, 30), (36, 38), (28, 50), (32, 60)], INK, 5))
    br.append(polygon(star((50, 14), 4, 10, 3), '#FFFFFF'))
    sprite('ui_health_break', 64, 64, '\n'.join(br), C)
    gain = [circle((32, 32), 30, IMPACT, op=0.35), path(heart_path(32, 34, 0.95), '#FF7A88', INK, 5),
            path('M14 22 Q16 12 26 12', 'none', '#FFFFFF', 5, sop=0.9)]
    sprite('ui_health_gain', 64, 64, '\n'.join(gain), C)


def gauges():
    w, h = 560, 56
    for kind, col, hi, edge in (('normal', IMPACT, '#FFF3B8', '#B36B00'), ('fever', MAGENTA, '#FFC0E4', VIOLET)):
        fr = [rect(3, 3, w - 6, h - 6, PANEL, rx=(h - 6) / 2, stroke=INK, sw=6),
              rect(9, 9, w - 18, h - 18, '#1B1430', rx=(h - 18) / 2),
              rect(3, 3, w - 6, h - 6, 'none', rx=(h - 6) / 2, stroke=edge if kind == 'fever' else PANEL_BORDER,
                   sw=3)]
        for i in range(1, 4):
            fr.append(line((w * i / 4, 12), (w * i / 4, h - 12), '#FFFFFF', 2, op=0.18))
        sprite('ui_gauge_%s_frame' % kind, w, h, '\n'.join(fr), C)
        fw, fh = w - 20, h - 20
        gid = 'gf'
        if kind == 'fever':
            defs = lin_grad(gid, [('0%', VIOLET), ('45%', MAGENTA), ('100%', GOLD)], x2='100%', y2='0%')
        else:
            defs = lin_grad(gid, [('0%', '#FF9A1F'), ('100%', IMPACT)], x2='100%', y2='0%')
        fl = [rect(0, 0, fw, fh, 'url(#%s)' % gid, rx=fh / 2), rect(10, 4, fw - 20, 8, hi, rx=4, op=0.7)]
        if kind == 'fever':
            for x in range(20, fw, 44):
                fl.append(polygon([(x, fh - 6), (x + 12, 6), (x + 22, 6), (x + 10, fh - 6)], '#FFFFFF', op=0.25))
        sprite('ui_gauge_%s_fill' % kind, fw, fh, '\n'.join(fl), C, defs)
    # attack-timer gauge (offered by the HUD; three looks by time left, told apart by pattern too)
    tw, th = 200, 30
    sprite('ui_timer_frame', tw, th, rect(2, 2, tw - 4, th - 4, PANEL, rx=13, stroke=INK, sw=4), C)
    for i, col in enumerate((SUCCESS, IMPACT, DANGER)):
        fl = [rect(0, 0, 188, 18, col, rx=9)]
        if i == 1:
            for x in range(6, 188, 20):
                fl.append(line((x, 16), (x + 8, 2), '#FFFFFF', 4, op=0.45))
        if i == 2:
            for x in range(10, 188, 24):
                fl.append(polygon([(x, 3), (x + 8, 9), (x, 15)], '#FFFFFF', op=0.6))
        sprite('ui_timer_fill_%d' % i, 188, 18, '\n'.join(fl), C)


def combo():
    w, h = 320, 190
    out = [polygon(star((160, 96), 14, 150, 110, 0, (1, 0.92)), IMPACT, op=0.55)]
    out.append(path('M40 60 L280 44 L300 130 L30 150 Z', INK))
    out.append(path('M48 66 L274 52 L290 124 L40 142 Z', IMPACT))
    out.append(path('M48 66 L274 52 L278 70 L50 84 Z', '#FFF3B8', op=0.8))
    out.append(path('M40 150 L300 130 L300 168 L36 184 Z', INK))
    out.append(path('M48 154 L292 136 L292 160 L46 176 Z', DANGER))
    sprite('ui_combo_badge', w, h, '\n'.join(out), C)


def continue_ring():
    s = 240
    c = (120, 120)
    sprite('ui_continue_ring_back', s, s, '\n'.join([circle(c, 104, PANEL, INK, 8),
                                                      circle(c, 90, 'none', '#4F4268', 18)]), C)
    sprite('ui_continue_ring_fill', s, s, '\n'.join([circle(c, 90, 'none', GOLD, 18),
                                                      circle(c, 90, 'none', '#FFF3B8', 4, sop=0.6)]), C)
    sprite('ui_countdown_disc', 320, 320, '\n'.join([circle((160, 160), 150, '#1B1420', op=0.55),
                                                       circle((160, 160), 138, 'none', GOLD, 10),
                                                       circle((160, 160), 120, 'none', '#FFFFFF', 3, sop=0.4)]), C)


def buttons():
    looks = {
        'primary': ('#FFB627', '#B36B00', '#FFD98A'),
        'secondary': ('#3AA0FF', '#1D5FA8', '#9ED0FF'),
        'success': (SUCCESS, '#1F7A4A', '#A8EBC6'),
    }
    disabled = ('#7D7488', '#4F4858', None)
    for name, (w, h, rx) in (('', (420, 112, 28)), ('small_', (220, 96, 24)), ('round_', (112, 112, 56))):
        kinds = list(looks.items()) if name != 'round_' else [('primary', looks['primary']),
                                                             ('secondary', looks['secondary'])]
        for kind, (face, edge, hi) in kinds + [('disabled', disabled)]:
            if kind == 'disabled' and any(k for k in SPRITES if k.startswith('ui_button_%sdisabled' % name)):
                continue
            for state in ('normal', 'pressed') if kind != 'disabled' else ('disabled',):
                lip = 0 if state == 'pressed' else 8
                top = 8 - lip
                out = [rect(2, 10, w - 4, h - 12, INK, rx=rx)]
                out.append(rect(6, top + 4, w - 12, h - 12 - top, edge, rx=rx - 4))
                out.append(rect(6, top + 4, w - 12, h - 12 - lip - top, face, rx=rx - 4))
                if hi and state == 'normal':
                    out.append(rect(18, top + 12, w - 36, (h - 20) * 0.28, hi, rx=(h - 20) * 0.14, op=0.6))
                sid = 'ui_button_%s%s_%s' % (name, kind, state) if kind != 'disabled' else 'ui_button_%sdisabled' % name
                sprite(sid, w, h, '\n'.join(out), C)


def panels():
    def panel(w, h, title=False):
        out = [rect(6, 12, w - 12, h - 16, INK, rx=30, op=0.5), rect(4, 4, w - 8, h - 12, PANEL, rx=28,
                                                                    stroke=INK, sw=6),
               rect(12, 12, w - 24, h - 28, 'none', rx=22, stroke=PANEL_BORDER, sw=4),
               rect(28, 28, w - 56, h - 60, PANEL_IN, rx=16, op=0.6)]
        return out
    sprite('ui_panel', 640, 880, '\n'.join(panel(640, 880)), C)
    sprite('ui_panel_small', 600, 440, '\n'.join(panel(600, 440)), C)
    rib = [polygon([(0, 30), (60, 30), (60, 90), (0, 90), (22, 60)], '#B36B00', INK, 5),
           polygon([(520, 30), (460, 30), (460, 90), (520, 90), (498, 60)], '#B36B00', INK, 5),
           rect(40, 10, 440, 76, '#FFB627', rx=14, stroke=INK, sw=6), rect(52, 18, 416, 18, '#FFD98A', rx=9, op=0.6)]
    sprite('ui_panel_header', 520, 100, '\n'.join(rib), C)
    sprite('ui_score_plate', 360, 100, '\n'.join([rect(4, 4, 352, 92, '#1B1420', rx=46, op=0.55),
                                                  rect(10, 10, 340, 80, 'none', rx=40, stroke=PANEL_BORDER, sw=3,
                                                       )]), C)
    sprite('ui_currency_plate', 240, 72, '\n'.join([rect(3, 3, 234, 66, '#1B1420', rx=33, op=0.7),
                                                    rect(3, 3, 234, 66, 'none', rx=33, stroke=PANEL_BORDER, sw=3)]),
           C)
    # row backdrop for lists (missions, shop, leaderboard)
    sprite('ui_row', 600, 120, '\n'.join([rect(3, 3, 594, 114, PANEL_IN, rx=18, stroke=INK, sw=4),
                                          rect(12, 10, 576, 10, '#FFFFFF', rx=5, op=0.08)]), C)
    # loading overlay: dim backdrop and spinner
    sprite('ui_loading_backdrop', 720, 1280, rect(0, 0, 720, 1280, '#120C1A', op=0.72), C)
    sp = []
    for i in range(8):
        a = math.radians(i * 45)
        sp.append(circle((64 + 44 * math.sin(a), 64 - 44 * math.cos(a)), 6 + i * 1.1, GOLD, op=0.25 + i * 0.1))
    sprite('ui_loading_spinner', 128, 128, '\n'.join(sp), C)
    # results
    # drawn at the size the layout shows it; the title sits between the two stars, above the wells
    res = panel(620, 880)
    res += [rect(50, 110, 520, 190, '#1B1420', rx=20, op=0.5), rect(50, 320, 520, 110, '#1B1420', rx=20, op=0.5)]
    res += [polygon(star((150, 70), 5, 28, 12), GOLD, INK, 4), polygon(star((470, 70), 5, 28, 12), GOLD, INK, 4)]
    sprite('ui_results_panel', 620, 880, '\n'.join(res), C)
    hb = [polygon([(0, 40), (50, 40), (50, 110), (0, 110), (20, 75)], '#B3123A', INK, 5),
          polygon([(380, 40), (330, 40), (330, 110), (380, 110), (360, 75)], '#B3123A', INK, 5),
          rect(30, 20, 320, 84, DANGER, rx=16, stroke=INK, sw=6),
          polygon(star((40, 30), 5, 30, 13), GOLD, INK, 4), polygon(star((340, 30), 5, 30, 13), GOLD, INK, 4)]
    sprite('ui_results_highscore_badge', 380, 120, '\n'.join(hb), C)
    go = [rect(4, 20, 632, 160, '#1B1420', rx=24, op=0.8), rect(4, 20, 632, 160, 'none', rx=24, stroke=DANGER, sw=8),
          polygon([(20, 100), (60, 60), (60, 140)], DANGER), polygon([(620, 100), (580, 60), (580, 140)], DANGER)]
    sprite('ui_gameover_banner', 640, 200, '\n'.join(go), C)
    cp = panel(600, 560)
    sprite('ui_continue_panel', 600, 560, '\n'.join(cp), C)
    # house-ad card: a full-screen card for the local rewarded ad
    ad = [rect(4, 4, 632, 992, '#FFF8EC', rx=32, stroke=INK, sw=8),
          rect(28, 28, 584, 540, '#2E4A8C', rx=20)]
    for r, op in ((250, 0.18), (200, 0.22), (155, 0.3)):
        ad.append(circle((320, 298), r, '#3AA0FF', op=op))
    ad.append(rect(28, 28, 584, 540, 'none', rx=20, stroke=INK, sw=6))
    ad += [circle((320, 300), 110, GOLD, INK, 8), polygon([(290, 240), (290, 360), (390, 300)], INK)]
    ad += [rect(60, 620, 520, 28, '#D6CBBB', rx=14), rect(60, 670, 400, 28, '#D6CBBB', rx=14)]
    sprite('ui_house_ad_card', 640, 1000, '\n'.join(ad), C)
    # grand master vignette on the wardrobe
    defs = ('<radialGradient id="vig" gradientUnits="userSpaceOnUse" cx="360" cy="640" r="740" fx="360" fy="640">'
            '<stop offset="0%" stop-color="#1E0840" stop-opacity="0"/><stop offset="42%" stop-color="#1E0840" '
            'stop-opacity="0"/><stop offset="100%" stop-color="#1E0840" stop-opacity="0.9"/></radialGradient>')
    sprite('ui_vignette', 720, 1280, rect(0, 0, 720, 1280, 'url(#vig)'), C, defs)


def emblem():
    # the title emblem behind the game's name on the main menu (the name itself is engine text)
    w, h = 600, 340
    out = [polygon(star((300, 190), 16, 170, 126, 0, (1, 0.9)), IMPACT, op=0.55)]
    out.append(g([circle((0, 0), 50, WOOD_L, INK, 6), circle((0, 0), 34, INK), circle((0, 0), 23, PAPER),
                  circle((0, 0), 11, INK)], 'translate(300 62)'))
    out.append(path('M20 130 L580 112 L592 254 L8 272 Z', INK))
    out.append(path('M32 138 L568 122 L580 246 L20 262 Z', DANGER))
    out.append(path('M32 138 L568 122 L571 150 L35 166 Z', '#FF7A88', op=0.7))
    out.append(path('M160 290 L440 278 L444 320 L156 332 Z', INK))
    out.append(path('M168 294 L432 284 L434 312 L166 322 Z', GOLD))
    sprite('ui_title_emblem', w, h, '\n'.join(out), C)


def build():
    emblem()
    health()
    gauges()
    combo()
    continue_ring()
    buttons()
    panels()
