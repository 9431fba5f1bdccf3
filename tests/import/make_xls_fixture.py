#!/usr/bin/env python3
"""Writes employees.xls, the Excel 97-2003 workbook the reader tests open: one sheet "职员" with
column names, text from the shared strings, numbers and a date in a date format. BIFF8 records in
the compound file's Workbook stream, written by hand so that no spreadsheet program is needed."""
import struct
import sys

def record(kind, body=b""):
    return struct.pack("<HH", kind, len(body)) + body

def unicode_short(text):
    return struct.pack("<BB", len(text), 1) + text.encode("utf-16-le")

def unicode_long(text):
    return struct.pack("<HB", len(text), 1) + text.encode("utf-16-le")

def bof(kind):
    return record(0x0809, struct.pack("<HHHHII", 0x0600, kind, 0x0DBB, 0x07CC, 0, 6))

def xf(number_format, style):
    parent = 0xFFF5 if style else 0x0001
    return record(0x00E0, struct.pack("<HHH", 0, number_format, parent) + bytes(14))

def days(year, month, day):
    import datetime
    return float((datetime.date(year, month, day) - datetime.date(1899, 12, 30)).days)

strings = ["姓名", "身高", "出生日期", "张三", "O'Brien 欧阳"]
cells = [
    (0, 0, "s", 0), (0, 1, "s", 1), (0, 2, "s", 2),
    (1, 0, "s", 3), (1, 1, "n", 175.0), (1, 2, "d", days(2013, 3, 5)),
    (2, 0, "s", 4), (2, 1, "n", 1.5), (2, 2, "d", days(1990, 1, 2)),
]

sheet = bof(0x0010) + record(0x0200, struct.pack("<IIHHH", 0, 3, 0, 3, 0))
for row, column, kind, value in cells:
    if kind == "s":
        sheet += record(0x00FD, struct.pack("<HHHI", row, column, 15, value))
    else:
        sheet += record(0x0203, struct.pack("<HHHd", row, column, 16 if kind == "d" else 15, value))
sheet += record(0x000A)

sst = record(0x00FC, struct.pack("<II", len(strings), len(strings)) + b"".join(unicode_long(s) for s in strings))
# Filler records no reader acts on, so that the stream passes 4096 bytes and lies in ordinary sectors.
filler = b"".join(record(0x005C, bytes(1000)) for _ in range(4))
head = bof(0x0005) + record(0x0042, struct.pack("<H", 1200)) + record(0x0022, struct.pack("<H", 0)) + filler
head += b"".join(xf(0, True) for _ in range(15)) + xf(0, False) + xf(14, False)
sheet_name = unicode_short("职员")
boundsheet_size = 4 + 6 + len(sheet_name)
offset = len(head) + boundsheet_size + len(sst) + 4
globals_ = head + record(0x0085, struct.pack("<IBB", offset, 0, 0) + sheet_name) + sst + record(0x000A)
stream = globals_ + sheet
assert len(globals_) == offset and len(stream) >= 4096

SECTOR = 512
END, FREE, FATSECT, NOSTREAM = 0xFFFFFFFE, 0xFFFFFFFF, 0xFFFFFFFD, 0xFFFFFFFF
data = stream + bytes(-len(stream) % SECTOR)
stream_sectors = len(data) // SECTOR
dir_sector = stream_sectors
fat_sector = stream_sectors + 1

def entry(name, kind, child, start, size):
    encoded = (name + "\0").encode("utf-16-le") if name else b""
    return (encoded.ljust(64, b"\0") + struct.pack("<HBB", len(encoded), kind, 1)
            + struct.pack("<III", NOSTREAM, NOSTREAM, child) + bytes(16) + struct.pack("<I", 0)
            + bytes(16) + struct.pack("<IQ", start, size))

directory = (entry("Root Entry", 5, 1, END, 0) + entry("Workbook", 2, NOSTREAM, 0, len(stream))
             + entry("", 0, NOSTREAM, 0, 0) + entry("", 0, NOSTREAM, 0, 0))
fat = [i + 1 for i in range(stream_sectors - 1)] + [END, END, FATSECT]
fat += [FREE] * (SECTOR // 4 - len(fat))
header = (bytes.fromhex("D0CF11E0A1B11AE1") + bytes(16) + struct.pack("<HHHHH", 0x3E, 3, 0xFFFE, 9, 6)
          + bytes(6) + struct.pack("<IIIIIIIII", 0, 1, dir_sector, 0, 4096, END, 0, END, 0)
          + struct.pack("<I", fat_sector) + struct.pack("<I", FREE) * 108)
assert len(header) == SECTOR
with open(sys.argv[1] if len(sys.argv) > 1 else "employees.xls", "wb") as out:
    out.write(header + data + directory + struct.pack("<%dI" % len(fat), *fat))
