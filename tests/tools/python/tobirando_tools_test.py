"""The shared script helpers against the real levels tool and a PNG reader of its own.

Usage: tobirando_tools_test.py TOBIRANDO_LEVELS
"""

import os
import struct
import sys
import tempfile
import unittest
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..",
                                "tools", "python"))
import tobirando_tools as t  # noqa: E402

LEVELS_TOOL = None


def read_png(data):
    """(width, height, colour type, pixel bytes) of an 8-bit PNG, undoing filters 0 to 2."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    at, chunks = 8, {}
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        crc = struct.unpack(">I", data[at + 8 + length:at + 12 + length])[0]
        assert crc == zlib.crc32(kind + body) & 0xFFFFFFFF, kind
        chunks[kind] = chunks.get(kind, b"") + body
        at += 12 + length
    width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", chunks[b"IHDR"])
    assert depth == 8 and interlace == 0 and b"IEND" in chunks
    channels = {2: 3, 6: 4}[colour]
    stride = width * channels
    raw = zlib.decompress(chunks[b"IDAT"])
    assert len(raw) == (stride + 1) * height
    out, previous = bytearray(), bytes(stride)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            if kind == 1:
                line[i] = (line[i] + (line[i - channels] if i >= channels else 0)) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + previous[i]) & 0xFF
            else:
                assert kind == 0, kind
        out += line
        previous = bytes(line)
    return width, height, colour, bytes(out)


class Records(unittest.TestCase):
    def test_faults_of_one_record(self):
        cases = [
            ("whole", "=0123=--", 8, []),
            ("longer than its pack", "=-----", 4, []),
            ("stray characters", "=x-?", 4, ["characters other than -=0123: '?x'"]),
            ("short", "=-", 4, ["2 characters for 4 levels"]),
            ("first level locked", "----", 4, ["first level locked"]),
            ("solved, then locked", "=3-=", 4, ["level 2 solved but level 3 locked"]),
            ("empty", "", 2, ["0 characters for 2 levels"]),
        ]
        for what, record, count, faults in cases:
            self.assertEqual(t.record_faults(record, count), faults, what)

    def test_every_stored_record_of_the_real_packs(self):
        packs = t.pack_table(LEVELS_TOOL)
        self.assertEqual(len(packs), 7)
        basic = packs[0]
        self.assertEqual((basic["pack"], basic["levels"], basic["relaxRecordKey"]),
                         ("Basic Pack", 150, "recBasicPackRelax"))
        settings = {"recBasicPack": "=" + "-" * 149, "recBasicPackRelax": "-" * 150,
                    "nHint": "11"}
        problems = t.progress_problems(settings, packs)
        self.assertEqual(len(problems), 1, problems)
        self.assertTrue(problems[0].startswith(
            "recBasicPackRelax (Basic Pack): first level locked in '---"), problems)

    def test_the_settings_file_as_the_game_writes_it(self):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "UserDefault.xml")
            with open(path, "wb") as f:
                f.write(b'<?xml version="1.0" encoding="UTF-8"?>\r\n<userDefaultRoot>\r\n'
                        b'    <nHint>11</nHint>\r\n    <lastDay/>\r\n</userDefaultRoot>\r\n')
            self.assertEqual(t.read_settings(path), {"nHint": "11", "lastDay": ""})


class Png(unittest.TestCase):
    def test_pixels_come_back_as_written(self):
        pixels3 = bytes((x * 37 + y * 11) & 0xFF for y in range(5) for x in range(7 * 3))
        pixels4 = bytes((x * 53 + y * 7) & 0xFF for y in range(3) for x in range(4 * 4))
        cases = [(7, 5, pixels3, 3, False), (7, 5, pixels3, 3, True), (4, 3, pixels4, 4, False),
                 (4, 3, pixels4, 4, True), (1, 1, b"\x00\x00\x00", 3, True)]
        for width, height, pixels, channels, adaptive in cases:
            data = t.png_bytes(width, height, pixels, channels, adaptive=adaptive)
            self.assertEqual(read_png(data), (width, height, {3: 2, 4: 6}[channels], pixels),
                             (width, height, channels, adaptive))
        with self.assertRaises(ValueError):
            t.png_bytes(2, 2, b"\x00" * 11, 3)


class ProcessMemory(unittest.TestCase):
    def test_fields_in_kb_follow_what_the_process_touches(self):
        before = t.status_kb(os.getpid(), "VmHWM")
        self.assertGreater(before, 1024, "a Python process uses more than a megabyte")
        touched = bytearray(64 << 20)  # zero pages written, so resident
        for i in range(0, len(touched), 4096):
            touched[i] = 1
        self.assertGreaterEqual(t.status_kb(os.getpid(), "VmHWM") - before, 60 << 10)
        self.assertEqual(t.status_kb(os.getpid(), "NoSuchField"), 0)
        del touched


class WindowPoints(unittest.TestCase):
    def test_design_points_fit_the_window_centred(self):
        window = t.Window.__new__(t.Window)
        cases = [((400, 640), (0, 0), (0, 640)), ((400, 640), (800, 1280), (400, 0)),
                 ((800, 640), (400, 640), (400, 320)), ((800, 640), (0, 1280), (200, 0)),
                 ((400, 1280), (0, 0), (0, 960))]
        for (width, height), design, pixel in cases:
            window.width, window.height = width, height
            self.assertEqual(window.to_window(*design), pixel, (width, height, design))


if __name__ == "__main__":
    LEVELS_TOOL = sys.argv.pop(1)
    unittest.main()
