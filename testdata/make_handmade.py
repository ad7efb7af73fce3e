#!/usr/bin/env python3
"""Writes the hand-made files of testdata/: a LightWave object, a LightWave scene, an ASE
export, a GUI font file, a chunk file of the chunked-file tests' tags and two shader texts.

The model files are laid out from the public descriptions of their formats (the LWO2 object
format's IFF chunks, the LightWave 6 scene text, the keyword text a 3ds max ASCII export
writes), not through the project's own writers, so the readers are tried on bytes their tables
did not make. The others follow the layouts in the headers named beside them.
Run from anywhere: python3 testdata/make_handmade.py
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def write(relative, data):
    path = os.path.join(HERE, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


# --- LWO2: an IFF form of chunks {ID4, U4 length, data (padded to even)}; the sub-chunks of
# SURF, BLOK and CLIP are {ID4, U2 length, data}. Numbers are big-endian.

def s0(text):
    """A zero-terminated string padded to an even length."""
    raw = text.encode("latin-1") + b"\0"
    return raw + (b"\0" if len(raw) % 2 else b"")


def vx(index):
    return struct.pack(">H", index) if index < 0xFF00 else struct.pack(">I", 0xFF000000 | index)


def chunk(code, data):
    return code + struct.pack(">I", len(data)) + data + (b"\0" if len(data) % 2 else b"")


def sub(code, data):
    return code + struct.pack(">H", len(data)) + data + (b"\0" if len(data) % 2 else b"")


def f4(*values):
    return b"".join(struct.pack(">f", v) for v in values)


def lwo2_quad_and_triangle():
    points = [(0, 0, 0), (2, 0, 0), (2, 0, 3), (0, 0, 3), (5, 0, 0), (6, 0, 0), (5, 1, 0)]
    uvs = [(0.0, 0.0), (1.0, 0.0), (1.0, 1.0), (0.0, 1.0)]
    body = b"LWO2"
    body += chunk(b"TAGS", s0("Wood") + s0("Red"))
    body += chunk(b"LAYR", struct.pack(">HH", 0, 0) + f4(0, 0, 0) + s0("Layer 1"))
    body += chunk(b"PNTS", b"".join(f4(*p) for p in points))
    body += chunk(b"VMAP", b"TXUV" + struct.pack(">H", 2) + s0("UVMap") +
                  b"".join(vx(i) + f4(u, v) for i, (u, v) in enumerate(uvs)))
    body += chunk(b"POLS", b"FACE" + struct.pack(">H", 4) + b"".join(vx(i) for i in (0, 1, 2, 3)) +
                  struct.pack(">H", 3) + b"".join(vx(i) for i in (4, 5, 6)))
    body += chunk(b"PTAG", b"SURF" + vx(0) + struct.pack(">H", 0) + vx(1) + struct.pack(">H", 1))
    body += chunk(b"CLIP", struct.pack(">I", 1) + sub(b"STIL", s0("images/wood.tga")))
    block_header = sub(b"IMAP", s0("\x80") + sub(b"CHAN", b"COLR") + sub(b"ENAB", struct.pack(">H", 1)))
    block = block_header + sub(b"PROJ", struct.pack(">H", 5)) + sub(b"IMAG", vx(1)) + sub(b"VMAP", s0("UVMap"))
    body += chunk(b"SURF", s0("Wood") + s0("") + sub(b"COLR", f4(0.8, 0.6, 0.4) + vx(0)) +
                  sub(b"DIFF", f4(1.0) + vx(0)) + sub(b"BLOK", block))
    body += chunk(b"SURF", s0("Red") + s0("") + sub(b"COLR", f4(1.0, 0.0, 0.0) + vx(0)) +
                  sub(b"DIFF", f4(0.75) + vx(0)))
    return b"FORM" + struct.pack(">I", len(body)) + body


# --- LWS: the LightWave 6 scene text ("LWSC", version 3). Items are numbered by kind in
# ParentItem: 1xxxxxxx objects (null objects counted), 2xxxxxxx lights, 3xxxxxxx cameras.

def envelope_channels(values, keys_of=None):
    lines = ["NumChannels 9"]
    for channel in range(9):
        keys = (keys_of or {}).get(channel, [(values[channel], 0.0)])
        lines += ["Channel %d" % channel, "{ Envelope", "  %d" % len(keys)]
        lines += ["  Key %s %s 0 0 0 0 0 0 0" % (repr(float(v)), repr(float(t))) for v, t in keys]
        lines += ["  Behaviors 1 1", "}"]
    return lines


def lws_scene():
    rest = [0, 0, 0, 0, 0, 0, 1, 1, 1]
    lines = ["LWSC", "3", "", "FirstFrame 1", "LastFrame 60", "FrameStep 1", "PreviewFirstFrame 0",
             "PreviewLastFrame 60", "PreviewFrameStep 1", "CurrentFrame 0", "FramesPerSecond 30", ""]
    lines += ["LoadObjectLayer 1 objects/base.lwo", "ShowObject 6 2", "ObjectMotion"]
    lines += envelope_channels([0, 0, 2, 0, 0, 0, 1, 1, 1])
    lines += ["PivotPosition 0 0.5 0", "ShadowOptions 7", ""]
    lines += ["AddNullObject Null", "ShowObject 6 2", "ObjectMotion"] + envelope_channels(rest) + [""]
    lines += ["LoadObjectLayer 1 objects/arm.lwo", "ShowObject 6 2", "ObjectMotion"]
    lines += envelope_channels(rest, {1: [(1.0, 0.0)], 3: [(0.0, 0.0), (1.5707963, 2.0)]})
    lines += ["ParentItem 10000000", "ShadowOptions 7", ""]
    lines += ["AmbientColor 1 1 1", "AmbientIntensity 0.25", ""]
    lines += ["AddLight", "LightName Light", "ShowLight 1 -1", "LightMotion"]
    lines += envelope_channels([0, 4, -2, 0, 0.5, 0, 1, 1, 1])
    lines += ["LightColor 1 0.9 0.8", "LightIntensity 0.75", "AffectCaustics 1", "LightType 1",
              "LightFalloffType 1", "LightRange 20", "LightConeAngle 30", "LightEdgeAngle 5",
              "ParentItem 10000002", ""]
    lines += ["AddCamera", "CameraName Camera", "ShowCamera 1 -1", "CameraMotion"]
    lines += envelope_channels([0, 1.5, -6, 0, 0, 0, 1, 1, 1])
    lines += ["ParentItem 10000000", "ZoomFactor 3.2", ""]
    return ("\n".join(lines) + "\n").encode("ascii")


# --- ASE: the keyword text of a 3ds max ASCII export, tabs as the exporter writes them.

def ase_export():
    t = "\t"
    def row(values):
        return t.join("%.4f" % v for v in values)
    tm = lambda name, pos: [
        "*NODE_TM {", t + '*NODE_NAME "%s"' % name, t + "*INHERIT_POS 0 0 0", t + "*INHERIT_ROT 0 0 0",
        t + "*INHERIT_SCL 0 0 0", t + "*TM_ROW0 " + row((1, 0, 0)), t + "*TM_ROW1 " + row((0, 1, 0)),
        t + "*TM_ROW2 " + row((0, 0, 1)), t + "*TM_ROW3 " + row(pos), t + "*TM_POS " + row(pos),
        t + "*TM_ROTAXIS " + row((0, 0, 0)), t + "*TM_ROTANGLE 0.0000", t + "*TM_SCALE " + row((1, 1, 1)),
        t + "*TM_SCALEAXIS " + row((0, 0, 0)), t + "*TM_SCALEAXISANG 0.0000", "}"]
    def material(index, keyword, name, diffuse, extra=()):
        return ["*%s %d {" % (keyword, index), t + '*MATERIAL_NAME "%s"' % name,
                t + '*MATERIAL_CLASS "Standard"', t + "*MATERIAL_AMBIENT " + row((0.1, 0.1, 0.1)),
                t + "*MATERIAL_DIFFUSE " + row(diffuse), t + "*MATERIAL_SPECULAR " + row((0.9, 0.9, 0.9)),
                t + "*MATERIAL_SHINE 0.1000", t + "*MATERIAL_SHINESTRENGTH 0.0000",
                t + "*MATERIAL_TRANSPARENCY 0.0000", t + "*MATERIAL_WIRESIZE 1.0000",
                t + "*MATERIAL_SHADING Blinn", t + "*MATERIAL_XP_FALLOFF 0.0000",
                t + "*MATERIAL_SELFILLUM 0.0000", t + "*MATERIAL_FALLOFF In", t + "*MATERIAL_XP_TYPE Filter"] + \
            [t + line for line in extra] + ["}"]
    wood_map = ["*MAP_DIFFUSE {", t + '*MAP_NAME "Map #1"', t + '*MAP_CLASS "Bitmap"', t + "*MAP_SUBNO 1",
                t + "*MAP_AMOUNT 1.0000", t + '*BITMAP "C:\\maps\\wood.tga"', t + "*MAP_TYPE Screen",
                t + "*UVW_U_OFFSET 0.0000", t + "*UVW_V_OFFSET 0.0000", t + "*UVW_U_TILING 1.0000",
                t + "*UVW_V_TILING 1.0000", t + "*UVW_ANGLE 0.0000", t + "*UVW_BLUR 1.0000",
                t + "*UVW_BLUR_OFFSET 0.0000", t + "*UVW_NOUSE_AMT 1.0000", t + "*UVW_NOISE_SIZE 1.0000",
                t + "*UVW_NOISE_LEVEL 1", t + "*UVW_NOISE_PHASE 0.0000", t + "*BITMAP_FILTER Pyramidal", "}"]
    multi = material(0, "MATERIAL", "Multi", (0.5882, 0.5882, 0.5882))[:-1]
    multi[2] = t + '*MATERIAL_CLASS "Multi/Sub-Object"'
    multi += [t + "*NUMSUBMTLS 2"]
    multi += [t + line for line in material(0, "SUBMATERIAL", "Wood", (0.8, 0.6, 0.4), wood_map)]
    multi += [t + line for line in material(1, "SUBMATERIAL", "Red", (1.0, 0.0, 0.0))]
    multi += ["}"]
    lines = ["*3DSMAX_ASCIIEXPORT\t200", '*COMMENT "AsciiExport Version  2,00 - Mon Dec 15 04:20:00 2026"',
             "*SCENE {", t + '*SCENE_FILENAME "handmade.max"', t + "*SCENE_FIRSTFRAME 0",
             t + "*SCENE_LASTFRAME 100", t + "*SCENE_FRAMESPEED 30", t + "*SCENE_TICKSPERFRAME 160",
             t + "*SCENE_BACKGROUND_STATIC " + row((0, 0, 0)), t + "*SCENE_AMBIENT_STATIC " + row((0, 0, 0)), "}",
             "*MATERIAL_LIST {", t + "*MATERIAL_COUNT 1"] + [t + line for line in multi] + ["}"]
    lines += ["*HELPEROBJECT {", t + '*NODE_NAME "Dummy01"', t + '*HELPER_CLASS "Dummy"'] + \
             [t + line for line in tm("Dummy01", (0, 0, 0))] + \
             [t + "*BOUNDINGBOX_MIN " + row((-1, -1, -1)), t + "*BOUNDINGBOX_MAX " + row((1, 1, 1)), "}"]
    vertices = [(0, 0, 0), (2, 0, 0), (2, 3, 0), (0, 3, 0)]
    tvertices = [(0, 0, 0), (1, 0, 0), (1, 1, 0), (0, 1, 0)]
    faces = [(0, 1, 2, 0), (0, 2, 3, 1)]
    mesh = ["*MESH {", t + "*TIMEVALUE 0", t + "*MESH_NUMVERTEX 4", t + "*MESH_NUMFACES 2", t + "*MESH_VERTEX_LIST {"]
    mesh += [t + t + "*MESH_VERTEX %4d\t%s" % (i, row(v)) for i, v in enumerate(vertices)] + [t + "}"]
    mesh += [t + "*MESH_FACE_LIST {"]
    mesh += [t + t + "*MESH_FACE %4d:    A: %4d B: %4d C: %4d AB:    1 BC:    1 CA:    0\t *MESH_SMOOTHING 1 \t*MESH_MTLID %d"
             % (i, a, b, c, m) for i, (a, b, c, m) in enumerate(faces)] + [t + "}"]
    mesh += [t + "*MESH_NUMTVERTEX 4", t + "*MESH_TVERTLIST {"]
    mesh += [t + t + "*MESH_TVERT %d\t%s" % (i, row(v)) for i, v in enumerate(tvertices)] + [t + "}"]
    mesh += [t + "*MESH_NUMTVFACES 2", t + "*MESH_TFACELIST {"]
    mesh += [t + t + "*MESH_TFACE %d\t%d\t%d\t%d" % (i, a, b, c) for i, (a, b, c, _) in enumerate(faces)] + [t + "}"]
    mesh += [t + "*MESH_NUMCVERTEX 0", t + "*MESH_NORMALS {"]
    for i, (a, b, c, _) in enumerate(faces):
        mesh += [t + t + "*MESH_FACENORMAL %d\t%s" % (i, row((0, 0, 1)))]
        mesh += [t + t + t + "*MESH_VERTEXNORMAL %d\t%s" % (v, row((0, 0, 1))) for v in (a, b, c)]
    mesh += [t + "}", "}"]
    lines += ["*GEOMOBJECT {", t + '*NODE_NAME "Quad"', t + '*NODE_PARENT "Dummy01"'] + \
             [t + line for line in tm("Quad", (0, 0, 0))] + [t + line for line in mesh] + \
             [t + "*PROP_MOTIONBLUR 0", t + "*PROP_CASTSHADOW 1", t + "*PROP_RECVSHADOW 1", t + "*MATERIAL_REF 0", "}"]
    lines += ["*LIGHTOBJECT {", t + '*NODE_NAME "Omni01"', t + "*LIGHT_TYPE Omni"] + \
             [t + line for line in tm("Omni01", (1, 2, 3))] + \
             [t + "*LIGHT_SHADOWS Off", t + "*LIGHT_USELIGHT 1", t + "*LIGHT_SPOTSHAPE Circle",
              t + "*LIGHT_USEGLOBAL 0", t + "*LIGHT_ABSMAPBIAS 0", t + "*LIGHT_OVERSHOOT 0",
              t + "*LIGHT_SETTINGS {", t + t + "*TIMEVALUE 0", t + t + "*LIGHT_COLOR " + row((1, 1, 1)),
              t + t + "*LIGHT_INTENS 1.0000", t + t + "*LIGHT_ASPECT -1.0000", t + t + "*LIGHT_TDIST -1.0000",
              t + t + "*LIGHT_MAPBIAS 1.0000", t + t + "*LIGHT_MAPRANGE 4.0000", t + t + "*LIGHT_MAPSIZE 512",
              t + t + "*LIGHT_RAYBIAS 0.0000", t + "}", "}"]
    return ("\r\n".join(lines) + "\r\n").encode("ascii")


# --- The GUI font file (engine/gui/FontFile.h): version 1, a byte, the big-endian glyph count,
# 30-byte records (code, then seven big-endian floats: u left, v top, u right, v bottom, width,
# left offset, advance), then a TGA image (here 2 x 2, 32 bits, uncompressed).

def font_file():
    glyphs = [(ord("A"), 0.0, 1.0, 0.5, 0.0, 0.5, 0.0625, 0.0625), (ord("?"), 0.5, 1.0, 1.0, 0.0, 0.4, 0.0, 0.1)]
    out = bytes([1, 0]) + struct.pack(">H", len(glyphs))
    for code, *values in glyphs:
        out += struct.pack(">H", code) + b"".join(struct.pack(">f", v) for v in values)
    tga = struct.pack("<BBBHHBHHHHBB", 0, 0, 2, 0, 0, 0, 0, 0, 2, 2, 32, 8)
    tga += bytes([255, 255, 255, 255, 255, 255, 255, 0, 255, 255, 255, 0, 255, 255, 255, 255])
    return out + tga


# --- A chunk file of the tags engine/tests/SampleChunks.h reads: records {tag, big-endian
# length, body}, the root "TEST" holding a name, then "VALU" (u32, u16) and "NEST" children.

def record(tag, body):
    return tag + struct.pack(">I", len(body)) + body


def chunk_file():
    nest = record(b"NEST", record(b"VALU", struct.pack(">IH", 7, 8)) + record(b"SKIP", b"abc") +
                  record(b"NEST", record(b"VALU", struct.pack(">IH", 9, 10))))
    return record(b"TEST", b"seed\0" + record(b"VALU", struct.pack(">IH", 1, 2)) + nest)


def pixel_shader():
    return b"ps.1.4 ; water-like\ndef c0, 1, 0, 0.5, 2\ntexld r0, t0\ntexld r1, t1\n" \
           b"mul r0, r0, c0\nadd r0.rgb, r0, r1 // both\nmov r0.a, c0.b\n"


def nvidia_shader():
    return (b"nvTexShader { texture_2d(); dot_product_2d_2of2(tex0); }\n"
            b"nvRegCombiners {\n const0 = (0.5, 0.25, 1, 0);\n"
            b" { rgb { spare0 = expand(tex0) . expand(col0.rgb); scale_by_two(); } }\n"
            b" out.rgb = spare0 + tex1;\n out.a = col0.a;\n}\n")


# --- A track design (converter/DesignPacking.h): the unpacked design is 56 header bytes (byte 0
# the ride type, 15 the steel coaster), the pieces as (type, flags) pairs and 0xFF; it is packed
# in runs (control byte c < 0x80: c + 1 literal bytes; c >= 0x80: the next byte 257 - c times).
# The fuzz targets add the checksum themselves when the first byte is odd, so the seed is 0x01
# and the packed bytes. The pieces: a closed rectangle with a four-piece station.

def pack_design(design):
    packed = bytearray()
    i = 0
    while i < len(design):
        run = 1
        while i + run < len(design) and design[i + run] == design[i] and run < 129:
            run += 1
        if run >= 3:
            packed += bytes([257 - run, design[i]])
            i += run
            continue
        literal = 0
        while i + literal < len(design) and literal < 128:
            at = i + literal
            if at + 2 < len(design) and design[at] == design[at + 1] == design[at + 2]:
                break
            literal += 1
        packed += bytes([literal - 1]) + design[i:i + literal]
        i += literal
    return bytes(packed)


def design_seed():
    pieces = [2, 3, 3, 1, 0, 0, 17, 17] + [0] * 6 + [17, 17]
    design = bytearray(56)
    design[0] = 15
    for piece in pieces:
        design += bytes([piece, 0])
    design += b"\xff"
    return b"\x01" + pack_design(bytes(design))


# --- A Terragen terrain as its published layout gives it: the 16-byte "TERRAGENTERRAIN "
# header, then little-endian chunks SIZE (points - 1 and a pad), XPTS, YPTS, SCAL (three
# floats), CRAD (a float), CRVM (a word), ALTW (height scale, base height, then the samples
# row by row from the south) and "EOF ". Here 129 x 129 points, a ridge across a slope.

def terragen_full_header():
    side = 129
    out = b"TERRAGENTERRAIN "
    out += b"SIZE" + struct.pack("<HH", side - 1, 0)
    out += b"XPTS" + struct.pack("<HH", side, 0) + b"YPTS" + struct.pack("<HH", side, 0)
    out += b"SCAL" + struct.pack("<3f", 30.0, 30.0, 30.0)
    out += b"CRAD" + struct.pack("<f", 6370.0) + b"CRVM" + struct.pack("<I", 0)
    out += b"ALTW" + struct.pack("<hh", 80, 20)
    for row in range(side):
        for column in range(side):
            ridge = max(0, 40 - abs(column - 64)) * 400
            out += struct.pack("<h", max(-32768, min(32767, row * 100 + ridge - 16000)))
    return out + b"EOF "


# --- Settings files (engine/platform/FileSettings.h): "tarvelon-settings 1", then one
# "int <name> <decimal>" or "str <name> <text>" a line, bytes below 0x21, above 0x7E and '%'
# written as '%' and two hex digits. The editor's file holds the window placement, the bar
# layout ("General") and the shared recent-file list; the simulator's the options, the key
# bindings (key1 | key2 << 8 | mouse << 16) and the screensaver's play lists.

def settings_escape(text):
    return "".join(c if 0x21 <= ord(c) <= 0x7E and c != "%" else "%%%02X" % ord(c) for c in text)


def settings_file(values):
    lines = ["tarvelon-settings 1"]
    for name, value in values:
        if isinstance(value, int):
            lines.append("int %s %d" % (settings_escape(name), value))
        else:
            lines.append("str %s %s" % (settings_escape(name), settings_escape(value)))
    return ("\n".join(lines) + "\n").encode("latin-1")


def editor_settings():
    panes = ["Standard", "View", "Simulation", "Support", "Edit", "Segment", "PositionBar", "EditView"]
    layout = "layout2|" + "|".join("name=%s;caption=;state=%d;dir=1;layer=0;row=%d;pos=0;prop=100000;"
                                   "bestw=-1;besth=-1;minw=-1;minh=-1;maxw=-1;maxh=-1;floatx=-1;floaty=-1;"
                                   "floatw=-1;floath=-1" % (name, 16788208, i) for i, name in enumerate(panes))
    layout += "|dock_size(1,0,0)=30|"
    values = [("winx1", 40), ("winy1", 30), ("winx2", 1240), ("winy2", 930), ("General", layout)]
    values += [("File%d" % i, "C:\\tracks\\track %d.vxtrack" % i) for i in range(1, 6)]
    return settings_file(values + [("File6", ""), ("Units", 1), ("showtip", 0)])


def simulator_settings():
    values = [("reswidth", 1024), ("resheight", 768), ("fsaa", 2), ("dithering", 1), ("soundvolume", 200),
              ("musicvolume", 300), ("environment", "environments\\Night.env"), ("vertsync", 1),
              ("sim.cmd.dispatch.bind", 0x20), ("sim.cmd.pause.bind", 0x50 | 0x13 << 8),
              ("sim.cmd.flyforward.bind", 0x57 | 0x26 << 8 | 1 << 16), ("sim.cmd.help.bind", 0x70)]
    values += [("track%d" % i, "tracks\\saver %d.vxtrack" % i) for i in range(3)] + [("track1_b", 1)]
    values += [("music%d" % i, "music\\tune %d.ogg" % i) for i in range(2)]
    values += [("playmusic", 1), ("randomtrack", 1), ("timechangeviews", -5), ("timebasedseconds", 3)]
    return settings_file(values)


# --- Plug-in host calls as editor/fuzz/PlugInHostCallsFuzz.cpp decodes them: a call number
# byte, then its arguments little-endian (an index is one byte, the value + 2). One sequence
# moves a vertex and flags a segment; the other delivers a small support structure the way the
# wooden-supports plug-in does (resize, nodes, points, beams, a face) and generates it.

def host_index(index):
    return bytes([index + 2])


def host_calls_edit():
    out = bytes([0]) + host_index(2) + struct.pack("<9f", 3.0, 4.0, -10.0, 3.0, 4.0, -5.0, 3.0, 4.0, -15.0)
    out += struct.pack("<f", 0.3) + bytes([1])
    out += bytes([1]) + host_index(1) + struct.pack("<I", 0x00030000)
    out += bytes([13]) + bytes([10]) + struct.pack("<d", 12.5) + struct.pack("<2f", 1.0, -3.0)
    out += bytes([11, 12])
    return out


def host_calls_supports():
    out = bytes([8]) + bytes([2]) + struct.pack("<4h", 2, 4, 2, 1)
    for i, (x, z) in enumerate([(0.0, 0.0), (5.0, 0.0)]):
        out += bytes([3]) + host_index(i) + struct.pack("<i", 1) + struct.pack("<3f", x, 0.0, z)
        out += struct.pack("<2f", 0.0, 1.0) + bytes([1])
    for i, (x, z) in enumerate([(0.0, 0.0), (1.0, 0.0), (1.0, 1.0), (0.0, 1.0)]):
        out += bytes([4]) + host_index(i) + struct.pack("<3f", x, 2.0, z)
    for i in range(2):
        out += bytes([5]) + host_index(i) + struct.pack("<b", 0) + host_index(0) + struct.pack("<b", 0)
        out += host_index(1) + struct.pack("<ii", 0, 7) + struct.pack("<f", 0.2)
    out += bytes([6]) + host_index(0) + b"".join(host_index(i) for i in range(4)) + struct.pack("<i", 7)
    out += bytes([7, 1]) + bytes([9])
    return out


if __name__ == "__main__":
    write("hostcalls/handmade-edit-a-vertex.bin", host_calls_edit())
    write("hostcalls/handmade-deliver-supports.bin", host_calls_supports())
    write("settings/handmade-editor.settings", editor_settings())
    write("settings/handmade-simulator.settings", simulator_settings())
    write("terragen/handmade-full-header-129.ter", terragen_full_header())
    write("designs/handmade-closed-rectangle.fuzz", design_seed())
    write("fonts/handmade-two-glyphs.vxfont", font_file())
    write("chunked/handmade-nested.chunks", chunk_file())
    write("shaders/pixel/handmade.psh", pixel_shader())
    write("shaders/nvidia/handmade.nvs", nvidia_shader())
    write("lwo2/handmade-quad-and-triangle.lwo", lwo2_quad_and_triangle())
    write("lws/handmade-parented-items.lws", lws_scene())
    write("ase/handmade-max-export.ase", ase_export())
