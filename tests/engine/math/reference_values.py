#!/usr/bin/env python3
"""Prints the expected values used by the noise and random tests in this folder.

An independent calculation from the published formulas, not from our C++: 2D simplex and
Perlin noise in double precision, the 3D shader form step by step in single precision (f()
rounds each result to float32), and splitmix64 + xoshiro128** in plain integers.
Run: python3 tests/engine/math/reference_values.py
"""
import math
import struct

P = [151, 160, 137, 91, 90, 15, 131, 13, 201, 95, 96, 53, 194, 233, 7, 225, 140, 36, 103, 30,
     69, 142, 8, 99, 37, 240, 21, 10, 23, 190, 6, 148, 247, 120, 234, 75, 0, 26, 197, 62, 94,
     252, 219, 203, 117, 35, 11, 32, 57, 177, 33, 88, 237, 149, 56, 87, 174, 20, 125, 136, 171,
     168, 68, 175, 74, 165, 71, 134, 139, 48, 27, 166, 77, 146, 158, 231, 83, 111, 229, 122, 60,
     211, 133, 230, 220, 105, 92, 41, 55, 46, 245, 40, 244, 102, 143, 54, 65, 25, 63, 161, 1,
     216, 80, 73, 209, 76, 132, 187, 208, 89, 18, 169, 200, 196, 135, 130, 116, 188, 159, 86,
     164, 100, 109, 198, 173, 186, 3, 64, 52, 217, 226, 250, 124, 123, 5, 202, 38, 147, 118, 126,
     255, 82, 85, 212, 207, 206, 59, 227, 47, 16, 58, 17, 182, 189, 28, 42, 223, 183, 170, 213,
     119, 248, 152, 2, 44, 154, 163, 70, 221, 153, 101, 155, 167, 43, 172, 9, 129, 22, 39, 253,
     19, 98, 108, 110, 79, 113, 224, 232, 178, 185, 112, 104, 218, 246, 97, 228, 251, 34, 242,
     193, 238, 210, 144, 12, 191, 179, 162, 241, 81, 51, 145, 235, 249, 14, 239, 107, 49, 192,
     214, 31, 181, 199, 106, 157, 184, 84, 204, 176, 115, 121, 50, 45, 127, 4, 150, 254, 138,
     236, 205, 93, 222, 114, 67, 29, 24, 72, 243, 141, 128, 195, 78, 66, 215, 61, 156, 180]
assert sorted(P) == list(range(256))
PP = P + P


def simplex2(x, y):
    F2 = 0.5 * (math.sqrt(3) - 1)
    G2 = (3 - math.sqrt(3)) / 6
    s = (x + y) * F2
    fastfloor = lambda v: int(v) if v > 0 else int(v) - 1
    i, j = fastfloor(x + s), fastfloor(y + s)
    t = (i + j) * G2
    x0, y0 = x - (i - t), y - (j - t)
    i1, j1 = (1, 0) if x0 > y0 else (0, 1)
    ii, jj = i & 255, j & 255
    corners = [(x0, y0, PP[ii + PP[jj]]),
               (x0 - i1 + G2, y0 - j1 + G2, PP[ii + i1 + PP[jj + j1]]),
               (x0 - 1 + 2 * G2, y0 - 1 + 2 * G2, PP[ii + 1 + PP[jj + 1]])]
    total = 0.0
    for cx, cy, h in corners:
        h &= 7
        u, v = (cx, cy) if h < 4 else (cy, cx)
        ramp = (-u if h & 1 else u) + (-2 * v if h & 2 else 2 * v)
        r = 0.5 - cx * cx - cy * cy
        total += 0.0 if r < 0 else r ** 4 * ramp
    return 40 * total


def perlin2(x, y):
    X, Y = math.floor(x), math.floor(y)
    dx, dy = x - X, y - Y
    X, Y = X & 255, Y & 255
    fade = lambda t: t * t * t * (t * (t * 6 - 15) + 10)
    lerp = lambda a, b, t: a + t * (b - a)
    G = [(1, 1), (-1, 1), (1, -1), (-1, -1), (1, 0), (-1, 0), (0, 1), (0, -1)]
    dot = lambda h, ox, oy: G[h & 7][0] * ox + G[h & 7][1] * oy
    u, v = fade(dx), fade(dy)
    bottom = lerp(dot(PP[PP[X] + Y], dx, dy), dot(PP[PP[X + 1] + Y], dx - 1, dy), u)
    top = lerp(dot(PP[PP[X] + Y + 1], dx, dy - 1), dot(PP[PP[X + 1] + Y + 1], dx - 1, dy - 1), u)
    return lerp(bottom, top, v) * 0.5 + 0.5


def f(v):
    return struct.unpack('f', struct.pack('f', v))[0]


def simplex3(x, y, z):
    x, y, z = f(x), f(y), f(z)
    Cx, Cy = f(1 / 6), f(1 / 3)
    d = f(f(f(x * Cy) + f(y * Cy)) + f(z * Cy))
    i = [math.floor(f(c + d)) for c in (x, y, z)]
    di = f(f(f(i[0] * Cx) + f(i[1] * Cx)) + f(i[2] * Cx))
    x0 = [f(f(c - ic) + di) for c, ic in zip((x, y, z), i)]
    # step(x0.yzx, x0), except that z >= x is strict so that a three-way tie picks a simplex.
    g = [1.0 if x0[0] >= x0[1] else 0.0, 1.0 if x0[1] >= x0[2] else 0.0,
         1.0 if x0[2] > x0[0] else 0.0]
    l = [1 - a for a in g]
    lzxy = [l[2], l[0], l[1]]
    i1 = [min(a, b) for a, b in zip(g, lzxy)]
    i2 = [max(a, b) for a, b in zip(g, lzxy)]
    offsets = [x0,
               [f(f(a - b) + Cx) for a, b in zip(x0, i1)],
               [f(f(a - b) + Cy) for a, b in zip(x0, i2)],
               [f(a - 0.5) for a in x0]]
    mod289 = lambda v: f(v - f(math.floor(f(v * f(1 / 289))) * 289))
    permute = lambda v: mod289(f(f(f(v * 34) + 1) * v))
    im = [mod289(c) for c in i]
    n_ = f(0.142857142857)
    ns = [f(n_ * 2), f(f(n_ * 0.5) - 1), n_]
    dot3 = lambda a, b: f(f(f(a[0] * b[0]) + f(a[1] * b[1])) + f(a[2] * b[2]))
    shares = []
    for o, off in zip([[0, 0, 0], i1, i2, [1, 1, 1]], offsets):
        p = permute(f(im[2] + o[2]))
        p = permute(f(f(p + im[1]) + o[1]))
        p = permute(f(f(p + im[0]) + o[0]))
        j = f(p - f(49 * math.floor(f(f(p * ns[2]) * ns[2]))))
        xi = math.floor(f(j * ns[2]))
        yi = math.floor(f(j - f(7 * xi)))
        gx, gy = f(f(xi * ns[0]) + ns[1]), f(f(yi * ns[0]) + ns[1])
        h = f(f(1 - abs(gx)) - abs(gy))
        if h <= 0:
            gx = f(gx - f(math.floor(gx) * 2 + 1))
            gy = f(gy - f(math.floor(gy) * 2 + 1))
        grad = [gx, gy, h]
        norm = f(f(1.79284291400159) - f(f(0.85373472095314) * dot3(grad, grad)))
        grad = [f(c * norm) for c in grad]
        m = max(f(f(0.6) - dot3(off, off)), 0.0)
        m = f(m * m)
        shares.append(f(f(m * m) * dot3(grad, off)))
    return f(42 * f(f(shares[0] + shares[1]) + f(shares[2] + shares[3])))


class Xoshiro128:
    M32, M64 = (1 << 32) - 1, (1 << 64) - 1

    def __init__(self, seed):
        x = seed & self.M32
        words = []
        for _ in range(2):
            x = (x + 0x9E3779B97F4A7C15) & self.M64
            z = ((x ^ (x >> 30)) * 0xBF58476D1CE4E5B9) & self.M64
            z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) & self.M64
            z ^= z >> 31
            words += [z & self.M32, z >> 32]
        self.s = words

    def bits(self):
        rotl = lambda v, k: ((v << k) | (v >> (32 - k))) & self.M32
        s = self.s
        result = (rotl((s[1] * 5) & self.M32, 7) * 9) & self.M32
        t = (s[1] << 9) & self.M32
        s[2] ^= s[0]; s[3] ^= s[1]; s[1] ^= s[2]; s[0] ^= s[3]; s[2] ^= t
        s[3] = rotl(s[3], 11)
        return result

    def next(self, lo, hi):
        span = hi - lo
        while True:
            product = self.bits() * span
            if (product & self.M32) >= ((1 << 32) - span) % span:
                return lo + (product >> 32)

    def next_float(self):
        return (self.bits() >> 8) / 2 ** 24


if __name__ == '__main__':
    for point in [(0.3, 0.1), (0.5, 0.5), (-0.5, -0.5), (-3.7, 12.25), (1.5, -2.25), (7.0, -3.0),
                  (100.125, -40.75)]:
        print('SimplexNoise2D', point, f'{simplex2(*point):.9f}')
    for point in [(0.5, 0.5), (0.25, 0.0), (1.75, 0.5), (300.5, -1.25), (-2.3, 4.6),
                  (123.4, -56.7), (0.1, 0.9)]:
        print('PerlinNoise2D', point, f'{perlin2(*point):.9f}')
    for point in [(0.1, 0.2, 0.3), (1.5, -2.25, 3.75), (-10.3, 4.7, 0.05), (57.25, -12.5, 101.75),
                  (0.7, 0.7, 0.7), (0.7001, 0.7, 0.7), (-0.4, 2.9, -7.1)]:
        print('SimplexNoise3D', point, f'{simplex3(*point):.9f}')
    r = Xoshiro128(12345)
    print('Random(12345).Next(-100, 100)', [r.next(-100, 100) for _ in range(6)])
    r = Xoshiro128(2026)
    print('Random(2026).NextFloat()', [r.next_float() for _ in range(4)])
