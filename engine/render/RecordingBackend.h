#pragma once
// A stand-in for the GL driver in tests and benchmarks. While one lives, every entry of the
// dispatch table (GLDispatch.h) records its call with its arguments instead of drawing, and
// the queries answer from a script the test sets up: strings (version, vendor, extensions),
// integer limits, generated names, glIsEnabled (kept from glEnable/glDisable), glGetError,
// program limits, buffer-object contents. Entry points can be made missing, so the extension
// installers see a driver without them. The destructor puts the previous table back.
//
//     gl::RecordingBackend recording;
//     recording.setExtensions("GL_ARB_multitexture");
//     drawSomething();
//     EXPECT_EQ(recording.texts(), (std::vector<std::string>{"glEnable(2929)", ...}));
//
// Counting mode keeps only the number of calls per entry point (for benchmarks). Main thread
// only; one backend is active at a time (a nested one replaces it until it dies).
//
// With list replay on (record mode), the log is what the driver executes: the calls between
// glNewList(.., GL_COMPILE) and glEndList go into the list instead of the log, glCallList of
// such a list logs the list's calls in its place (nested lists too), and the list bookkeeping
// (glGenLists, glNewList, glEndList, glDeleteLists) stays out of the log; compiledLists() names
// the lists compiled since the last clear. So a drawing that moves into display lists records
// the same calls as when it was sent call by call.
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/GLDispatch.h"

namespace vx3d::gl {

// What a pointer argument points to, when the recorder reads it.
enum class ElementKind { None, Float, Double, Int, UInt, Short, UShort, Byte, UByte };

struct RecordedArg {
    enum class Kind { Integer, Real, Pointer };
    Kind kind = Kind::Integer;
    int64_t integer = 0;
    double real = 0.0;
    const void* pointer = nullptr;
    ElementKind element = ElementKind::None;
    // The numbers behind a pointer whose length the call defines (matrices, colours, light
    // and material vectors, names given to glDelete*/made by glGen*).
    std::vector<double> values;
    // The text behind glProgramStringARB's pointer.
    std::optional<std::string> text;
};

struct RecordedCall {
    const char* name = "";
    std::vector<RecordedArg> args;

    // "glEnable(2929)": integers in decimal, reals as %g, read vectors as {a, b}, program
    // texts quoted, other pointers as @hex ("@0" for null, small offsets stay readable).
    std::string text() const;
    int64_t integer(size_t arg) const;
    double real(size_t arg) const;
    const void* pointer(size_t arg) const;
    const std::vector<double>& values(size_t arg) const;
};

class RecordingBackend {
public:
    enum class Mode { Record, Count };

    explicit RecordingBackend(Mode mode = Mode::Record);
    ~RecordingBackend();
    RecordingBackend(const RecordingBackend&) = delete;
    RecordingBackend& operator=(const RecordingBackend&) = delete;

    static RecordingBackend* active();

    // --- The script. Strings default to vendor "Recording", renderer "Recording backend",
    // version "1.5", extensions "". A query of an unset integer leaves the caller's value.
    void setString(GLenum name, std::string text);
    void setNullString(GLenum name);
    void setVersion(std::string text) { setString(GL_VERSION, std::move(text)); }
    void setExtensions(std::string list) { setString(GL_EXTENSIONS, std::move(list)); }
    void setInteger(GLenum pname, int value) { setIntegers(pname, {value}); }
    // glGetIntegerv/glGetFloatv/glGetDoublev/glGetBooleanv and glGetTexLevelParameteriv answer
    // these values.
    void setIntegers(GLenum pname, std::vector<int> values);
    void setProgramInteger(GLenum target, GLenum pname, int value);
    void setEnabled(GLenum cap, bool on);
    // glGetError answers the queued errors first to last, then GL_NO_ERROR.
    void pushError(GLenum error);
    // The lookup answers null for the name and its entry becomes null (a driver without it).
    void removeEntryPoint(std::string_view name);
    void setListReplay(bool on) { replayLists_ = on; }
    // What glSwapIntervalEXT answers (1: the interval was set).
    void setSwapIntervalResult(int result) { swapIntervalResult_ = result; }

    // --- What was recorded.
    const std::vector<RecordedCall>& calls() const { return calls_; }
    std::vector<std::string> texts() const;
    std::vector<std::string> names() const;
    std::vector<RecordedCall> callsNamed(std::string_view name) const;
    // Calls of one entry point; counted in both modes.
    size_t count(std::string_view name) const;
    size_t totalCalls() const { return total_; }
    // The lists compiled (glNewList .. glEndList) since the last clear, in order, under list
    // replay.
    const std::vector<GLuint>& compiledLists() const { return compiled_; }
    // Forgets the calls and counts; the script and the GL state kept (enables, names,
    // buffers) stay.
    void clear();
    // Every call's text, one per line.
    std::string dump() const;

    bool isEnabled(GLenum cap) const;
    // The bytes last stored into a buffer object, or null when it has none.
    const std::vector<uint8_t>* bufferData(GLuint buffer) const;
    // The buffer bound to a target (GL_ARRAY_BUFFER_ARB, GL_ELEMENT_ARRAY_BUFFER_ARB).
    GLuint boundBuffer(GLenum target) const;

    // --- Used by the recording entry points.
    RecordedCall* beginCall(size_t entry);
    void finishCall(RecordedCall& call, size_t entry);
    Mode mode() const { return mode_; }
    const char* string(GLenum name) const;
    bool answerIntegers(GLenum pname, std::vector<int>& out) const;
    bool answerProgramInteger(GLenum target, GLenum pname, int& out) const;
    void enable(GLenum cap, bool on) {
        if (capturing_ == 0) enabled_[cap] = on;  // a compiled enable takes effect when replayed
    }
    GLenum popError();
    int swapIntervalResult() const { return swapIntervalResult_; }
    // Generated names per kind of object, counting from 1; deleted names leave the live set.
    enum class NameKind { Texture, List, Buffer, Program, Query, Framebuffer, Renderbuffer, FragmentShader };
    GLuint generate(NameKind kind, GLuint count);
    void release(NameKind kind, GLuint first, GLuint count);
    bool isLive(NameKind kind, GLuint name) const;
    // Under list replay: starts or ends capturing into a list, and replays one; each answers
    // false when replay is off (the call is then recorded as any other).
    bool beginList(GLuint list);
    bool endList();
    bool replayList(GLuint list);
    bool isReplaying() const { return replayLists_; }
    void bindBuffer(GLenum target, GLuint buffer) { bound_[target] = buffer; }
    std::vector<uint8_t>* boundBufferData(GLenum target);

private:
    Mode mode_;
    RecordingBackend* previous_;
    GLDispatch savedTable_;
    ProcLookup savedLookup_;
    GLDispatch table_;  // the recording entries, for the lookup

    std::vector<RecordedCall> calls_;
    std::vector<size_t> counts_;
    size_t total_ = 0;

    std::map<GLenum, std::optional<std::string>> strings_;
    std::map<GLenum, std::vector<int>> integers_;
    std::map<std::pair<GLenum, GLenum>, int> programIntegers_;
    std::map<GLenum, bool> enabled_;
    std::vector<GLenum> errors_;
    int swapIntervalResult_ = 1;

    std::map<NameKind, GLuint> nextName_;
    std::map<NameKind, std::set<GLuint>> liveNames_;
    std::map<GLenum, GLuint> bound_;
    std::map<GLuint, std::vector<uint8_t>> buffers_;

    bool replayLists_ = false;
    GLuint capturing_ = 0;  // the list being compiled, 0 when none
    std::map<GLuint, std::vector<RecordedCall>> lists_;
    std::vector<GLuint> compiled_;
    void append(const RecordedCall& call, size_t entry, int depth);

    static void* lookup(const char* name);
};

} // namespace vx3d::gl
