#!/usr/bin/env python3
"""Checks the Windows resources of a module DLL, read back with wrestool.

    tools/check_windows_resources.py MODULE.dll [LINUX_MODULE.so]

The DLL must hold exactly the version information 1, string 1000, bitmaps
103 (128 x 147) and 104 (128 x 189), and icon group 102 with one 16 x 16
icon, all 256 colours and all in language 1031, with the version numbers
1.5.153.348 for a 32-bit Windows DLL and the seven version texts. Given the
Linux module too, every resource must equal the one in its ".ddresources"
section: the same version texts, string and picture bytes. Prints one line
per failed check and a summary; exits 1 if any check failed.
"""
import re
import struct
import subprocess
import sys
import tempfile

LANGUAGE = 1031
VERSION_TEXTS = {
    "CompanyName": "TOLVANE",
    "FileDescription": "VEKPBAttrCalc",
    "FileVersion": "1,5,153,348",
    "InternalName": "VEKQZPB15210101",
    "OriginalFilename": "VEKQZPB15210101.dll",
    "ProductName": "Pellary generated DTM",
    "ProductVersion": "1,5,153,348",
}
VOS_WINDOWS32, VFT_DLL = 0x4, 0x2

failures = []
passed = 0


def check(condition, what):
    global passed
    if condition:
        passed += 1
    else:
        failures.append(what)
        print("FAILED: " + what)


def listing(dll):
    out = subprocess.run(["wrestool", "-l", dll], check=True, capture_output=True, text=True).stdout
    found = {}
    for line in out.splitlines():
        m = re.match(r"--type=(\d+) --name=(\d+) --language=(\d+) \[.* size=(\d+)\]", line)
        if not m:
            failures.append("unexpected wrestool line: " + line)
            continue
        kind, name, language, size = map(int, m.groups())
        found[(kind, name)] = (language, size)
    return found


def raw(dll, kind, name):
    return subprocess.run(["wrestool", "-x", "--raw", "--type=%d" % kind, "--name=%d" % name, dll],
                          check=True, capture_output=True).stdout


def version_nodes(data, at=0):
    """The node of a VS_VERSIONINFO tree at `at`: (key, value bytes or text, children)."""
    length, value_length, kind = struct.unpack_from("<HHH", data, at)
    end = at + length
    key_end = at + 6
    while data[key_end:key_end + 2] != b"\0\0":
        key_end += 2
    key = data[at + 6:key_end].decode("utf-16-le")
    pos = (key_end + 2 + 3) & ~3
    if kind == 1:  # text: value_length counts characters, the zero included
        value = data[pos:pos + 2 * value_length].decode("utf-16-le").rstrip("\0")
        pos += 2 * value_length
    else:
        value = data[pos:pos + value_length]
        pos += value_length
    pos = (pos + 3) & ~3
    children = []
    while pos < end:
        child, pos = version_nodes(data, pos)
        children.append(child)
        pos = (pos + 3) & ~3
    return (key, value, children), end


def parse_version(data):
    (key, fixed, children), _ = version_nodes(data)
    texts = {}
    for child_key, _, grandchildren in children:
        if child_key == "StringFileInfo":
            for _, _, values in grandchildren:
                for name, text, _ in values:
                    texts[name] = text
    return key, fixed, texts


def version_numbers(ms, ls):
    return "%d.%d.%d.%d" % (ms >> 16, ms & 0xFFFF, ls >> 16, ls & 0xFFFF)


def linux_blob(so):
    with tempfile.NamedTemporaryFile() as out:
        subprocess.run(["objcopy", "-O", "binary", "--only-section=.ddresources", so, out.name], check=True)
        blob = open(out.name, "rb").read()
    if blob[:8] != b"DDRSRC01":
        failures.append("no .ddresources section in " + so)
        return {}
    (count,) = struct.unpack_from("<I", blob, 8)
    entries = {}
    for i in range(count):
        kind, name, language, offset, size = struct.unpack_from("<5I", blob, 12 + 20 * i)
        entries[(kind, name)] = (language, blob[offset:offset + size])
    return entries


def bitmap_shape(info):
    """Width, height and bits per pixel from a BITMAPINFOHEADER."""
    _, width, height, _, bits = struct.unpack_from("<IiiHH", info, 0)
    return width, height, bits


def main():
    if len(sys.argv) not in (2, 3):
        print(__doc__.strip().splitlines()[2].strip())
        return 2
    dll = sys.argv[1]
    found = listing(dll)
    # String table block n holds strings 16 * (n - 1) to 16 * n - 1, so
    # string 1000 is in block 63; icon group 102 names icon 1.
    expected = {(16, 1), (6, 63), (2, 103), (2, 104), (14, 102), (3, 1)}
    check(set(found) == expected, "resources %s, expected %s" % (sorted(found), sorted(expected)))
    for key, (language, _) in found.items():
        check(language == LANGUAGE, "resource %s in language %d" % (key, language))
    if expected - set(found):
        return finish()
    for key, (_, size) in found.items():
        check(len(raw(dll, *key)) == size, "resource %s read back whole" % (key,))

    key, fixed, texts = parse_version(raw(dll, 16, 1))
    check(key == "VS_VERSION_INFO", "version information key " + key)
    fields = struct.unpack_from("<13I", fixed, 0)
    check(fields[0] == 0xFEEF04BD, "version information signature")
    check(version_numbers(fields[2], fields[3]) == "1.5.153.348", "file version number")
    check(version_numbers(fields[4], fields[5]) == "1.5.153.348", "product version number")
    check(fields[8] == VOS_WINDOWS32, "version information for 32-bit Windows (FileOS %#x)" % fields[8])
    check(fields[9] == VFT_DLL, "version information of a DLL (FileType %#x)" % fields[9])
    check(texts == VERSION_TEXTS, "version texts %s" % texts)

    strings = raw(dll, 6, 63)
    at, table = 0, []
    for _ in range(16):
        (length,) = struct.unpack_from("<H", strings, at)
        table.append(strings[at + 2:at + 2 + 2 * length].decode("utf-16-le"))
        at += 2 + 2 * length
    check(table[1000 % 16] == "TOLVANE", "string 1000 is %r" % table[1000 % 16])
    check(all(text == "" for i, text in enumerate(table) if i != 1000 % 16), "string 1000 alone in its block")

    for name, width, height in ((103, 128, 147), (104, 128, 189)):
        shape = bitmap_shape(raw(dll, 2, name))
        check(shape == (width, height, 8), "bitmap %d is %s, expected %dx%d in 256 colours" % (name, shape, width, height))
    group = raw(dll, 14, 102)
    reserved, kind, count = struct.unpack_from("<HHH", group, 0)
    check((reserved, kind, count) == (0, 1, 1), "icon group 102 holds one icon")
    width, height, colours, _, planes, bits, size, icon_id = struct.unpack_from("<BBBBHHIH", group, 6)
    check((width, height, colours, bits) == (16, 16, 0, 8), "icon 16x16 in 256 colours")
    check(icon_id == 1 and size == found[(3, 1)][1], "icon group names icon 1 with its size")
    check(bitmap_shape(raw(dll, 3, 1))[:2] == (16, 32), "icon image 16x16 (image and mask)")

    if len(sys.argv) == 3:
        linux = linux_blob(sys.argv[2])
        for (kind, name), (language, data) in sorted(linux.items()):
            check(language == LANGUAGE, "Linux resource %s in language %d" % ((kind, name), language))
            if kind == 16:
                lines = dict(line.split("=", 1) for line in data.decode("latin-1").splitlines())
                numbers = {k: v for k, v in lines.items() if k not in VERSION_TEXTS}
                check({k: v for k, v in lines.items() if k in VERSION_TEXTS} == texts,
                      "version texts as on Linux")
                check(numbers.get("FileVersionNumber") == version_numbers(fields[2], fields[3]) and
                      numbers.get("ProductVersionNumber") == version_numbers(fields[4], fields[5]),
                      "version numbers as on Linux")
            elif kind == 6:
                check(data.decode("latin-1") == table[name % 16], "string %d as on Linux" % name)
            elif kind == 2:
                check(data[14:] == raw(dll, 2, name), "bitmap %d byte for byte as on Linux" % name)
            elif kind == 14:
                check(data[6:6 + 12] == group[6:6 + 12], "icon directory as on Linux")
                (offset,) = struct.unpack_from("<I", data, 6 + 12)
                check(data[offset:] == raw(dll, 3, 1), "icon image byte for byte as on Linux")
            else:
                check(False, "unknown Linux resource type %d" % kind)
        check(len(linux) == 5, "Linux module has its five resources")
    return finish()


def finish():
    print("resources of %s: %d checks passed, %d failed" % (sys.argv[1], passed, len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
