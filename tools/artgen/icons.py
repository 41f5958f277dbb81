from base import *
from ui import heart_path

C = (0.5, 0.5)
S = 96


def icon(sid, parts, defs=''):
    sprite('icon_' + sid, S, S, '\n'.join(parts), C, defs)


def bottle(col, hi):
    return [rect(38, 8, 20, 10, WOOD_M, rx=3, stroke=INK, sw=4),
            path('M40 18 L56 18 L56 32 Q80 42 80 64 Q80 90 48 90 Q16 90 16 64 Q16 42 40 32 Z', col, INK, 5),
            path('M26 58 Q28 44 40 40', 'none', hi, 5, sop=0.8)]


def build():
    # currencies
    icon('berry', [path('M48 24 Q80 22 80 54 Q80 88 48 88 Q16 88 16 54 Q16 22 48 24 Z', '#D8345F', INK, 5)] +
         [circle((x, y), 3, '#FFD36B') for x, y in ((34, 48), (50, 42), (64, 52), (40, 64), (58, 66), (48, 78))] +
         [path('M48 26 Q40 8 24 10 Q30 24 48 26 Z', SUCCESS, INK, 4),
          path('M48 26 Q58 6 74 12 Q66 26 48 26 Z', SUCCESS, INK, 4),
          path('M26 44 Q28 34 36 32', 'none', '#FFFFFF', 4, sop=0.7)])
    icon('energy', [circle((48, 48), 42, '#1D5FA8', INK, 5),
                    polygon([(54, 12), (26, 54), (44, 54), (38, 84), (70, 40), (52, 40)], CYAN, INK, 4)])
    # fragments: facets grow with the tier (3, 4, 5, 6) so they differ by shape too
    for name, n, col, hi in (('beginner', 3, '#9FD36B', '#D9F2BF'), ('mediocore', 4, '#3AA0FF', '#B9DDFF'),
                             ('advance', 5, '#B46BFF', '#E3C8FF'), ('master', 6, '#FFB627', '#FFE3A0')):
        r = 40 if n > 3 else 44
        p = regular((48, 50 if n == 3 else 48), n, r)
        parts = [polygon(p, col, INK, 5)]
        for q in p:
            parts.append(line((48, 48), q, INK, 2.5, op=0.45))
        parts.append(polygon(regular((48, 50 if n == 3 else 48), n, r * 0.45), hi, op=0.8))
        if n == 6:
            parts.append(polygon(star((78, 18), 4, 12, 3), '#FFFFFF'))
        icon('fragment_' + name, parts)
    # upgrades: round badges
    def badge(col):
        return [circle((48, 48), 42, col, INK, 5), circle((48, 48), 34, 'none', '#FFFFFF', 3, sop=0.35)]
    icon('buff_score', badge('#B36B00') + [polygon(star((48, 50), 5, 28, 12), GOLD, INK, 4),
                                           poly_line([(66, 30), (76, 20), (86, 30)], '#FFFFFF', 6)])
    icon('buff_hpgain', badge('#8A1028') + [path(heart_path(46, 52, 0.8), HEART, INK, 4),
                                            line((72, 14), (72, 38), INK, 12), line((60, 26), (84, 26), INK, 12),
                                            line((72, 14), (72, 38), SUCCESS, 6), line((60, 26), (84, 26), SUCCESS, 6)])
    icon('buff_fevertime', badge(VIOLET) + [
        path('M30 22 L66 22 L50 48 L66 74 L30 74 L46 48 Z', '#FFC0E4', INK, 4),
        path('M38 30 L58 30 L48 44 Z', MAGENTA), path('M36 70 L60 70 L48 58 Z', GOLD),
        line((26, 20), (70, 20), INK, 6), line((26, 76), (70, 76), INK, 6)])
    # potions: bottles with a symbol
    icon('buff_fevergain', bottle(MAGENTA, '#FFC0E4') + [
        path('M48 48 Q60 58 58 70 Q56 82 48 82 Q38 82 38 70 Q38 62 44 56 Q44 64 48 66 Q52 58 48 48 Z', GOLD, INK, 3)])
    icon('buff_barrier', bottle(CYAN, '#D8F7FF') + [
        path('M48 46 L64 52 Q64 72 48 82 Q32 72 32 52 Z', '#FFFFFF', INK, 4)])
    icon('buff_revive', bottle(SUCCESS, '#C8F2DA') + [
        polygon([(48, 44), (62, 60), (54, 60), (54, 80), (42, 80), (42, 60), (34, 60)], '#FFFFFF', INK, 3)])
    icon('buff_accuracy', bottle(IMPACT, '#FFF6C8') + [
        circle((48, 64), 14, 'none', INK, 4), line((48, 44), (48, 84), INK, 4), line((28, 64), (68, 64), INK, 4),
        circle((48, 64), 4, DANGER)])
    # controls
    plate = lambda: []
    icon('pause', [rect(24, 18, 16, 60, PAPER, rx=5, stroke=INK, sw=5), rect(56, 18, 16, 60, PAPER, rx=5, stroke=INK,
                                                                             sw=5)])
    icon('play', [polygon([(28, 16), (80, 48), (28, 80)], PAPER, INK, 6)])
    icon('home', [polygon([(48, 12), (86, 46), (74, 46), (74, 84), (22, 84), (22, 46), (10, 46)], PAPER, INK, 5),
                  rect(40, 58, 16, 26, WOOD_M, stroke=INK, sw=4)])
    icon('retry', [path(arc_path((48, 50), 30, 40, 320), 'none', INK, 18),
                   path(arc_path((48, 50), 30, 40, 320), 'none', PAPER, 9),
                   polygon([(20, 6), (44, 24), (16, 34)], PAPER, INK, 4)])
    icon('close', [line((22, 22), (74, 74), INK, 20), line((74, 22), (22, 74), INK, 20),
                   line((22, 22), (74, 74), PAPER, 10), line((74, 22), (22, 74), PAPER, 10)])
    icon('video', [rect(8, 24, 60, 48, PAPER, rx=10, stroke=INK, sw=5),
                   polygon([(68, 40), (88, 28), (88, 68), (68, 56)], PAPER, INK, 5),
                   polygon([(30, 36), (30, 60), (50, 48)], DANGER)])
    icon('lock', [path('M30 44 L30 32 Q30 12 48 12 Q66 12 66 32 L66 44', 'none', INK, 16),
                  path('M30 44 L30 32 Q30 12 48 12 Q66 12 66 32 L66 44', 'none', '#A9B6C8', 7),
                  rect(20, 42, 56, 44, GOLD, rx=8, stroke=INK, sw=5), circle((48, 60), 6, INK),
                  rect(45, 60, 6, 14, INK)])
    icon('check', [poly_line([(16, 50), (38, 72), (80, 24)], INK, 26), poly_line([(16, 50), (38, 72), (80, 24)],
                                                                             SUCCESS, 14)])
    icon('star', [polygon(star((48, 52), 5, 44, 19), GOLD, INK, 5), path('M34 40 L44 30', 'none', '#FFFFFF', 4, sop=0.7)])
    spk = [polygon([(10, 36), (28, 36), (50, 16), (50, 80), (28, 60), (10, 60)], PAPER, INK, 5)]
    icon('sound_on', spk + [path('M60 34 Q70 48 60 62', 'none', PAPER, 6), path('M70 24 Q86 48 70 72', 'none',
                                                                               PAPER, 6)])
    icon('sound_off', spk + [line((60, 34), (86, 62), DANGER, 8), line((86, 34), (60, 62), DANGER, 8)])
    icon('trophy', [path('M26 14 L70 14 L70 38 Q70 62 48 62 Q26 62 26 38 Z', GOLD, INK, 5),
                    path('M26 22 Q8 22 12 38 Q16 50 28 50', 'none', INK, 5),
                    path('M70 22 Q88 22 84 38 Q80 50 68 50', 'none', INK, 5),
                    rect(42, 60, 12, 14, GOLD, stroke=INK, sw=4), rect(28, 74, 40, 12, WOOD_M, rx=3, stroke=INK, sw=4)])
    icon('gift', [rect(14, 40, 68, 46, DANGER, rx=4, stroke=INK, sw=5), rect(10, 28, 76, 16, '#FF6A75', rx=4,
                                                                         stroke=INK, sw=5),
                  rect(42, 28, 12, 58, GOLD, stroke=INK, sw=3),
                  path('M48 28 Q30 6 22 20 Q24 28 48 28 Q66 28 74 20 Q66 6 48 28 Z', GOLD, INK, 4)])
    icon('plus', [circle((48, 48), 40, SUCCESS, INK, 5), line((48, 26), (48, 70), '#FFFFFF', 12),
                  line((26, 48), (70, 48), '#FFFFFF', 12)])
    icon('shop', [path('M14 36 L24 14 L72 14 L82 36 Z', DANGER, INK, 5), rect(18, 36, 60, 48, PAPER, stroke=INK, sw=5),
                  rect(40, 54, 16, 30, WOOD_M, stroke=INK, sw=4)])
    hanger = 'M48 24 Q48 12 57 14 Q63 19 56 27 L48 33 L10 68 L86 68 Z'
    icon('wardrobe', [path(hanger, 'none', INK, 14), path(hanger, 'none', PAPER, 6)])
    icon('mission', [rect(18, 10, 60, 78, PAPER, rx=6, stroke=INK, sw=5)] +
         [line((30, y), (66, y), INK, 5, op=0.6) for y in (30, 46, 62)] +
         [poly_line([(52, 72), (60, 80), (76, 62)], SUCCESS, 7)])
