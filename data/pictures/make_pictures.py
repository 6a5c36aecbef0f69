"""Draws the sample program folder's pictures: logo, icon, cursors, the micro-litre unit,
the hot-spot pictures of the alternate items and the two ECG strips.

Run from anywhere: python3 make_pictures.py <output folder>. The output is committed under
data/, so the build does not need Python. The hot-spot rectangles in the item files
("N3:x1,y1;x2,y2") refer to the coordinates used here.
"""
import math
import os
import random
import sys

from imaging import Canvas, write_bmp, write_gif, write_icon

WHITE, BLACK, DARK, LIGHT, SKIN, OUTLINE, BLUE, SKY, RED, GRID, MAROON, GREEN, YELLOW, \
    NAVY, BLUSH, GREY = range(16)
PALETTE = [(255, 255, 255), (0, 0, 0), (80, 80, 80), (215, 215, 215), (246, 214, 186),
           (150, 100, 70), (30, 80, 170), (190, 215, 245), (200, 30, 30), (248, 190, 190),
           (120, 20, 20), (40, 140, 60), (250, 220, 90), (20, 40, 100), (252, 232, 232),
           (160, 160, 160)]


def canvas(w, h, background=WHITE):
    return Canvas(w, h, PALETTE, background)


def hip_site():
    """Lateral view of the right hip; the ventrogluteal site lies at (173, 118)."""
    c = canvas(320, 240)
    c.polygon([(60, 60), (120, 30), (220, 34), (270, 70), (280, 140), (250, 235),
               (90, 235), (55, 150)], SKIN)
    c.polyline([(60, 60), (120, 30), (220, 34), (270, 70), (280, 140), (250, 235)], OUTLINE, 2)
    c.polyline([(55, 150), (60, 60)], OUTLINE, 2)
    c.polyline([(100, 62), (150, 48), (205, 50), (240, 66)], DARK, 3)        # iliac crest
    c.dot(216, 80, DARK, 6)                                                  # anterior superior iliac spine
    c.ellipse(150, 175, 24, 18, DARK, t=2)                                   # greater trochanter
    c.polyline([(150, 193), (165, 235)], DARK, 2)                            # femur
    c.text(96, 38 - 16, 'ILIAC CREST', DARK)
    c.text(226, 88, 'ASIS', DARK)
    c.text(100, 205, 'GREATER TROCHANTER', DARK)
    c.text(8, 8, 'RIGHT HIP, LATERAL VIEW', NAVY)
    return c


def fontanel():
    """An infant's skull from above, face at the top; the anterior fontanel is at (160, 82)."""
    c = canvas(320, 240)
    c.ellipse(160, 125, 95, 112, OUTLINE, fill=SKIN, t=2)
    c.polygon([(160, 58), (184, 82), (160, 106), (136, 82)], BLUSH)
    c.polyline([(160, 58), (184, 82), (160, 106), (136, 82), (160, 58)], OUTLINE, 2)
    c.polyline([(160, 14), (160, 58)], OUTLINE, 2)                           # frontal suture
    c.polyline([(160, 106), (160, 196)], OUTLINE, 2)                         # sagittal suture
    c.polyline([(184, 82), (252, 98)], OUTLINE, 2)                           # coronal suture
    c.polyline([(136, 82), (68, 98)], OUTLINE, 2)
    c.polygon([(160, 196), (176, 212), (144, 212)], BLUSH)                   # posterior fontanel
    c.polyline([(176, 212), (230, 196)], OUTLINE, 2)                         # lambdoid suture
    c.polyline([(144, 212), (90, 196)], OUTLINE, 2)
    c.text(8, 8, 'FACE', NAVY)
    c.text(8, 224, 'BACK OF HEAD', NAVY)
    return c


def chest():
    """Anterior chest of a child; the apex (fifth space, left midclavicular line) is at (199, 165)."""
    c = canvas(320, 240)
    c.polygon([(70, 20), (250, 20), (270, 60), (262, 230), (58, 230), (50, 60)], SKIN)
    c.polyline([(70, 20), (250, 20), (270, 60), (262, 230)], OUTLINE, 2)
    c.polyline([(58, 230), (50, 60), (70, 20)], OUTLINE, 2)
    c.rect(152, 40, 168, 150, LIGHT)                                         # sternum
    c.frame(152, 40, 168, 150, GREY)
    for i, y in enumerate(range(50, 210, 22)):                               # ribs
        for side in (-1, 1):
            c.polyline([(160 + side * 10, y), (160 + side * 55, y + 8),
                        (160 + side * 95, y + 22)], GREY, 2)
    c.polyline([(200, 30), (200, 220)], BLUE)                                # midclavicular line
    c.polyline([(120, 30), (120, 220)], BLUE)
    c.dot(160, 142, OUTLINE, 2)                                              # xiphoid tip
    c.text(6, 6, "CLIENT'S RIGHT", NAVY)
    c.text(232, 6, 'LEFT', NAVY)
    c.text(206, 34, 'MCL', BLUE)
    return c


def unit_plan():
    """Floor plan of an inpatient unit; the quiet room is the lower right (214..310, 130..230)."""
    c = canvas(320, 240, LIGHT)
    rooms = [((10, 10, 150, 110), 'DAY ROOM', YELLOW), ((170, 10, 310, 110), 'DINING ROOM', SKY),
             ((10, 130, 110, 230), 'ACTIVITY', BLUSH), ((120, 130, 204, 230), 'NURSES', WHITE),
             ((214, 130, 310, 230), 'QUIET ROOM', WHITE)]
    for (x0, y0, x1, y1), name, colour in rooms:
        c.rect(x0, y0, x1, y1, colour)
        c.frame(x0, y0, x1, y1, DARK, 2)
        c.centred_text((x0 + x1) // 2, (y0 + y1) // 2 - 4, name, NAVY)
    c.centred_text(60, 186, 'ROOM', NAVY)
    c.centred_text(162, 186, 'STATION', NAVY)
    for x in (30, 60, 90, 120):                                              # day room chairs
        c.rect(x, 70, x + 12, 82, GREY)
    c.rect(60, 30, 100, 40, DARK)                                            # television
    c.text(12, 114, 'HALLWAY', DARK)
    return c


def abdomen():
    """Abdomen from the front with its four quadrants; the right upper quadrant is (86..158, 72..138)."""
    c = canvas(320, 240)
    c.polygon([(80, 20), (240, 20), (262, 120), (246, 230), (74, 230), (58, 120)], SKIN)
    c.polyline([(80, 20), (240, 20), (262, 120), (246, 230), (74, 230), (58, 120), (80, 20)],
               OUTLINE, 2)
    c.polyline([(92, 64), (160, 40), (228, 64)], OUTLINE, 2)                 # costal margins
    c.polyline([(160, 30), (160, 226)], BLUE)
    c.polyline([(64, 140), (256, 140)], BLUE)
    c.dot(160, 140, OUTLINE, 4)                                              # umbilicus
    c.text(6, 6, "CLIENT'S RIGHT", NAVY)
    c.text(232, 6, 'LEFT', NAVY)
    return c


def fundus():
    """Postpartum abdomen, side-on marks at fingerbreadths; the umbilicus level is (120..200, 102..134)."""
    c = canvas(320, 240)
    c.polygon([(70, 10), (250, 10), (272, 110), (256, 232), (64, 232), (48, 110)], SKIN)
    c.polyline([(70, 10), (250, 10), (272, 110), (256, 232), (64, 232), (48, 110), (70, 10)],
               OUTLINE, 2)
    c.polyline([(90, 40), (160, 20), (230, 40)], OUTLINE, 2)                 # costal margins
    c.dot(160, 118, OUTLINE, 4)                                              # umbilicus
    c.polyline([(110, 220), (160, 212), (210, 220)], OUTLINE, 3)             # symphysis pubis
    for y in (46, 70, 94, 142, 166, 190):
        c.polyline([(140, y), (180, y)], GREY, 2)
    c.text(194, 200, 'SYMPHYSIS', DARK)
    return c


def breast():
    """The client's left breast seen from the front; the upper outer quadrant is (160..236, 40..116)."""
    c = canvas(320, 240)
    c.ellipse(160, 116, 76, 76, OUTLINE, fill=SKIN, t=2)
    c.polygon([(214, 64), (262, 24), (280, 36), (232, 84)], SKIN)            # tail toward the axilla
    c.polyline([(214, 64), (262, 24), (280, 36), (232, 84)], OUTLINE, 2)
    c.polyline([(160, 34), (160, 198)], BLUE)
    c.polyline([(78, 116), (242, 116)], BLUE)
    c.dot(160, 116, OUTLINE, 8)
    c.dot(160, 116, MAROON, 4)
    c.text(4, 108, 'STERNUM', NAVY)
    c.text(262, 8, 'AXILLA', NAVY)
    return c


def pelvis():
    """Pelvis from behind; the right posterior iliac crest (viewer's right) is (196..244, 52..100)."""
    c = canvas(320, 240)
    for side in (-1, 1):
        c.polygon([(160 + side * 24, 60), (160 + side * 60, 40), (160 + side * 110, 50),
                   (160 + side * 130, 90), (160 + side * 100, 150), (160 + side * 40, 170)], LIGHT)
        c.polyline([(160 + side * 24, 60), (160 + side * 60, 40), (160 + side * 110, 50),
                    (160 + side * 130, 90), (160 + side * 100, 150), (160 + side * 40, 170)],
                   DARK, 2)
        c.dot(160 + side * 60, 76, DARK, 4)                                  # posterior superior iliac spine
        c.ellipse(160 + side * 62, 200, 26, 20, DARK, t=2)                   # ischial tuberosity
    c.polygon([(136, 56), (184, 56), (174, 170), (146, 170)], SKIN)          # sacrum
    c.polyline([(136, 56), (184, 56), (174, 170), (146, 170), (136, 56)], OUTLINE, 2)
    c.centred_text(160, 100, 'SACRUM', NAVY)
    c.text(6, 6, "CLIENT'S LEFT", NAVY)
    c.text(240, 6, 'RIGHT', NAVY)
    return c


def pupils():
    """Four pairs of pupils; the unequal pair is the lower right panel (170..310, 110..170)."""
    c = canvas(320, 200)
    panels = [((10, 30), 5, 5, 'A', '3 MM = 3 MM'), ((170, 30), 3, 3, 'B', '2 MM = 2 MM'),
              ((10, 110), 7, 7, 'C', '4 MM = 4 MM'), ((170, 110), 11, 5, 'D', 'R 6 MM, L 3 MM')]
    for (x, y), right, left, letter, caption in panels:
        c.rect(x, y, x + 140, y + 60, BLUSH)
        c.frame(x, y, x + 140, y + 60, GREY)
        for ex, size in ((x + 40, right), (x + 100, left)):
            c.ellipse(ex, y + 30, 26, 14, OUTLINE, fill=WHITE, t=2)
            c.dot(ex, y + 30, SKY, 12)
            c.dot(ex, y + 30, BLACK, size)
        c.text(x, y - 12, letter, NAVY)
        c.text(x + 16, y + 64, caption, DARK)
    return c


def ecg_strip(kind):
    """A six-second strip on pink grid paper."""
    w, h = 400, 100
    c = canvas(w, h, BLUSH)
    for x in range(0, w, 8):
        c.rect(x, 0, x + 1, h, GRID if x % 40 else RED)
    for y in range(0, h, 8):
        c.rect(0, y, w, y + 1, GRID if y % 40 else RED)
    random.seed(17 if kind == 'afib' else 29)
    base = 60
    points = []
    if kind == 'afib':
        beats, x = [], 18
        while x < w:
            beats.append(x)
            x += random.choice([38, 52, 30, 61, 44, 35, 57])
        for x in range(w):
            y = base + 2.5 * math.sin(x * 0.9) + random.uniform(-1.5, 1.5)       # fibrillatory waves
            for b in beats:
                d = x - b
                if 0 <= d < 3:
                    y = base - 14 * d
                elif 3 <= d < 6:
                    y = base - 42 + 20 * (d - 3)
                elif 6 <= d < 8:
                    y = base + 10 - 5 * (d - 6)
                elif 16 <= d < 28:
                    y -= 7 * math.sin((d - 16) / 12 * math.pi)
            points.append((x, round(y)))
    else:
        phase = 0.0
        for x in range(w):
            phase += random.uniform(0.18, 0.42)
            amp = 10 + 8 * math.sin(x / 37.0) + random.uniform(-2, 2)
            points.append((x, round(base - 8 + amp * math.sin(phase))))
    c.polyline(points, BLACK, 2)
    return c


def logo():
    c = canvas(216, 64, NAVY)
    c.rect(8, 8, 56, 56, WHITE)
    c.rect(26, 14, 38, 50, RED)
    c.rect(14, 26, 50, 38, RED)
    c.text(66, 12, 'PRAVO-RN', WHITE, 3)
    c.text(68, 44, 'REVIEW 5281', YELLOW, 1)
    return c


def icon(size):
    c = canvas(size, size, 15)   # index 15 stands for transparent in icons
    k = size // 16
    c.rect(k, k, size - k, size - k, NAVY)
    c.rect(size // 2 - 2 * k, 3 * k, size // 2 + 2 * k, size - 3 * k, WHITE)
    c.rect(3 * k, size // 2 - 2 * k, size - 3 * k, size // 2 + 2 * k, WHITE)
    return c


HAND = [
    '     XX         ',
    '    X..X        ',
    '    X..X        ',
    '    X..X        ',
    '    X..XXX      ',
    '    X..X..XXX   ',
    '    X..X..X..XX ',
    'XXX X..X..X..X.X',
    'X..XX........X.X',
    'X...X..........X',
    ' X.............X',
    ' X.............X',
    '  X............X',
    '  X...........X ',
    '   X..........X ',
    '   X.........X  ',
    '    X........X  ',
    '    X........X  ',
    '    XXXXXXXXXX  ',
]


def hand_cursor(fill):
    c = canvas(32, 32, GREY)     # GREY is the transparent index of the cursors
    for y, row in enumerate(HAND):
        for x, ch in enumerate(row):
            if ch == 'X':
                c.rect(2 * x, 2 * y - 1, 2 * x + 2, 2 * y + 1, BLACK)
            elif ch == '.':
                c.rect(2 * x, 2 * y - 1, 2 * x + 2, 2 * y + 1, fill)
    return c


def micro_litre():
    c = canvas(16, 12)
    c.text(0, 1, 'µ', BLACK)
    c.text(7, 1, 'l', BLACK)
    return c


def main(out):
    images = os.path.join(out, 'images')
    os.makedirs(images, exist_ok=True)
    for name, draw in [('hipsite', hip_site), ('fontanel', fontanel), ('chest', chest),
                       ('unitplan', unit_plan), ('abdomen', abdomen), ('fundus', fundus),
                       ('breast', breast), ('pelvis', pelvis), ('pupils', pupils)]:
        write_gif(os.path.join(images, name + '.gif'), draw())
    write_gif(os.path.join(images, 'ecgafib.gif'), ecg_strip('afib'))
    write_gif(os.path.join(images, 'ecgvfib.gif'), ecg_strip('vfib'))
    write_gif(os.path.join(images, 'mu-l.gif'), micro_litre())
    write_bmp(os.path.join(images, 'logo.bmp'), logo())
    write_icon(os.path.join(images, 'hand.cur'), [hand_cursor(WHITE)], GREY, hotspot=(11, 1))
    write_icon(os.path.join(images, 'handGlossary.cur'), [hand_cursor(YELLOW)], GREY,
               hotspot=(11, 1))
    write_icon(os.path.join(out, 'pravo5281.ico'), [icon(32), icon(16)], 15)


if __name__ == '__main__':
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__)) + '/..')
