"""Minimal raster drawing and GIF, BMP, ICO and CUR writers for the sample pictures.

Only the standard library is used, so the pictures can be regenerated anywhere.
"""
import struct

# 5x7 capital letters, digits and a little punctuation; each row is 5 bits, high bit left.
FONT = {
    'A': [14, 17, 17, 31, 17, 17, 17], 'B': [30, 17, 17, 30, 17, 17, 30],
    'C': [14, 17, 16, 16, 16, 17, 14], 'D': [30, 17, 17, 17, 17, 17, 30],
    'E': [31, 16, 16, 30, 16, 16, 31], 'F': [31, 16, 16, 30, 16, 16, 16],
    'G': [14, 17, 16, 23, 17, 17, 15], 'H': [17, 17, 17, 31, 17, 17, 17],
    'I': [14, 4, 4, 4, 4, 4, 14], 'J': [7, 2, 2, 2, 2, 18, 12],
    'K': [17, 18, 20, 24, 20, 18, 17], 'L': [16, 16, 16, 16, 16, 16, 31],
    'M': [17, 27, 21, 21, 17, 17, 17], 'N': [17, 17, 25, 21, 19, 17, 17],
    'O': [14, 17, 17, 17, 17, 17, 14], 'P': [30, 17, 17, 30, 16, 16, 16],
    'Q': [14, 17, 17, 17, 21, 18, 13], 'R': [30, 17, 17, 30, 20, 18, 17],
    'S': [15, 16, 16, 14, 1, 1, 30], 'T': [31, 4, 4, 4, 4, 4, 4],
    'U': [17, 17, 17, 17, 17, 17, 14], 'V': [17, 17, 17, 17, 17, 10, 4],
    'W': [17, 17, 17, 21, 21, 21, 10], 'X': [17, 17, 10, 4, 10, 17, 17],
    'Y': [17, 17, 17, 10, 4, 4, 4], 'Z': [31, 1, 2, 4, 8, 16, 31],
    '0': [14, 17, 19, 21, 25, 17, 14], '1': [4, 12, 4, 4, 4, 4, 14],
    '2': [14, 17, 1, 2, 4, 8, 31], '3': [31, 2, 4, 2, 1, 17, 14],
    '4': [2, 6, 10, 18, 31, 2, 2], '5': [31, 16, 30, 1, 1, 17, 14],
    '6': [6, 8, 16, 30, 17, 17, 14], '7': [31, 1, 2, 4, 8, 8, 8],
    '8': [14, 17, 17, 14, 17, 17, 14], '9': [14, 17, 17, 15, 1, 2, 12],
    ' ': [0] * 7, '-': [0, 0, 0, 31, 0, 0, 0], '.': [0, 0, 0, 0, 0, 12, 12],
    '=': [0, 0, 31, 0, 31, 0, 0], ',': [0, 0, 0, 0, 12, 4, 8],
    '/': [1, 1, 2, 4, 8, 16, 16], "'": [4, 4, 8, 0, 0, 0, 0],
    'm': [0, 0, 26, 21, 21, 21, 21], 'u': [0, 0, 17, 17, 17, 19, 13],
    'l': [12, 4, 4, 4, 4, 4, 14],
    # Greek mu: a u with a descender; drawn one row lower by the caller.
    'µ': [0, 17, 17, 17, 19, 29, 16],
}


class Canvas:
    def __init__(self, width, height, palette, background=0):
        self.width, self.height = width, height
        self.palette = list(palette)
        self.pixels = bytearray([background]) * (width * height)

    def put(self, x, y, c):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y * self.width + x] = c

    def get(self, x, y):
        return self.pixels[y * self.width + x]

    def rect(self, x0, y0, x1, y1, c):
        for y in range(max(0, y0), min(self.height, y1)):
            for x in range(max(0, x0), min(self.width, x1)):
                self.pixels[y * self.width + x] = c

    def frame(self, x0, y0, x1, y1, c, t=1):
        self.rect(x0, y0, x1, y0 + t, c)
        self.rect(x0, y1 - t, x1, y1, c)
        self.rect(x0, y0, x0 + t, y1, c)
        self.rect(x1 - t, y0, x1, y1, c)

    def dot(self, x, y, c, r):
        for dy in range(-r, r + 1):
            for dx in range(-r, r + 1):
                if dx * dx + dy * dy <= r * r:
                    self.put(x + dx, y + dy, c)

    def line(self, x0, y0, x1, y1, c, t=1):
        steps = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(steps + 1):
            x = round(x0 + (x1 - x0) * i / steps)
            y = round(y0 + (y1 - y0) * i / steps)
            if t <= 1:
                self.put(x, y, c)
            else:
                self.dot(x, y, c, t // 2)

    def polyline(self, points, c, t=1):
        for (x0, y0), (x1, y1) in zip(points, points[1:]):
            self.line(x0, y0, x1, y1, c, t)

    def ellipse(self, cx, cy, rx, ry, c, fill=None, t=1):
        for y in range(cy - ry - t, cy + ry + t + 1):
            for x in range(cx - rx - t, cx + rx + t + 1):
                d = ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2
                if fill is not None and d <= 1.0:
                    self.put(x, y, fill)
                edge = t / min(rx, ry)
                if abs(d ** 0.5 - 1.0) <= edge / 2 + 0.02:
                    self.put(x, y, c)

    def polygon(self, points, fill):
        ys = [p[1] for p in points]
        for y in range(min(ys), max(ys) + 1):
            xs = []
            for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1]):
                if (y0 <= y < y1) or (y1 <= y < y0):
                    xs.append(x0 + (y - y0) * (x1 - x0) / (y1 - y0))
            xs.sort()
            for a, b in zip(xs[0::2], xs[1::2]):
                for x in range(round(a), round(b) + 1):
                    self.put(x, y, fill)

    def text(self, x, y, s, c, scale=1):
        for ch in s:
            rows = FONT[ch]
            drop = 1 if ch == 'µ' else 0
            for r, bits in enumerate(rows):
                for col in range(5):
                    if bits & (16 >> col):
                        self.rect(x + col * scale, y + (r + drop) * scale,
                                  x + (col + 1) * scale, y + (r + drop + 1) * scale, c)
            x += 6 * scale

    def centred_text(self, cx, y, s, c, scale=1):
        self.text(cx - (len(s) * 6 - 1) * scale // 2, y, s, c, scale)


def _lzw(indices, min_size):
    clear, eoi = 1 << min_size, (1 << min_size) + 1
    out, acc, nbits = bytearray(), 0, 0

    def emit(code, size):
        nonlocal acc, nbits
        acc |= code << nbits
        nbits += size
        while nbits >= 8:
            out.append(acc & 255)
            acc >>= 8
            nbits -= 8

    size, nxt, table = min_size + 1, eoi + 1, {}
    emit(clear, size)
    prefix = indices[0]
    for k in indices[1:]:
        code = table.get((prefix, k))
        if code is not None:
            prefix = code
            continue
        emit(prefix, size)
        if nxt < 4095:
            table[(prefix, k)] = nxt
            nxt += 1
            # The decoder widens its codes once its table reaches 2**size; it adds each
            # entry one code later than we do.
            if nxt - 1 == (1 << size) and size < 12:
                size += 1
        else:
            emit(clear, size)
            size, nxt, table = min_size + 1, eoi + 1, {}
        prefix = k
    emit(prefix, size)
    if nxt == (1 << size) and size < 12:
        size += 1
    emit(eoi, size)
    if nbits:
        out.append(acc & 255)
    return bytes(out)


def write_gif(path, canvas):
    colours = len(canvas.palette)
    depth = max(1, (colours - 1).bit_length())
    palette = canvas.palette + [(0, 0, 0)] * ((1 << depth) - colours)
    data = bytearray(b'GIF89a')
    data += struct.pack('<HHBBB', canvas.width, canvas.height, 0x80 | (depth - 1), 0, 0)
    for r, g, b in palette:
        data += bytes((r, g, b))
    data += struct.pack('<BHHHHB', 0x2C, 0, 0, canvas.width, canvas.height, 0)
    min_size = max(2, depth)
    data.append(min_size)
    stream = _lzw(bytes(canvas.pixels), min_size)
    for i in range(0, len(stream), 255):
        block = stream[i:i + 255]
        data.append(len(block))
        data += block
    data += b'\x00;'
    with open(path, 'wb') as f:
        f.write(data)


def write_bmp(path, canvas):
    """An 8-bit palette BMP with a BITMAPINFOHEADER, rows bottom-up."""
    stride = (canvas.width + 3) & ~3
    palette = canvas.palette + [(0, 0, 0)] * (256 - len(canvas.palette))
    offset = 14 + 40 + 256 * 4
    size = offset + stride * canvas.height
    data = bytearray(b'BM' + struct.pack('<IHHI', size, 0, 0, offset))
    data += struct.pack('<IiiHHIIiiII', 40, canvas.width, canvas.height, 1, 8, 0,
                        stride * canvas.height, 2835, 2835, 256, 0)
    for r, g, b in palette:
        data += bytes((b, g, r, 0))
    for y in range(canvas.height - 1, -1, -1):
        row = canvas.pixels[y * canvas.width:(y + 1) * canvas.width]
        data += row + bytes(stride - canvas.width)
    with open(path, 'wb') as f:
        f.write(data)


def _dib32(canvas, transparent):
    """A 32-bit DIB with its AND mask, as icon and cursor files hold them."""
    w, h = canvas.width, canvas.height
    data = bytearray(struct.pack('<IiiHHIIiiII', 40, w, h * 2, 1, 32, 0, 0, 0, 0, 0, 0))
    for y in range(h - 1, -1, -1):
        for x in range(w):
            c = canvas.get(x, y)
            r, g, b = canvas.palette[c]
            data += bytes((b, g, r, 0 if c == transparent else 255))
    mask_stride = ((w + 31) // 32) * 4
    for y in range(h - 1, -1, -1):
        row = bytearray(mask_stride)
        for x in range(w):
            if canvas.get(x, y) == transparent:
                row[x // 8] |= 0x80 >> (x % 8)
        data += row
    return bytes(data)


def write_icon(path, canvases, transparent, hotspot=None):
    """An .ico file of several sizes, or a .cur file (one image) when hotspot is given."""
    kind = 2 if hotspot else 1
    images = [_dib32(c, transparent) for c in canvases]
    data = bytearray(struct.pack('<HHH', 0, kind, len(images)))
    offset = 6 + 16 * len(images)
    for c, img in zip(canvases, images):
        a, b = hotspot if hotspot else (1, 32)
        data += struct.pack('<BBBBHHII', c.width % 256, c.height % 256, 0, 0, a, b,
                            len(img), offset)
        offset += len(img)
    for img in images:
        data += img
    with open(path, 'wb') as f:
        f.write(data)
