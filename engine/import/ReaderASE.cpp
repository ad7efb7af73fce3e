/*
 * Parses the text of a 3ds max ASCII export into a Scene_ASE, going back only to skip an object
 * whose mesh is broken. The free helper functions pick out keywords, numbers, quoted strings and
 * blocks, and share one read position with ReaderASE, whose read method hands the known top-level
 * blocks to the other methods. A block method must leave the position just after its own closing
 * brace, or its caller would take a wrong brace for its end. Broken order or an early end of the
 * file travels up as false, while an overflowing number only sets a flag that is checked last.
 */
#include "engine/import/ReaderASE.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/files/FileIO.h"
#include "engine/util/HierarchyDepth.h"

namespace vx3d {
namespace {

// The text with one read position; get() gives -1 at the end. A number that overflows marks
// the whole file as bad.
struct ASEInput {
    // Points into the caller's text without owning it, so that text must stay alive and unchanged
    // while the input is in use.
    const char* data;
    size_t size;
    size_t pos = 0;
    bool badNumber = false;

    // The cast keeps bytes above 127 positive; as a signed char, byte 255 would look like the -1
    // that means the end.
    int get() { return pos < size ? static_cast<unsigned char>(data[pos++]) : -1; }
    int peek() const { return pos < size ? static_cast<unsigned char>(data[pos]) : -1; }
    // Judges by the byte consumed last, so it tells whether the previous read already used up its
    // line.
    bool atLineStart() const { return pos > 0 && (data[pos - 1] == '\n' || data[pos - 1] == '\r'); }
};

bool isSpace(int c) { return c == '\t' || c == '\n' || c == '\r' || c == ' '; }
bool isDigit(int c) { return c >= '0' && c <= '9'; }

// Results of readASEKeyword. A closing brace is an ordinary outcome that ends a block, not an
// error.
enum KeywordResult { kKeyword = 0, kEndOfFile = 1, kCloseBrace = 2 };

// Goes on to the next asterisk or closing brace, whichever comes first, passing over everything
// before it, such as unread numbers of the last line. After an asterisk it collects bytes up to
// white space and consumes that byte too, which is what lets atLineStart see that the keyword
// ended its line. The keyword is left empty at a brace, or when the file ends before an asterisk.
int readASEKeyword(ASEInput& in, std::string& keyword) {
    keyword.clear();
    for (;;) {
        const int c = in.get();
        if (c < 0) return kEndOfFile;
        if (c == '}') return kCloseBrace;
        if (c == '*') break;
    }
    for (int c = in.get(); c >= 0 && !isSpace(c); c = in.get()) keyword.push_back(static_cast<char>(c));
    return kKeyword;
}

// Searches only up to the next line feed. On false that line feed is consumed, so a caller that
// accepts a keyword without a block reads on from the following line.
bool expectASEOpenBrace(ASEInput& in) {
    for (;;) {
        const int c = in.get();
        if (c < 0 || c == '\n') return false;
        if (c == '{') return true;
    }
}

// From just after a "{": on to its matching "}" (braces inside double quotes do not count).
// False at the end of the file.
bool skipASEBraces(ASEInput& in) {
    // Starts at 1 for the brace the caller has consumed: in "a { b } c }" it goes to 2, back to 1,
    // and reaches 0 at the last brace.
    int depth = 1;
    bool quoted = false;
    for (;;) {
        const int c = in.get();
        if (c < 0) return false;
        if (c == '"') quoted = !quoted;
        if (quoted) continue;
        if (c == '{') ++depth;
        if (c == '}' && --depth == 0) return true;
    }
}

// The rest of the line, or of the block that opens on it. A keyword that ended its line has
// nothing left to skip.
void skipASELineOrBlock(ASEInput& in) {
    if (in.atLineStart()) return;
    bool quoted = false;
    for (;;) {
        const int c = in.get();
        // A line end stops the skip even inside open quotes, so an unpaired quote cannot swallow
        // the lines after it. After a carriage return the line feed stays unread, and the next
        // keyword search passes over it.
        if (c < 0 || c == '\n' || c == '\r') return;
        if (c == '"') quoted = !quoted;
        if (c == '{' && !quoted) {
            // The result can be ignored: if the file ended inside the block, the caller's next
            // keyword search reports the end.
            skipASEBraces(in);
            return;
        }
    }
}

// Gives 0 once the block's closing brace is consumed and 1 when the file ends first. Inner blocks
// opened on a keyword's line are skipped whole, so their closing braces are not mistaken for this
// one's.
int skipASEBlockRest(ASEInput& in) {
    std::string keyword;
    for (;;) {
        const int r = readASEKeyword(in, keyword);
        if (r == kCloseBrace) return 0;
        if (r == kEndOfFile) return 1;
        skipASELineOrBlock(in);
    }
}

// The search for the opening quote may cross line ends, and so may the text itself. There are no
// escapes: the next quote ends the string. False means the file ended first, with text holding
// what was read so far.
bool readASEQuotedString(ASEInput& in, std::string& text) {
    text.clear();
    for (;;) {
        const int c = in.get();
        if (c < 0) return false;
        if (c == '"') break;
    }
    for (;;) {
        const int c = in.get();
        if (c < 0) return false;
        if (c == '"') return true;
        text.push_back(static_cast<char>(c));
    }
}

// Skips only blanks and tabs before the word, so at the end of a line it gives an empty token
// instead of taking a word from the next line. The white space byte after the word, or the line
// end found in its place, is consumed.
bool readASEToken(ASEInput& in, std::string& token) {
    token.clear();
    while (in.peek() == ' ' || in.peek() == '\t') in.get();
    for (int c = in.get(); c >= 0 && !isSpace(c); c = in.get()) token.push_back(static_cast<char>(c));
    return !token.empty();
}

// Digits after an optional minus; the byte after them is consumed. 0 at the end of the file;
// values beyond 32 bits are held at the limit.
int32_t readASEInt(ASEInput& in) {
    int c = in.get();
    while (c >= 0 && !isDigit(c) && c != '-') c = in.get();
    if (c < 0) return 0;
    const bool negative = c == '-';
    if (negative) c = in.get();
    int64_t value = 0;
    for (; isDigit(c); c = in.get()) {
        value = value * 10 + (c - '0');
        // Holding the value one above the positive limit keeps the 64-bit product from overflowing
        // however many digits follow, and still lets a minus reach the lowest value: 3000000000
        // ends as 2147483647 and -3000000000 as -2147483648.
        if (value > std::numeric_limits<int32_t>::max()) value = int64_t(std::numeric_limits<int32_t>::max()) + 1;
    }
    if (negative) value = -value;
    if (value > std::numeric_limits<int32_t>::max()) value = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(value);
}

// Single precision, no exponent; digits then "#" and three more characters (an undefined
// value as exported) give 0.
float readASEFloat(ASEInput& in) {
    int c = in.get();
    while (c >= 0 && !isDigit(c) && c != '-' && c != '.') c = in.get();
    if (c < 0) return 0.0f;
    const bool negative = c == '-';
    if (negative) c = in.get();
    float value = 0.0f;
    bool fraction = false;
    double divisor = 1.0;
    // For "-12.5" the sign is already taken; the digits give 1, then 12, the point switches to
    // fractions, and 5 adds 5 / 10, so the result is -12.5. A second point ends the number like
    // other foreign bytes, and the ending byte is consumed.
    for (; c >= 0; c = in.get()) {
        if (isDigit(c)) {
            if (fraction) {
                divisor *= 10.0;
                value += static_cast<float>((c - '0') / divisor);
            } else {
                value = value * 10.0f + static_cast<float>(c - '0');
            }
        } else if (c == '.' && !fraction) {
            fraction = true;
        } else if (c == '#') {
            for (int i = 0; i < 3; ++i) in.get();
            return 0.0f;
        } else {
            break;
        }
    }
    // Only flagged here, so callers need no check after each number; ReaderASE::read refuses the
    // file at the end.
    if (!std::isfinite(value)) in.badNumber = true;
    return negative ? -value : value;
}

void readASEFloatTriple(ASEInput& in, float (&out)[3]) {
    for (float& f : out) f = readASEFloat(in);
}

Vector3 readASEVector(ASEInput& in) {
    float f[3];
    readASEFloatTriple(in, f);
    return {f[0], f[1], f[2]};
}

// Recursive descent over the blocks of the file. Except for read, which handles the whole file,
// the block methods start just after the opening brace or look for it themselves, and return false
// to give up on the block.
class ReaderASE {
public:
    explicit ReaderASE(ASEInput& in) : in(in) {}
    bool read(Scene_ASE& scene);

    // Points to a string literal, so it does not depend on the reader's lifetime.
    const char* failure = "";  // why read failed

private:
    bool fail(const char* why) {
        failure = why;
        return false;
    }
    bool readScene(Scene_ASE& scene);
    bool readMaterialList(Scene_ASE& scene);
    // depth: 1 for a material of the list, one more for each sub-material level.
    bool readMaterial(Material_ASE& material, int depth);
    // After the object's "*NODE_NAME": an optional "*NODE_PARENT" and its name, then the next
    // keyword, which must be expected.
    bool readParentThen(std::string& parentName, const char* expected);
    bool readMap(std::string& bitmap, float* amount);
    bool readGeomObject(Scene_ASE& scene);
    bool readLightObject(Scene_ASE& scene);
    bool readTransform(NodeTransform_ASE& transform);
    bool readMesh(Mesh_ASE& mesh);
    bool readVertexList(Mesh_ASE& mesh, int32_t count);
    bool readFaceList(Mesh_ASE& mesh, int32_t count);
    bool readTexVertexList(Mesh_ASE& mesh, int32_t count);
    bool readTexFaceList(Mesh_ASE& mesh, int32_t count);
    bool readAnimation(Mesh_ASE* mesh);
    bool readKeys(Mesh_ASE* mesh, bool rotation);

    ASEInput& in;
    // Shared by all methods and overwritten by every keyword read, so it must be compared before a
    // nested block is read.
    std::string keyword;
    // Set when sub-materials pass the depth limit, so that read can tell this from a broken
    // material list; both come back as false.
    bool tooDeep = false;
};

bool ReaderASE::read(Scene_ASE& scene) {
    if (readASEKeyword(in, keyword) != kKeyword || keyword != "3DSMAX_ASCIIEXPORT" || readASEInt(in) != 200) {
        return fail("it does not start with \"*3DSMAX_ASCIIEXPORT 200\"");
    }
    std::string text;
    // The loop ends at the end of the file or at a closing brace outside every block; neither
    // counts as a failure.
    while (readASEKeyword(in, keyword) == kKeyword) {
        if (keyword == "COMMENT") {
            // Taking the quoted text as a whole keeps asterisks and braces inside it from being
            // seen by the next keyword search.
            readASEQuotedString(in, text);
        } else if (keyword == "SCENE") {
            if (!readScene(scene)) return fail("the scene block ends with the file");
        } else if (keyword == "MATERIAL_LIST") {
            if (expectASEOpenBrace(in) && !readMaterialList(scene)) {
                return fail(tooDeep ? "its sub-materials nest too deep"
                                    : "a material list is out of order or ends with the file");
            }
        } else if (keyword == "GEOMOBJECT") {
            if (expectASEOpenBrace(in) && !readGeomObject(scene)) {
                return fail("a geometry object is out of order or ends with the file");
            }
        } else if (keyword == "LIGHTOBJECT") {
            if (expectASEOpenBrace(in) && !readLightObject(scene)) {
                return fail("a light object is out of order or ends with the file");
            }
        } else {
            skipASELineOrBlock(in);
        }
    }
    // Comes after everything is read, so a structural failure met earlier is the one reported.
    return !in.badNumber || fail("it holds a number that is too large");
}

bool ReaderASE::readScene(Scene_ASE& scene) {
    if (!expectASEOpenBrace(in)) return true;
    for (;;) {
        const int r = readASEKeyword(in, keyword);
        if (r == kCloseBrace) return true;
        if (r == kEndOfFile) return false;
        if (keyword == "SCENE_FRAMESPEED") {
            scene.frameSpeed = readASEFloat(in);
        } else if (keyword == "SCENE_TICKSPERFRAME") {
            scene.ticksPerFrame = readASEInt(in);
        } else {
            skipASELineOrBlock(in);
        }
    }
}

// The count must be the first keyword and the materials must follow it directly. A count larger
// than the list fails at the first missing entry; entries beyond a smaller count are skipped.
// Nothing is reserved from the count, so a huge one costs no memory by itself.
bool ReaderASE::readMaterialList(Scene_ASE& scene) {
    if (readASEKeyword(in, keyword) != kKeyword || keyword != "MATERIAL_COUNT") return false;
    const int32_t count = readASEInt(in);
    for (int32_t i = 0; i < count; ++i) {
        if (readASEKeyword(in, keyword) != kKeyword || keyword != "MATERIAL") return false;
        auto material = std::make_unique<Material_ASE>();
        if (!readMaterial(*material, 1)) return false;
        scene.materials.push_back(std::move(material));
    }
    return skipASEBlockRest(in) == 0;
}

bool ReaderASE::readMaterial(Material_ASE& material, int depth) {
    // The material's number in its list is passed over; its place in the vector comes from file
    // order.
    readASEInt(in);
    if (!expectASEOpenBrace(in)) return false;
    for (;;) {
        const int r = readASEKeyword(in, keyword);
        if (r == kCloseBrace) return true;
        if (r == kEndOfFile) return false;
        if (keyword == "MATERIAL_NAME") {
            if (!readASEQuotedString(in, material.name)) return false;
        } else if (keyword == "MATERIAL_TWOSIDED") {
            material.twoSided = true;
        } else if (keyword == "MATERIAL_DIFFUSE") {
            readASEFloatTriple(in, material.diffuse);
        } else if (keyword == "MATERIAL_AMBIENT") {
            readASEFloatTriple(in, material.ambient);
        } else if (keyword == "MATERIAL_SPECULAR") {
            readASEFloatTriple(in, material.specular);
        } else if (keyword == "MATERIAL_SHINE") {
            material.shine = readASEFloat(in);
        } else if (keyword == "MATERIAL_SHINESTRENGTH") {
            material.shineStrength = readASEFloat(in);
        } else if (keyword == "MATERIAL_TRANSPARENCY") {
            material.transparency = readASEFloat(in);
        } else if (keyword == "NUMSUBMTLS") {
            const int32_t count = readASEInt(in);
            for (int32_t i = 0; i < count; ++i) {
                const int r2 = readASEKeyword(in, keyword);
                // This brace closes the material itself, with fewer sub-materials than announced,
                // so the material is complete.
                if (r2 == kCloseBrace) return true;
                if (r2 == kEndOfFile) return false;
                if (keyword != "SUBMATERIAL") {
                    // Another keyword ends the run of sub-materials early. It is skipped with its
                    // line or block, even if the outer loop knows it, and that loop goes on with
                    // what follows.
                    skipASELineOrBlock(in);
                    break;
                }
                // Each level is one call deeper: a limit keeps hostile nesting off the stack.
                if (depth >= kMaxHierarchyDepth) {
                    tooDeep = true;
                    return false;
                }
                auto sub = std::make_unique<Material_ASE>();
                if (!readMaterial(*sub, depth + 1)) return false;
                material.subMaterials.push_back(std::move(sub));
            }
        } else if (keyword == "MAP_DIFFUSE") {
            if (!readMap(material.diffuseBitmap, nullptr)) return false;
        } else if (keyword == "MAP_REFLECT") {
            if (!readMap(material.reflectionBitmap, &material.reflectionAmount)) return false;
        } else {
            skipASELineOrBlock(in);
        }
    }
}

// A null amount means the caller does not want it, and the keyword is then skipped like an unknown
// one. A map without a block leaves the material unchanged.
bool ReaderASE::readMap(std::string& bitmap, float* amount) {
    if (!expectASEOpenBrace(in)) return true;
    for (;;) {
        const int r = readASEKeyword(in, keyword);
        if (r == kCloseBrace) return true;
        if (r == kEndOfFile) return false;
        if (keyword == "BITMAP") {
            if (!readASEQuotedString(in, bitmap)) return false;
        } else if (keyword == "MAP_AMOUNT" && amount) {
            *amount = readASEFloat(in);
        } else {
            skipASELineOrBlock(in);
        }
    }
}

// Called just after the block's opening brace; false only when the file ends inside the block.
// Values the block does not give keep what the transform held before.
bool ReaderASE::readTransform(NodeTransform_ASE& transform) {
    for (;;) {
        const int r = readASEKeyword(in, keyword);
        if (r == kCloseBrace) return true;
        if (r == kEndOfFile) return false;
        if (keyword == "NODE_NAME") {
            readASEQuotedString(in, transform.name);
        } else if (keyword.size() == 7 && keyword.compare(0, 6, "TM_ROW") == 0 && keyword[6] >= '0' &&
                   keyword[6] <= '3') {
            // Each row of the file fills the first three places of one group of four in the
            // matrix: TM_ROW3 goes to elements 12, 13 and 14. The fourth place of each group is
            // not touched.
            const int column = keyword[6] - '0';
            for (int row = 0; row < 3; ++row) transform.matrix[column * 4 + row] = readASEFloat(in);
        } else if (keyword == "TM_POS") {
            transform.position = readASEVector(in);
        } else if (keyword == "TM_ROTAXIS") {
            transform.rotationAxis = readASEVector(in);
        } else if (keyword == "TM_ROTANGLE") {
            transform.rotationAngle = readASEFloat(in);
        } else {
            skipASELineOrBlock(in);
        }
    }
}

bool ReaderASE::readParentThen(std::string& parentName, const char* expected) {
    if (readASEKeyword(in, keyword) != kKeyword) return false;
    if (keyword == "NODE_PARENT") {
        readASEQuotedString(in, parentName);
        if (readASEKeyword(in, keyword) != kKeyword) return false;
    }
    // The expected keyword is consumed by now, so the caller goes straight on to its value or
    // block.
    return keyword == expected;
}

// The order is fixed up to the mesh: name, optional parent, transform, mesh; the keywords after
// that may come in any order. The mesh joins the scene only once the object's closing brace is
// reached, so an object cut off by the end of the file is never added.
bool ReaderASE::readGeomObject(Scene_ASE& scene) {
    // Just after the object's opening brace, which is where skipASEBraces has to start counting.
    const size_t blockStart = in.pos;
    std::string name, parentName;
    if (readASEKeyword(in, keyword) != kKeyword || keyword != "NODE_NAME") return false;
    readASEQuotedString(in, name);
    if (!readParentThen(parentName, "NODE_TM")) return false;
    NodeTransform_ASE transform;
    if (expectASEOpenBrace(in)) readTransform(transform);  // a broken transform ends with the file anyway
    if (readASEKeyword(in, keyword) != kKeyword || keyword != "MESH") return false;
    auto mesh = std::make_unique<Mesh_ASE>(transform);
    mesh->parentName = parentName;
    if (expectASEOpenBrace(in)) {
        if (!readMesh(*mesh)) {
            // The object's mesh is broken: drop the object and read on after its block, which
            // would otherwise end inside the mesh and lose every later object.
            in.pos = blockStart;
            // False here means the object never closes, which fails the whole file. Going back
            // does not clear badNumber, so an overflow inside the dropped mesh still refuses the
            // file.
            return skipASEBraces(in);
        }
    } else {
        // Without a mesh block there is nothing to keep, but the rest of the object is still read
        // so that its closing brace is consumed. The code below therefore allows for a null mesh.
        mesh.reset();
    }
    for (;;) {
        const int r = readASEKeyword(in, keyword);
        if (r == kEndOfFile) return false;
        if (r == kCloseBrace) break;
        if (keyword == "TM_ANIMATION") {
            if (!readAnimation(mesh.get())) return false;
        } else if (keyword == "MATERIAL_REF") {
            const int32_t ref = readASEInt(in);
            if (mesh) mesh->materialRef = ref;
        } else {
            skipASELineOrBlock(in);
        }
    }
    if (mesh) scene.geometry.push_back(std::move(mesh));
    return true;
}

// Position and rotation keys are kept from the controller kinds named here; other controllers are
// skipped with their blocks. A null mesh is allowed and makes readKeys discard the keys.
bool ReaderASE::readAnimation(Mesh_ASE* mesh) {
    if (!expectASEOpenBrace(in)) return true;
    for (;;) {
        const int r = readASEKeyword(in, keyword);
        if (r == kCloseBrace) return true;
        if (r == kEndOfFile) return false;
        if (keyword == "CONTROL_POS_BEZIER" || keyword == "CONTROL_POS_TCB") {
            if (!readKeys(mesh, false)) return false;
        } else if (keyword == "CONTROL_ROT_TCB") {
            if (!readKeys(mesh, true)) return false;
        } else {
            skipASELineOrBlock(in);
        }
    }
}

// The further numbers of a key line are passed over by the next keyword search.
bool ReaderASE::readKeys(Mesh_ASE* mesh, bool rotation) {
    if (!expectASEOpenBrace(in)) return true;
    for (;;) {
        const int r = readASEKeyword(in, keyword);
        if (r == kCloseBrace) return true;
        if (r == kEndOfFile) return false;
        // The flag ties each key keyword to its kind of controller, so a rotation key inside a
        // position block is skipped. Keys are appended in file order without sorting, and the
        // numbers are consumed even when there is no mesh.
        if (!rotation && (keyword == "CONTROL_BEZIER_POS_KEY" || keyword == "CONTROL_TCB_POS_KEY")) {
            Node_ASE::PositionKey key;
            key.time = readASEInt(in);
            key.x = readASEFloat(in);
            key.y = readASEFloat(in);
            key.z = readASEFloat(in);
            if (mesh) mesh->positionKeys.push_back(key);
        } else if (rotation && keyword == "CONTROL_TCB_ROT_KEY") {
            Node_ASE::RotationKey key;
            key.time = readASEInt(in);
            key.x = readASEFloat(in);
            key.y = readASEFloat(in);
            key.z = readASEFloat(in);
            key.angle = readASEFloat(in);
            if (mesh) mesh->rotationKeys.push_back(key);
        } else {
            skipASELineOrBlock(in);
        }
    }
}

// Each count must stand before its list: a list whose count is still 0 is skipped to its brace
// without storing an entry. False makes readGeomObject drop the object.
bool ReaderASE::readMesh(Mesh_ASE& mesh) {
    int32_t vertexCount = 0, faceCount = 0, texVertexCount = 0, texFaceCount = 0;
    for (;;) {
        const int r = readASEKeyword(in, keyword);
        if (r == kCloseBrace) return true;
        if (r == kEndOfFile) return false;
        if (keyword == "MESH_NUMVERTEX") {
            vertexCount = readASEInt(in);
        } else if (keyword == "MESH_VERTEX_LIST") {
            if (!expectASEOpenBrace(in) || !readVertexList(mesh, vertexCount)) return false;
        } else if (keyword == "MESH_NUMFACES") {
            faceCount = readASEInt(in);
        } else if (keyword == "MESH_FACE_LIST") {
            if (!expectASEOpenBrace(in) || !readFaceList(mesh, faceCount)) return false;
        } else if (keyword == "MESH_NUMTVERTEX") {
            texVertexCount = readASEInt(in);
        } else if (keyword == "MESH_TVERTLIST") {
            if (!expectASEOpenBrace(in) || !readTexVertexList(mesh, texVertexCount)) return false;
        } else if (keyword == "MESH_NUMTVFACES") {
            // Texture faces pair with faces by position, so more of them than faces are useless:
            // 12 declared for 10 faces gives 10, and the other two are skipped with the rest of
            // the list. With no face count before it the result is 0 or less.
            texFaceCount = std::min(readASEInt(in), faceCount);
        } else if (keyword == "MESH_TFACELIST") {
            if (!expectASEOpenBrace(in) || !readTexFaceList(mesh, texFaceCount)) return false;
        } else {
            skipASELineOrBlock(in);
        }
    }
}

// Every list reads its declared entries, each starting with a keyword (a list that closes or
// ends early fails the mesh), then skips to its "}".
bool ReaderASE::readVertexList(Mesh_ASE& mesh, int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        if (readASEKeyword(in, keyword) != kKeyword) return false;
        // Vertices are only appended and their numbers are not kept, so the numbers must run 0, 1,
        // 2 without a gap; otherwise later vertices would sit under the wrong number.
        if (readASEInt(in) != i) return false;
        mesh.vertices.push_back(readASEVector(in));
    }
    return skipASEBlockRest(in) == 0;
}

// Each entry is read by position, as in "*MESH_FACE 0: A: 0 B: 1 C: 2 AB: 1 BC: 1 CA: 0
// *MESH_SMOOTHING 1 *MESH_MTLID 0". The labels are passed over as tokens without being checked.
bool ReaderASE::readFaceList(Mesh_ASE& mesh, int32_t count) {
    std::string token;
    for (int32_t i = 0; i < count; ++i) {
        if (readASEKeyword(in, keyword) != kKeyword) return false;
        Face_ASE face;
        // Two tokens go by, the face number and the first corner's label; after that one label
        // precedes each corner.
        readASEToken(in, token);
        readASEToken(in, token);
        face.a = readASEInt(in);
        readASEToken(in, token);
        face.b = readASEInt(in);
        readASEToken(in, token);
        face.c = readASEInt(in);
        // The three edge labels and their values.
        for (int k = 0; k < 6; ++k) readASEToken(in, token);
        if (readASEKeyword(in, keyword) != kKeyword) return false;
        readASEToken(in, token);
        // A face without smoothing groups has nothing between the two keywords, so the token read
        // is already the material keyword. Otherwise the token is a list such as "1,2", and the
        // material keyword is still to be read.
        if (token != "*MESH_MTLID") {
            int64_t group = 0;
            bool digits = false;
            // Runs one step past the last character so that the final group, which no comma
            // follows, is stored as well.
            for (size_t k = 0; k <= token.size(); ++k) {
                if (k < token.size() && isDigit(token[k])) {
                    // The cap keeps a very long run of digits from overflowing 64 bits.
                    group = std::min<int64_t>(group * 10 + (token[k] - '0'), int64_t(1) << 40);
                    digits = true;
                } else if (k == token.size() || token[k] == ',') {
                    // Group 1 is bit 0 and group 32 is bit 31; group 33 wraps round to bit 0. The
                    // added 32 keeps the shift in range for group 0, where the remainder is -1 and
                    // the bit becomes 31. An empty entry between commas sets nothing.
                    if (digits) face.smoothingGroups |= 1u << (((group - 1) % 32 + 32) % 32);
                    group = 0;
                    digits = false;
                }
            }
            if (readASEKeyword(in, keyword) != kKeyword) return false;
        }
        face.materialId = readASEInt(in);
        mesh.faces.push_back(face);
    }
    return skipASEBlockRest(in) == 0;
}

bool ReaderASE::readTexVertexList(Mesh_ASE& mesh, int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        if (readASEKeyword(in, keyword) != kKeyword) return false;
        // Unlike in the vertex list, the number is not checked; the order in the file decides the
        // index.
        readASEInt(in);
        Mesh_ASE::TexVertex t;
        t.u = readASEFloat(in);
        t.v = readASEFloat(in);
        t.w = readASEFloat(in);
        mesh.texVertices.push_back(t);
    }
    return skipASEBlockRest(in) == 0;
}

// Copies the coordinates into the faces instead of storing indices, so the faces and the texture
// vertices must both have been read before this list.
bool ReaderASE::readTexFaceList(Mesh_ASE& mesh, int32_t count) {
    std::string token;
    for (int32_t k = 0; k < count; ++k) {
        if (readASEKeyword(in, keyword) != kKeyword) return false;
        readASEToken(in, token);
        int32_t t[3];
        for (int32_t& index : t) index = readASEInt(in);
        // The count is limited by the declared number of faces, not by those read, so the list may
        // run past them when it stands before the face list. The entry is still consumed to keep
        // the position right.
        if (size_t(k) >= mesh.faces.size()) continue;
        Face_ASE& face = mesh.faces[k];
        for (int i = 0; i < 3; ++i) {
            // An index past the texture vertices gives (0, 0).
            const bool valid = t[i] >= 0 && size_t(t[i]) < mesh.texVertices.size();
            face.u[i] = valid ? mesh.texVertices[t[i]].u : 0.0f;
            face.v[i] = valid ? mesh.texVertices[t[i]].v : 0.0f;
        }
    }
    return skipASEBlockRest(in) == 0;
}

// The order is fixed: name, optional parent, light type, transform. Only "Omni" lights are stored;
// others are read through in the same way so that the position ends after their block.
bool ReaderASE::readLightObject(Scene_ASE& scene) {
    std::string name, parentName, type;
    if (readASEKeyword(in, keyword) != kKeyword || keyword != "NODE_NAME") return false;
    readASEQuotedString(in, name);
    if (!readParentThen(parentName, "LIGHT_TYPE")) return false;
    readASEToken(in, type);
    if (readASEKeyword(in, keyword) != kKeyword || keyword != "NODE_TM") return false;
    NodeTransform_ASE transform;
    if (expectASEOpenBrace(in) && !readTransform(transform)) return false;
    if (type == "Omni") {
        scene.lights.push_back(std::make_unique<Light_ASE>(transform));
        scene.lights.back()->parentName = parentName;
    }
    return skipASEBlockRest(in) == 0;
}

} // namespace

std::unique_ptr<Scene_ASE> readASEText(const std::string& text, std::string* reason) {
    // Refers to the caller's text without copying it, which holds because the parsing ends before
    // this function returns.
    ASEInput in{text.data(), text.size()};
    auto scene = std::make_unique<Scene_ASE>();
    ReaderASE reader(in);
    if (!reader.read(*scene)) {
        if (reason) *reason = reader.failure;
        // The partly filled scene is released here, so a caller gets a whole scene or none. On
        // success reason is left as it was.
        return nullptr;
    }
    return scene;
}

std::unique_ptr<Scene_ASE> readASE(File* file, std::string* reason) {
    if (!file || !file->openRead()) {
        if (reason) *reason = "the file does not open";
        return nullptr;
    }
    const std::string text = readRemainingText(*file);
    // The text is already in memory, so the file can be closed before parsing and no failure path
    // has to do it.
    file->close();
    return readASEText(text, reason);
}

} // namespace vx3d
