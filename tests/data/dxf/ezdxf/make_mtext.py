#!/usr/bin/python3
"""Writes the MTEXT fixtures: DXF files with MTEXT (and TEXT with %% codes) entities, and beside
each a .expected file with what the import must make of them.

Run with Debian's python3-ezdxf:  /usr/bin/python3 make_mtext.py
Each .expected line is "KIND X Y HEIGHT ROTATION ALIGN MIRROR VSPACING TEXT": KIND "mtext" or
"text", the numbers as ezdxf reads them back from the written file (ALIGN is the alignment code
1-9 the attachment point maps to: columns left/centre/right of rows top/middle/bottom; MIRROR 1
for text mirrored left to right; VSPACING the line spacing slider value), and TEXT the plain text
in UTF-8 with "\\n" for each line break.

MTEXT seen from below (extrusion (0, 0, -1)) appears reflected across its baseline; the import
shows that as text mirrored left to right, turned half round from the direction ezdxf gives in
drawing coordinates, and aligned to the other side (left and right columns swapped).
"""
import math
import os

import ezdxf

HERE = os.path.dirname(os.path.abspath(__file__))

# (content, attributes, text direction or None, expected plain text)
MTEXTS = [
    ("Plate 1", {"insert": (10, 20), "char_height": 5, "attachment_point": 7}, None, "Plate 1"),
    (r"{\fArial|b1;\C1;Serial} \H0.7x;No.\P{\LA\l-42} \S1/2; %%c 10 %%p0.1 20%%d",
     {"insert": (-3.5, 4.25), "char_height": 2.5, "attachment_point": 5, "rotation": 30}, None,
     "Serial No.\\nA-42 1/2 \u00d8 10 \u00b10.1 20\u00b0"),
    (r"Price \U+20AC 5 \U+4E00 a\\b \{x\}",
     {"insert": (0, -8), "char_height": 1.5, "attachment_point": 3}, None,
     "Price \u20ac 5 ? a\\b {x}"),
    ("Gr\u00f6\u00dfe \u20ac", {"insert": (1, 1), "char_height": 3, "attachment_point": 9}, None,
     "Gr\u00f6\u00dfe \u20ac"),
    ("Up", {"insert": (7, 7), "char_height": 2, "attachment_point": 4}, (0, 1, 0), "Up"),
    # Line spacing 1.5 times the usual: 75 * 1.5 - 25 = 87.5 on the slider, a half to even.
    ("Spaced\\Plines", {"insert": (5, -5), "char_height": 2, "attachment_point": 1,
                        "line_spacing_factor": 1.5}, None, "Spaced\\nlines"),
    # Seen from below: a rotation in the entity's plane, whose X axis is the drawing's -X ...
    ("Below", {"insert": (4, 2), "char_height": 2, "attachment_point": 7, "rotation": 30,
               "extrusion": (0, 0, -1)}, None, "Below"),
    # ... and a direction, which is in drawing coordinates.
    ("Below up", {"insert": (-4, 2), "char_height": 2, "attachment_point": 2,
                  "extrusion": (0, 0, -1)}, (0, 1, 0), "Below up"),
    # Broken to its reference width, the tests measuring each character as wide as the text is
    # high: "One two" is 7 wide, "One two three" 13.
    ("One two three four", {"insert": (0, 10), "char_height": 1, "attachment_point": 1,
                            "width": 7.5}, None, "One two\\nthree\\nfour"),
    # Longer than one group: the writer splits it into chunks of group 3 before the last group 1.
    ("\\P".join(["Line %d of a long text" % n for n in range(1, 21)]),
     {"insert": (0, 0), "char_height": 1, "attachment_point": 1}, None,
     "\\n".join(["Line %d of a long text" % n for n in range(1, 21)])),
]

TEXTS = [
    ("%%c12 %%p0.05 45%%D 100%%%", {"insert": (2, 3), "height": 4, "rotation": 15},
     "\u00d812 \u00b10.05 45\u00b0 100%"),
]

ATTACHMENT_TO_ALIGN = {1: 1, 2: 4, 3: 7, 4: 2, 5: 5, 6: 8, 7: 3, 8: 6, 9: 9}


def write(name, version):
    doc = ezdxf.new(version)
    msp = doc.modelspace()
    for content, attribs, direction, _ in MTEXTS:
        mtext = msp.add_mtext(content, dxfattribs=attribs)
        if direction is not None:
            mtext.dxf.text_direction = direction
    for content, attribs, _ in TEXTS:
        msp.add_text(content, dxfattribs=attribs)
    path = os.path.join(HERE, name + ".dxf")
    doc.saveas(path)

    lines = []
    read = ezdxf.readfile(path)
    entities = list(read.modelspace())
    for entity, (_, _, _, expected) in zip(entities[:len(MTEXTS)], MTEXTS):
        assert entity.dxftype() == "MTEXT"
        insert = entity.dxf.insert
        rotation = entity.get_rotation()
        align = ATTACHMENT_TO_ALIGN[entity.dxf.attachment_point]
        mirror = 0
        if entity.dxf.extrusion.z < 0:
            direction = entity.get_text_direction()
            rotation = (math.degrees(math.atan2(direction.y, direction.x)) + 180) % 360
            column = (align - 1) // 3
            align += (2 - 2 * column) * 3
            mirror = 1
        factor = entity.dxf.get("line_spacing_factor", 1)
        vspacing = min(max(round(75 * factor - 25), 0), 100)
        lines.append("mtext %r %r %r %r %d %d %d %s" % (
            insert.x, insert.y, entity.dxf.char_height, rotation, align, mirror, vspacing,
            expected))
    for entity, (_, _, expected) in zip(entities[len(MTEXTS):], TEXTS):
        assert entity.dxftype() == "TEXT"
        insert = entity.dxf.insert
        lines.append("text %r %r %r %r 3 0 50 %s" % (
            insert.x, insert.y, entity.dxf.height, entity.dxf.rotation, expected))
    with open(os.path.join(HERE, name + ".expected"), "w", encoding="utf-8") as out:
        out.write("\n".join(lines) + "\n")


# R2000 writes characters beyond ASCII as \U+xxxx codes, R2013 as UTF-8.
write("mtext_r2000", "R2000")
write("mtext_r2013", "R2013")
