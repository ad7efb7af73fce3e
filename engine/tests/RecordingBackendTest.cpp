/*
 * Pins down how the recording backend stands in for a GL driver. Constructing one redirects the gl
 * calls to it until it is destroyed, so each test creates it first, issues ordinary GL calls and
 * then inspects the log, the counts or the simulated state. Queries are answered from values the
 * test scripted beforehand or from state that earlier calls built up, such as enables, generated
 * names and buffer contents. The later tests cover nesting, counting without a log, display list
 * replay and the dispatch table without a backend.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/render/GL.h"
#include "engine/render/RecordingBackend.h"

namespace vx3d::gl {
namespace {

using Texts = std::vector<std::string>;

TEST(RecordingBackend, RecordsCallsInOrderWithTheirArgumentsAndTheNumbersBehindVectorPointers) {
    RecordingBackend recording;
    const GLfloat ambient[4] = {0.0f, 0.25f, 0.5f, 1.0f};
    const GLfloat shininess = 32.0f;
    const GLfloat matrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 6, 7, 1};
    const GLuint textures[2] = {7, 9};
    const GLubyte colour[4] = {255, 128, 0, 255};
    glEnable(GL_DEPTH_TEST);
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
    glMaterialfv(GL_FRONT, GL_SHININESS, &shininess);  // one float: reading four would overrun
    glColor4f(0.5f, 1.0f, 0.0f, 1.0f);
    glLoadMatrixf(matrix);
    glDeleteTextures(2, textures);
    glColor4ubv(colour);
    // A buffer offset passed as a pointer is logged as an address in hexadecimal and is not read
    // through: 12 becomes @c.
    glVertexPointer(3, GL_FLOAT, 32, reinterpret_cast<const void*>(12));
    // Enums appear as decimal numbers, so GL_DEPTH_TEST (0x0B71) reads 2929. Arrays are written
    // out with as many elements as the call implies: 16 for a matrix, 2 for the deleted textures,
    // 1 for the shininess.
    EXPECT_EQ(recording.texts(),
              (Texts{"glEnable(2929)", "glLightModelfv(2899, {0, 0.25, 0.5, 1})", "glMaterialfv(1028, 5633, {32})",
                     "glColor4f(0.5, 1, 0, 1)", "glLoadMatrixf({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 6, 7, 1})",
                     "glDeleteTextures(2, {7, 9})", "glColor4ubv({255, 128, 0, 255})",
                     "glVertexPointer(3, 5126, 32, @c)"}))
        << recording.dump();
    EXPECT_EQ(recording.count("glEnable"), 1u);
    EXPECT_EQ(recording.totalCalls(), 8u);
    ASSERT_EQ(recording.callsNamed("glColor4f").size(), 1u);
    EXPECT_DOUBLE_EQ(recording.callsNamed("glColor4f")[0].real(0), 0.5);
}

TEST(RecordingBackend, QueriesAnswerFromTheScript) {
    RecordingBackend recording;
    recording.setVersion("1.2.1");
    recording.setExtensions("GL_ARB_multitexture GL_EXT_compiled_vertex_array");
    // A scripted null string differs from an unscripted one: GL_RENDERER gives nullptr below,
    // while GL_VENDOR, which was not set, still gives the default "Recording".
    recording.setNullString(GL_RENDERER);
    recording.setInteger(GL_MAX_TEXTURE_SIZE, 2048);
    recording.setIntegers(GL_VIEWPORT, {0, 0, 640, 480});
    recording.setProgramInteger(GL_VERTEX_PROGRAM_ARB, GL_MAX_PROGRAM_INSTRUCTIONS_ARB, 128);

    EXPECT_STREQ(reinterpret_cast<const char*>(glGetString(GL_VERSION)), "1.2.1");
    EXPECT_STREQ(reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS)),
                 "GL_ARB_multitexture GL_EXT_compiled_vertex_array");
    EXPECT_EQ(glGetString(GL_RENDERER), nullptr);
    EXPECT_STREQ(reinterpret_cast<const char*>(glGetString(GL_VENDOR)), "Recording");

    GLint size = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
    EXPECT_EQ(size, 2048);
    GLint lights = 8;  // an unset query leaves the caller's value
    glGetIntegerv(GL_MAX_LIGHTS, &lights);
    EXPECT_EQ(lights, 8);
    // The viewport was scripted as integers; the float query converts the same four values, so one
    // script serves both kinds of query.
    GLfloat viewport[4] = {};
    glGetFloatv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 640.0f);
    EXPECT_EQ(viewport[3], 480.0f);
    GLint instructions = 0;
    // Starts at 3 because the temporaries limit is not scripted: the unchanged 3 shows that
    // program queries, too, leave the caller's variable alone when there is no answer.
    GLint temporaries = 3;
    glGetProgramivARB(GL_VERTEX_PROGRAM_ARB, GL_MAX_PROGRAM_INSTRUCTIONS_ARB, &instructions);
    glGetProgramivARB(GL_VERTEX_PROGRAM_ARB, GL_MAX_PROGRAM_TEMPORARIES_ARB, &temporaries);
    EXPECT_EQ(instructions, 128);
    EXPECT_EQ(temporaries, 3);
}

TEST(RecordingBackend, EnablesAndErrorsFollowTheCallsAndTheScript) {
    RecordingBackend recording;
    recording.setEnabled(GL_LIGHTING, true);
    EXPECT_EQ(glIsEnabled(GL_LIGHTING), GL_TRUE);
    glDisable(GL_LIGHTING);
    glEnable(GL_CULL_FACE);
    glEnableClientState(GL_VERTEX_ARRAY);
    EXPECT_EQ(glIsEnabled(GL_LIGHTING), GL_FALSE);
    EXPECT_EQ(glIsEnabled(GL_CULL_FACE), GL_TRUE);
    // Client arrays are tracked through the same isEnabled query as the server capabilities.
    EXPECT_TRUE(recording.isEnabled(GL_VERTEX_ARRAY));

    // Pushed errors are handed out one per glGetError, oldest first; once they are used up the
    // answer is GL_NO_ERROR.
    recording.pushError(GL_INVALID_ENUM);
    recording.pushError(GL_OUT_OF_MEMORY);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_INVALID_ENUM));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_OUT_OF_MEMORY));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST(RecordingBackend, GeneratedNamesCountPerKindAndDeletedOnesAreNoLongerNames) {
    RecordingBackend recording;
    GLuint textures[3] = {};
    glGenTextures(3, textures);
    GLuint buffer = 0;
    glGenBuffersARB(1, &buffer);
    const GLuint list = glGenLists(4);
    // glGenLists(4) reserved the names 1 to 4, so the next free one is 5. Textures, buffers and
    // lists count separately, which is why each kind starts at 1.
    const GLuint nextList = glGenLists(1);
    EXPECT_EQ(textures[0], 1u);
    EXPECT_EQ(textures[2], 3u);
    EXPECT_EQ(buffer, 1u);
    EXPECT_EQ(list, 1u);
    EXPECT_EQ(nextList, 5u);
    // The names written back to the caller are logged as part of the call, so the text shows
    // results as well as arguments.
    EXPECT_EQ(recording.calls()[0].text(), "glGenTextures(3, {1, 2, 3})");

    glDeleteTextures(1, &textures[1]);
    glDeleteLists(list, 4);
    EXPECT_EQ(glIsTexture(textures[0]), GL_TRUE);
    EXPECT_EQ(glIsTexture(textures[1]), GL_FALSE);
    // Deleting a range frees the whole of it: list + 3 is 4, the last of the names 1 to 4, while 5
    // lies outside and stays valid.
    EXPECT_EQ(glIsList(list + 3), GL_FALSE);
    EXPECT_EQ(glIsList(nextList), GL_TRUE);
}

TEST(RecordingBackend, BufferObjectsKeepWhatWasUploadedAndMapToIt) {
    RecordingBackend recording;
    GLuint buffer = 0;
    glGenBuffersARB(1, &buffer);
    glBindBufferARB(GL_ARRAY_BUFFER_ARB, buffer);
    const uint8_t bytes[6] = {1, 2, 3, 4, 5, 6};
    glBufferDataARB(GL_ARRAY_BUFFER_ARB, 6, bytes, GL_STATIC_DRAW_ARB);
    const uint8_t patch[2] = {9, 9};
    glBufferSubDataARB(GL_ARRAY_BUFFER_ARB, 4, 2, patch);
    glBufferSubDataARB(GL_ARRAY_BUFFER_ARB, 5, 2, patch);  // past the end: ignored, as GL refuses it
    ASSERT_NE(recording.bufferData(buffer), nullptr);
    // The patch of two bytes at offset 4 replaced 5 and 6. The one at offset 5 would have ended at
    // 7, past the size of 6, and changed nothing, not even the byte that would have fitted.
    EXPECT_EQ(*recording.bufferData(buffer), (std::vector<uint8_t>{1, 2, 3, 4, 9, 9}));

    auto* mapped = static_cast<uint8_t*>(glMapBufferARB(GL_ARRAY_BUFFER_ARB, GL_WRITE_ONLY_ARB));
    ASSERT_NE(mapped, nullptr);
    // The mapped pointer leads to the stored bytes themselves, so the write shows up in bufferData
    // without another upload.
    mapped[0] = 42;
    EXPECT_EQ(glUnmapBufferARB(GL_ARRAY_BUFFER_ARB), GL_TRUE);
    EXPECT_EQ(recording.bufferData(buffer)->front(), 42);
    GLint size = 0;
    glGetBufferParameterivARB(GL_ARRAY_BUFFER_ARB, GL_BUFFER_SIZE_ARB, &size);
    EXPECT_EQ(size, 6);
    EXPECT_EQ(recording.boundBuffer(GL_ARRAY_BUFFER_ARB), buffer);

    glDeleteBuffersARB(1, &buffer);
    EXPECT_EQ(recording.bufferData(buffer), nullptr);
}

TEST(RecordingBackend, ProgramTextsAreRecordedAsText) {
    RecordingBackend recording;
    const char* text = "!!ARBvp1.0\nEND";
    glProgramStringARB(GL_VERTEX_PROGRAM_ARB, GL_PROGRAM_FORMAT_ASCII_ARB, static_cast<GLsizei>(std::strlen(text)), text);
    // The length is 14: ten characters in the first line, the line break and the three of END. The
    // line break is logged as it is, not escaped.
    EXPECT_EQ(recording.calls().at(0).text(), "glProgramStringARB(34336, 34933, 14, \"!!ARBvp1.0\nEND\")");
}

TEST(RecordingBackend, AMissingEntryPointIsNullInTheLookupAndTheTable) {
    RecordingBackend recording;
    recording.removeEntryPoint("glClientActiveTextureARB");
    EXPECT_EQ(lookupEntryPoint("glClientActiveTextureARB"), nullptr);
    EXPECT_EQ(dispatch.glClientActiveTextureARB, nullptr);
    EXPECT_NE(lookupEntryPoint("glActiveTextureARB"), nullptr);
    EXPECT_EQ(lookupEntryPoint("glNoSuchEntryPoint"), nullptr);

    // Filling the table from the lookup keeps the missing entry missing and the others
    // recording.
    loadDispatch();
    EXPECT_EQ(dispatch.glClientActiveTextureARB, nullptr);
    glActiveTextureARB(GL_TEXTURE1_ARB);
    EXPECT_EQ(recording.texts(), (Texts{"glActiveTextureARB(33985)"}));
}

TEST(RecordingBackend, TheTableBeforeComesBackWhenTheRecordingEnds) {
    // Copies of the table and the lookup are taken before a backend exists, to compare with what
    // is in place after both are gone.
    const GLDispatch before = dispatch;
    const ProcLookup lookupBefore = getProcLookup();
    {
        RecordingBackend outer;
        glEnable(GL_BLEND);
        {
            RecordingBackend inner;
            glEnable(GL_FOG);
            EXPECT_EQ(RecordingBackend::active(), &inner);
            // Only the innermost backend records: the inner glEnable leaves the outer count at 1,
            // and the outer one resumes once the inner scope ends.
            EXPECT_EQ(outer.totalCalls(), 1u);
        }
        EXPECT_EQ(RecordingBackend::active(), &outer);
        glEnable(GL_FOG);
        EXPECT_EQ(outer.totalCalls(), 2u);
    }
    EXPECT_EQ(RecordingBackend::active(), nullptr);
    EXPECT_EQ(dispatch.glEnable, before.glEnable);
    EXPECT_EQ(dispatch.glGetString, before.glGetString);
    EXPECT_EQ(getProcLookup(), lookupBefore);
}

TEST(RecordingBackend, CountingModeCountsWithoutKeepingCalls) {
    RecordingBackend counting(RecordingBackend::Mode::Count);
    for (int i = 0; i < 1000; ++i) {
        glVertex3f(1.0f, 2.0f, 3.0f);
    }
    GLuint texture = 0;
    glGenTextures(1, &texture);
    EXPECT_TRUE(counting.calls().empty());
    EXPECT_EQ(counting.count("glVertex3f"), 1000u);
    // The 1000 vertices plus the one glGenTextures: calls are still counted when their texts are
    // not kept.
    EXPECT_EQ(counting.totalCalls(), 1001u);
    EXPECT_EQ(texture, 1u);  // queries still answer
    counting.clear();
    EXPECT_EQ(counting.count("glVertex3f"), 0u);
}

TEST(RecordingBackend, UnderListReplayTheLogIsWhatTheListsExecute) {
    RecordingBackend recording;
    recording.setListReplay(true);
    const GLuint inner = glGenLists(2);
    const GLuint outer = inner + 1;
    glNewList(inner, GL_COMPILE);
    glVertex3f(1.0f, 2.0f, 3.0f);
    glEndList();
    glNewList(outer, GL_COMPILE);
    glEnable(GL_FOG);
    glCallList(inner);
    glCallList(99);  // never compiled: stays a call
    glEndList();
    // Compiling executes nothing.
    EXPECT_TRUE(recording.calls().empty());
    // With replay on, generating, opening and closing lists is not logged or counted either, so
    // the total is 0 although several GL calls were made.
    EXPECT_EQ(recording.totalCalls(), 0u);
    EXPECT_FALSE(recording.isEnabled(GL_FOG));
    EXPECT_EQ(recording.compiledLists(), (std::vector<GLuint>{inner, outer}));

    // clear empties the log, the counts and the record of which lists were compiled, but not the
    // list contents, which the glCallList(outer) below still replays.
    recording.clear();
    glColor3f(1.0f, 0.0f, 0.0f);
    glCallList(outer);
    // The call to outer is replaced by its contents, and the nested call to inner by its vertex.
    // With the colour and the unresolved glCallList(99) that makes four entries. GL_FOG becomes
    // enabled only now, when the list runs.
    EXPECT_EQ(recording.texts(), (Texts{"glColor3f(1, 0, 0)", "glEnable(2912)", "glVertex3f(1, 2, 3)", "glCallList(99)"}));
    EXPECT_EQ(recording.count("glVertex3f"), 1u);
    EXPECT_EQ(recording.totalCalls(), 4u);
    EXPECT_TRUE(recording.isEnabled(GL_FOG));
    EXPECT_TRUE(recording.compiledLists().empty());

    // A deleted list is no longer replayed; without replay lists are plain calls.
    glDeleteLists(inner, 1);
    // Cleared after the deletion so that the log holds just the call that follows. With its
    // contents gone, list 1 is logged as a plain call.
    recording.clear();
    glCallList(inner);
    EXPECT_EQ(recording.texts(), (Texts{"glCallList(1)"}));
    recording.setListReplay(false);
    recording.clear();
    glNewList(outer, GL_COMPILE);
    glEndList();
    glCallList(outer);
    EXPECT_EQ(recording.texts(), (Texts{"glNewList(2, 4864)", "glEndList()", "glCallList(2)"}));
}

TEST(GLDispatch, WithoutADriverEveryEntryIsAHarmlessStub) {
    // A fresh table answers zero and does nothing, as GL does without a current context.
    GLDispatch fresh;
    EXPECT_EQ((fresh.glGetString)(GL_VERSION), nullptr);
    EXPECT_EQ((fresh.glGetError)(), 0u);
    EXPECT_EQ((fresh.glGenLists)(3), 0u);
    (fresh.glEnable)(GL_DEPTH_TEST);
    // Walks the table by index, so an entry added later without a default stub is caught, and the
    // failure message names it.
    for (size_t i = 0; i < kEntryCount; ++i) {
        EXPECT_NE(getEntry(fresh, i), nullptr) << entryName(i);
    }
    EXPECT_EQ(findEntry("glEnable"), static_cast<size_t>(kEntry_glEnable));
    EXPECT_STREQ(entryName(kEntry_gluBuild2DMipmaps), "gluBuild2DMipmaps");
}

} // namespace
} // namespace vx3d::gl
