import json, math, os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'content')
ART = os.path.join(OUT, 'art')
SPRITES = {}

INK = '#1B1420'
PAPER = '#FFF8EC'
FLASH = '#FFFFFF'
IMPACT = '#FFE066'
WOOD_L, WOOD_M, WOOD_D = '#F0C27A', '#C98A4B', '#7A4A24'
INV_B, INV_S = '#7FB2F0', '#3F6FB8'
DANGER = '#E23B3B'
HEART, HEART_EMPTY = '#FF4D5E', '#4A3A52'
MAGENTA, GOLD, VIOLET, CYAN = '#FF3DA5', '#FFC930', '#6A1FBF', '#3DE0FF'
PANEL, PANEL_IN, PANEL_BORDER = '#2B2140', '#3A2D57', '#FFD36B'
SUCCESS = '#3CCB7F'


def f(v):
    s = ('%.2f' % v).rstrip('0').rstrip('.')
    return '0' if s == '-0' else s


def pts(p):
    return ' '.join('%s,%s' % (f(x), f(y)) for x, y in p)


def sprite(sid, w, h, body, pivot, defs='', scale=1.0):
    """Writes one sprite drawn on a w x h canvas; `scale` sets its size on screen (the viewBox stays w x h)."""
    path = os.path.join(ART, sid + '.svg')
    d = '<defs>%s</defs>\n' % defs if defs else ''
    svg = ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n%s%s\n</svg>\n'
           % (round(w * scale), round(h * scale), w, h, d, body))
    os.makedirs(ART, exist_ok=True)
    with open(path, 'w') as fh:
        fh.write(svg)
    SPRITES[sid] = {'file': 'art/%s.svg' % sid, 'pivot': [pivot[0], pivot[1]]}


def write_manifest():
    known = {}
    mpath = os.path.join(OUT, 'sprites.json')
    if os.path.exists(mpath):
        with open(mpath) as fh:
            known = json.load(fh).get('sprites', {})
    missing = [k for k in known if k not in SPRITES]
    if missing:
        raise SystemExit('published ids would disappear: %s' % missing)
    rows = ['    "%s": {"file": "%s", "pivot": [%s, %s]}' % (k, v['file'], json.dumps(v['pivot'][0]),
                                                           json.dumps(v['pivot'][1]))
            for k, v in sorted(SPRITES.items())]
    with open(mpath, 'w') as fh:
        fh.write('{\n  "pixelsPerUnit": 100,\n  "sprites": {\n' + ',\n'.join(rows) + '\n  }\n}\n')
    json.load(open(mpath))


# ---- drawing helpers -------------------------------------------------------

def line(a, b, color, w, op=None, cap='round'):
    o = ' stroke-opacity="%s"' % f(op) if op is not None else ''
    return ('<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="%s" stroke-width="%s" stroke-linecap="%s"%s/>'
            % (f(a[0]), f(a[1]), f(b[0]), f(b[1]), color, f(w), cap, o))


def poly_line(p, color, w, op=None):
    o = ' stroke-opacity="%s"' % f(op) if op is not None else ''
    return ('<polyline points="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" '
            'stroke-linejoin="round"%s/>' % (pts(p), color, f(w), o))


def limb(p, color, w, ow=6):
    """A round-capped limb through the points p, with an ink outline."""
    return poly_line(p, INK, w + 2 * ow) + poly_line(p, color, w)


def circle(c, r, fill, stroke=None, sw=0, op=None, sop=None):
    s = ' stroke="%s" stroke-width="%s"' % (stroke, f(sw)) if stroke else ''
    o = ' fill-opacity="%s"' % f(op) if op is not None else ''
    o += ' stroke-opacity="%s"' % f(sop) if sop is not None else ''
    return '<circle cx="%s" cy="%s" r="%s" fill="%s"%s%s/>' % (f(c[0]), f(c[1]), f(r), fill, s, o)


def ellipse(c, rx, ry, fill, stroke=None, sw=0, op=None, rot=0):
    s = ' stroke="%s" stroke-width="%s"' % (stroke, f(sw)) if stroke else ''
    o = ' fill-opacity="%s"' % f(op) if op is not None else ''
    t = ' transform="rotate(%s %s %s)"' % (f(rot), f(c[0]), f(c[1])) if rot else ''
    return ('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s"%s%s%s/>'
            % (f(c[0]), f(c[1]), f(rx), f(ry), fill, s, o, t))


def polygon(p, fill, stroke=None, sw=0, op=None, join='round'):
    s = ' stroke="%s" stroke-width="%s" stroke-linejoin="%s"' % (stroke, f(sw), join) if stroke else ''
    o = ' fill-opacity="%s"' % f(op) if op is not None else ''
    return '<polygon points="%s" fill="%s"%s%s/>' % (pts(p), fill, s, o)


def path(d, fill, stroke=None, sw=0, op=None, sop=None, cap='round'):
    s = (' stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="%s"' % (stroke, f(sw), cap)
         if stroke else '')
    o = ' fill-opacity="%s"' % f(op) if op is not None else ''
    o += ' stroke-opacity="%s"' % f(sop) if sop is not None else ''
    return '<path d="%s" fill="%s"%s%s/>' % (d, fill, s, o)


def rect(x, y, w, h, fill, rx=0, stroke=None, sw=0, op=None):
    s = ' stroke="%s" stroke-width="%s"' % (stroke, f(sw)) if stroke else ''
    o = ' fill-opacity="%s"' % f(op) if op is not None else ''
    r = ' rx="%s"' % f(rx) if rx else ''
    return ('<rect x="%s" y="%s" width="%s" height="%s"%s fill="%s"%s%s/>'
            % (f(x), f(y), f(w), f(h), r, fill, s, o))


def g(content, transform=None, opacity=None):
    t = ' transform="%s"' % transform if transform else ''
    o = ' opacity="%s"' % f(opacity) if opacity is not None else ''
    return '<g%s%s>%s</g>' % (t, o, ''.join(content) if isinstance(content, list) else content)


def star(c, n, r_out, r_in, rot=0.0, jitter=None):
    p = []
    for i in range(2 * n):
        a = math.radians(rot) + math.pi * i / n - math.pi / 2
        r = r_out if i % 2 == 0 else r_in
        if jitter and i % 2 == 0:
            r *= jitter[(i // 2) % len(jitter)]
        p.append((c[0] + r * math.cos(a), c[1] + r * math.sin(a)))
    return p


def regular(c, n, r, rot=0.0):
    return [(c[0] + r * math.cos(math.radians(rot) + 2 * math.pi * i / n - math.pi / 2),
             c[1] + r * math.sin(math.radians(rot) + 2 * math.pi * i / n - math.pi / 2)) for i in range(n)]


def lin_grad(gid, stops, x1='0%', y1='0%', x2='0%', y2='100%'):
    s = ''.join('<stop offset="%s" stop-color="%s"%s/>' % (o, c, ' stop-opacity="%s"' % f(a) if a is not None else '')
                for o, c, a in [(st + (None,))[:3] for st in stops])
    return '<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s">%s</linearGradient>' % (gid, x1, y1, x2, y2, s)


def rad_grad(gid, stops, cx='50%', cy='50%', r='50%'):
    s = ''.join('<stop offset="%s" stop-color="%s"%s/>' % (o, c, ' stop-opacity="%s"' % f(a) if a is not None else '')
                for o, c, a in [(st + (None,))[:3] for st in stops])
    return '<radialGradient id="%s" cx="%s" cy="%s" r="%s" fx="%s" fy="%s">%s</radialGradient>' % (
        gid, cx, cy, r, cx, cy, s)


def arc_path(c, r, a0, a1):
    """An SVG arc from angle a0 to a1 (degrees, 0 = up, clockwise)."""
    def pt(a):
        return (c[0] + r * math.sin(math.radians(a)), c[1] - r * math.cos(math.radians(a)))
    p0, p1 = pt(a0), pt(a1)
    large = 1 if (a1 - a0) % 360 > 180 else 0
    return 'M%s %s A%s %s 0 %d 1 %s %s' % (f(p0[0]), f(p0[1]), f(r), f(r), large, f(p1[0]), f(p1[1]))
