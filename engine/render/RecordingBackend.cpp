/*
 * Stands in for the GL driver: while a backend is alive, the dispatch table points at functions
 * that log their arguments and answer from scripted values. A call goes through record, where
 * beginCall counts it and opens an entry, the arguments are packed, and finishCall copies the data
 * behind a pointer while the caller's memory is still valid. Some entries also keep state such as
 * live names, buffer bytes and enabled capabilities. With list replay on, calls between glNewList
 * and glEndList are held back and logged when the list is called. The entries find their backend
 * through one global pointer and take no lock.
 */
#include "engine/render/RecordingBackend.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>

namespace vx3d::gl {
namespace {

// Returned by reference so the constructor and destructor can switch it. It is null while no
// backend is alive, and the entries dereference it unchecked, so they may run only during a
// backend's lifetime.
RecordingBackend*& activeBackend() {
    static RecordingBackend* backend = nullptr;
    return backend;
}

template <class T>
constexpr ElementKind elementKindOf() {
    using E = std::remove_cv_t<T>;
    // With const removed, const GLfloat* and GLfloat* give the same kind. GLboolean is the same
    // type as GLubyte and so lands on UByte. A void pointer ends at None, which keeps its address
    // but no data.
    if constexpr (std::is_same_v<E, GLfloat>) return ElementKind::Float;
    else if constexpr (std::is_same_v<E, GLdouble>) return ElementKind::Double;
    else if constexpr (std::is_same_v<E, GLint>) return ElementKind::Int;
    else if constexpr (std::is_same_v<E, GLuint>) return ElementKind::UInt;
    else if constexpr (std::is_same_v<E, GLshort>) return ElementKind::Short;
    else if constexpr (std::is_same_v<E, GLushort>) return ElementKind::UShort;
    else if constexpr (std::is_same_v<E, GLbyte>) return ElementKind::Byte;
    else if constexpr (std::is_same_v<E, GLubyte>) return ElementKind::UByte;
    else return ElementKind::None;
}

template <class T>
RecordedArg toArg(T value) {
    RecordedArg arg;
    // Pointers are kept as an address plus an element kind; finishCall decides later how many
    // elements may be read. Enums, sizes and names take the last branch and are widened to 64
    // bits.
    if constexpr (std::is_pointer_v<T>) {
        arg.kind = RecordedArg::Kind::Pointer;
        arg.pointer = reinterpret_cast<const void*>(value);
        arg.element = elementKindOf<std::remove_pointer_t<T>>();
    } else if constexpr (std::is_floating_point_v<T>) {
        arg.kind = RecordedArg::Kind::Real;
        arg.real = static_cast<double>(value);
    } else {
        arg.integer = static_cast<int64_t>(value);
    }
    return arg;
}

template <class... A>
void record(size_t entry, A... args) {
    RecordingBackend* backend = RecordingBackend::active();
    // Null means the call was merely counted or is list bookkeeping, and the cost of packing
    // arguments is skipped.
    if (RecordedCall* call = backend->beginCall(entry)) {
        // The fold over the comma operator runs left to right, so args[i] is GL parameter i. The
        // capture rules depend on that numbering.
        call->args.reserve(sizeof...(A));
        (call->args.push_back(toArg(args)), ...);
        backend->finishCall(*call, entry);
    }
}

// The entry every table slot gets unless it answers a query: records and answers zero.
template <size_t I, class F>
struct Recorder;
template <size_t I, class R, class... A>
struct Recorder<I, R(GLAPIENTRY*)(A...)> {
    // A GL function pointer cannot carry user data, so the entry index is a template argument and
    // each slot gets a function of its own. R{} gives 0 or a null pointer, depending on the return
    // type.
    static R GLAPIENTRY call(A... args) {
        record(I, args...);
        if constexpr (!std::is_void_v<R>) {
            return R{};
        }
    }
};

RecordingBackend& backend() { return *RecordingBackend::active(); }
using NameKind = RecordingBackend::NameKind;

// --- Entries that answer from the script or keep state.

template <size_t I>
const GLubyte* GLAPIENTRY getString(GLenum name) {
    record(I, name);
    return reinterpret_cast<const GLubyte*>(backend().string(name));
}

template <size_t I, class T>
void GLAPIENTRY getNumbers(GLenum pname, T* out) {
    // The output array is not read while recording, since captureFor gives glGet entries no rule;
    // it may still be uninitialised here.
    record(I, pname, out);
    std::vector<int> values;
    // Without a scripted answer the caller's variable keeps its value. With one, every scripted
    // number is written, so a script must not hold more numbers than the caller has room for.
    if (out != nullptr && backend().answerIntegers(pname, values)) {
        for (size_t i = 0; i < values.size(); ++i) {
            out[i] = static_cast<T>(values[i]);
        }
    }
}

template <size_t I>
void GLAPIENTRY getTexLevelParameteriv(GLenum target, GLint level, GLenum pname, GLint* out) {
    record(I, target, level, pname, out);
    std::vector<int> values;
    // Only the first number is used, and target and level play no part in the lookup. front() is
    // valid because setIntegers refuses an empty list.
    if (out != nullptr && backend().answerIntegers(pname, values)) {
        *out = values.front();
    }
}

template <size_t I>
void GLAPIENTRY getProgramiv(GLenum target, GLenum pname, GLint* out) {
    record(I, target, pname, out);
    int value = 0;
    // Answers are keyed by target and parameter together, so vertex and fragment programs can
    // report different limits.
    if (out != nullptr && backend().answerProgramInteger(target, pname, value)) {
        *out = value;
    }
}

template <size_t I, bool On>
void GLAPIENTRY enableCap(GLenum cap) {
    record(I, cap);
    // The state changes even in Count mode, where record stores no call. Server and client
    // capabilities share one map, keyed by the enum value.
    backend().enable(cap, On);
}

// --- Display lists, captured and replayed when list replay is on.

template <size_t I>
void GLAPIENTRY newList(GLuint list, GLenum mode) {
    // A refusal from beginList means list replay is off, the mode is Count or a capture is already
    // running; the call is then logged like any other. endList and callList below follow the same
    // pattern.
    if (!backend().beginList(list)) record(I, list, mode);
}

template <size_t I>
void GLAPIENTRY endList() {
    if (!backend().endList()) record(I);
}

template <size_t I>
void GLAPIENTRY callList(GLuint list) {
    // During a capture replayList refuses, so a nested glCallList is stored in the outer list and
    // expanded when that list is replayed.
    if (!backend().replayList(list)) record(I, list);
}

template <size_t I>
GLboolean GLAPIENTRY isEnabled(GLenum cap) {
    record(I, cap);
    return backend().isEnabled(cap) ? GL_TRUE : GL_FALSE;
}

template <size_t I>
GLenum GLAPIENTRY getError() {
    record(I);
    return backend().popError();
}

template <size_t I, NameKind K>
void GLAPIENTRY genNames(GLsizei count, GLuint* out) {
    // Names are written before recording so that the log shows them: the first glGenTextures(2,
    // out) reads glGenTextures(2, {1, 2}).
    if (count > 0 && out != nullptr) {
        const GLuint first = backend().generate(K, static_cast<GLuint>(count));
        for (GLsizei i = 0; i < count; ++i) {
            out[i] = first + static_cast<GLuint>(i);
        }
    }
    record(I, count, out);
}

template <size_t I, NameKind K>
void GLAPIENTRY deleteNames(GLsizei count, const GLuint* names) {
    // Recorded before the names are released; a null array is logged but frees nothing.
    record(I, count, names);
    for (GLsizei i = 0; names != nullptr && i < count; ++i) {
        backend().release(K, names[i], 1);
    }
}

template <size_t I, NameKind K>
GLboolean GLAPIENTRY isName(GLuint name) {
    record(I, name);
    return backend().isLive(K, name) ? GL_TRUE : GL_FALSE;
}

template <size_t I, NameKind K, class Range>
GLuint GLAPIENTRY genRange(Range range) {
    // The test guards the cast: a negative range would turn into a huge unsigned count. Zero or
    // less reserves nothing and returns 0, which is no valid name.
    const GLuint first = range > 0 ? backend().generate(K, static_cast<GLuint>(range)) : 0;
    record(I, range);
    return first;
}

template <size_t I>
void GLAPIENTRY deleteLists(GLuint list, GLsizei range) {
    record(I, list, range);
    if (range > 0) {
        // Lists are freed as a run of consecutive names, so (5, 3) frees 5, 6 and 7.
        backend().release(NameKind::List, list, static_cast<GLuint>(range));
    }
}

template <size_t I>
void GLAPIENTRY deleteFragmentShader(GLuint id) {
    record(I, id);
    backend().release(NameKind::FragmentShader, id, 1);
}

template <size_t I>
void GLAPIENTRY bindBuffer(GLenum target, GLuint buffer) {
    record(I, target, buffer);
    backend().bindBuffer(target, buffer);
}

// A size the recorder stores; larger requests are recorded but keep no bytes.
constexpr GLsizeiptr kMaxStoredBuffer = GLsizeiptr{1} << 28;

template <size_t I>
void GLAPIENTRY bufferData(GLenum target, GLsizeiptr size, const void* data, GLenum usage) {
    record(I, target, size, data, usage);
    std::vector<uint8_t>* bytes = backend().boundBufferData(target);
    // With no buffer bound, a negative size or a size above the limit, earlier contents stay as
    // they were.
    if (bytes == nullptr || size < 0 || size > kMaxStoredBuffer) {
        return;
    }
    // Zero-filling first gives a null data pointer a defined result: storage of the requested
    // size, all zero.
    bytes->assign(static_cast<size_t>(size), 0);
    if (data != nullptr && size > 0) {
        std::memcpy(bytes->data(), data, static_cast<size_t>(size));
    }
}

template <size_t I>
void GLAPIENTRY bufferSubData(GLenum target, GLintptr offset, GLsizeiptr size, const void* data) {
    record(I, target, offset, size, data);
    std::vector<uint8_t>* bytes = backend().boundBufferData(target);
    // A range that does not fit is dropped whole and the buffer does not grow: offset 12 with size
    // 8 needs 20 bytes, so a 16-byte buffer stays unchanged. The sign tests come before the casts
    // to size_t.
    if (bytes == nullptr || data == nullptr || offset < 0 || size <= 0 ||
        static_cast<size_t>(offset) + static_cast<size_t>(size) > bytes->size()) {
        return;
    }
    std::memcpy(bytes->data() + offset, data, static_cast<size_t>(size));
}

template <size_t I>
void* GLAPIENTRY mapBuffer(GLenum target, GLenum access) {
    record(I, target, access);
    std::vector<uint8_t>* bytes = backend().boundBufferData(target);
    // Hands out the stored bytes themselves, so what the caller writes is in the buffer at once
    // and unmapping has nothing to copy. The pointer ends with the next glBufferData on this
    // buffer or its deletion.
    return bytes != nullptr && !bytes->empty() ? bytes->data() : nullptr;
}

template <size_t I>
GLboolean GLAPIENTRY unmapBuffer(GLenum target) {
    record(I, target);
    return GL_TRUE;
}

template <size_t I>
void GLAPIENTRY getBufferParameteriv(GLenum target, GLenum pname, GLint* out) {
    record(I, target, pname, out);
    std::vector<uint8_t>* bytes = backend().boundBufferData(target);
    // Size is the one parameter answered; for others the output is left alone.
    if (out != nullptr && bytes != nullptr && pname == GL_BUFFER_SIZE_ARB) {
        *out = static_cast<GLint>(bytes->size());
    }
}

template <size_t I>
GLenum GLAPIENTRY checkFramebufferStatus(GLenum target) {
    record(I, target);
    // Framebuffers are reported complete whatever is attached, so setup code takes its success
    // path.
    return GL_FRAMEBUFFER_COMPLETE_EXT;
}

template <size_t I>
GLboolean GLAPIENTRY areTexturesResident(GLsizei count, const GLuint* textures, GLboolean* residences) {
    record(I, count, textures, residences);
    // The count is not trusted on its own: a null array is skipped, and the overall answer is
    // still true.
    for (GLsizei i = 0; residences != nullptr && i < count; ++i) {
        residences[i] = GL_TRUE;
    }
    return GL_TRUE;
}

template <size_t I>
const GLubyte* GLAPIENTRY gluErrorText(GLenum error) {
    record(I, error);
    return reinterpret_cast<const GLubyte*>(error == GL_NO_ERROR ? "no error" : "recorded error");
}

template <size_t I>
GLUquadric* GLAPIENTRY newQuadric() {
    record(I);
    static char quadric;  // GLU's type is opaque: any distinct address will do
    return reinterpret_cast<GLUquadric*>(&quadric);
}

template <size_t I>
int GLAPIENTRY swapInterval(int interval) {
    record(I, interval);
    return backend().swapIntervalResult();
}

// Puts the answering functions over the generic recorders, so it must run after the table has been
// filled. Core and ARB spellings share a handler and a name kind, so a buffer made through one can
// be deleted through the other. They keep separate entry indices, so count("glGenBuffers") does
// not include glGenBuffersARB.
void installAnsweringEntries(GLDispatch& t) {
    t.glGetString = &getString<kEntry_glGetString>;
    t.glGetIntegerv = &getNumbers<kEntry_glGetIntegerv, GLint>;
    t.glGetFloatv = &getNumbers<kEntry_glGetFloatv, GLfloat>;
    t.glGetDoublev = &getNumbers<kEntry_glGetDoublev, GLdouble>;
    t.glGetBooleanv = &getNumbers<kEntry_glGetBooleanv, GLboolean>;
    t.glGetTexLevelParameteriv = &getTexLevelParameteriv<kEntry_glGetTexLevelParameteriv>;
    t.glGetProgramivARB = &getProgramiv<kEntry_glGetProgramivARB>;
    t.glEnable = &enableCap<kEntry_glEnable, true>;
    t.glDisable = &enableCap<kEntry_glDisable, false>;
    t.glEnableClientState = &enableCap<kEntry_glEnableClientState, true>;
    t.glDisableClientState = &enableCap<kEntry_glDisableClientState, false>;
    t.glIsEnabled = &isEnabled<kEntry_glIsEnabled>;
    t.glNewList = &newList<kEntry_glNewList>;
    t.glEndList = &endList<kEntry_glEndList>;
    t.glCallList = &callList<kEntry_glCallList>;
    t.glGetError = &getError<kEntry_glGetError>;

    t.glGenTextures = &genNames<kEntry_glGenTextures, NameKind::Texture>;
    t.glDeleteTextures = &deleteNames<kEntry_glDeleteTextures, NameKind::Texture>;
    t.glIsTexture = &isName<kEntry_glIsTexture, NameKind::Texture>;
    t.glAreTexturesResident = &areTexturesResident<kEntry_glAreTexturesResident>;
    t.glGenLists = &genRange<kEntry_glGenLists, NameKind::List, GLsizei>;
    t.glDeleteLists = &deleteLists<kEntry_glDeleteLists>;
    t.glIsList = &isName<kEntry_glIsList, NameKind::List>;
    t.glGenBuffers = &genNames<kEntry_glGenBuffers, NameKind::Buffer>;
    t.glGenBuffersARB = &genNames<kEntry_glGenBuffersARB, NameKind::Buffer>;
    t.glDeleteBuffers = &deleteNames<kEntry_glDeleteBuffers, NameKind::Buffer>;
    t.glDeleteBuffersARB = &deleteNames<kEntry_glDeleteBuffersARB, NameKind::Buffer>;
    t.glIsBuffer = &isName<kEntry_glIsBuffer, NameKind::Buffer>;
    t.glIsBufferARB = &isName<kEntry_glIsBufferARB, NameKind::Buffer>;
    t.glBindBuffer = &bindBuffer<kEntry_glBindBuffer>;
    t.glBindBufferARB = &bindBuffer<kEntry_glBindBufferARB>;
    t.glBufferData = &bufferData<kEntry_glBufferData>;
    t.glBufferDataARB = &bufferData<kEntry_glBufferDataARB>;
    t.glBufferSubData = &bufferSubData<kEntry_glBufferSubData>;
    t.glBufferSubDataARB = &bufferSubData<kEntry_glBufferSubDataARB>;
    t.glMapBuffer = &mapBuffer<kEntry_glMapBuffer>;
    t.glMapBufferARB = &mapBuffer<kEntry_glMapBufferARB>;
    t.glUnmapBuffer = &unmapBuffer<kEntry_glUnmapBuffer>;
    t.glUnmapBufferARB = &unmapBuffer<kEntry_glUnmapBufferARB>;
    t.glGetBufferParameteriv = &getBufferParameteriv<kEntry_glGetBufferParameteriv>;
    t.glGetBufferParameterivARB = &getBufferParameteriv<kEntry_glGetBufferParameterivARB>;
    t.glGenProgramsARB = &genNames<kEntry_glGenProgramsARB, NameKind::Program>;
    t.glDeleteProgramsARB = &deleteNames<kEntry_glDeleteProgramsARB, NameKind::Program>;
    t.glIsProgramARB = &isName<kEntry_glIsProgramARB, NameKind::Program>;
    t.glGenQueries = &genNames<kEntry_glGenQueries, NameKind::Query>;
    t.glGenQueriesARB = &genNames<kEntry_glGenQueriesARB, NameKind::Query>;
    t.glDeleteQueries = &deleteNames<kEntry_glDeleteQueries, NameKind::Query>;
    t.glDeleteQueriesARB = &deleteNames<kEntry_glDeleteQueriesARB, NameKind::Query>;
    t.glGenFramebuffersEXT = &genNames<kEntry_glGenFramebuffersEXT, NameKind::Framebuffer>;
    t.glDeleteFramebuffersEXT = &deleteNames<kEntry_glDeleteFramebuffersEXT, NameKind::Framebuffer>;
    t.glIsFramebufferEXT = &isName<kEntry_glIsFramebufferEXT, NameKind::Framebuffer>;
    t.glGenRenderbuffersEXT = &genNames<kEntry_glGenRenderbuffersEXT, NameKind::Renderbuffer>;
    t.glDeleteRenderbuffersEXT = &deleteNames<kEntry_glDeleteRenderbuffersEXT, NameKind::Renderbuffer>;
    t.glIsRenderbufferEXT = &isName<kEntry_glIsRenderbufferEXT, NameKind::Renderbuffer>;
    t.glCheckFramebufferStatusEXT = &checkFramebufferStatus<kEntry_glCheckFramebufferStatusEXT>;
    t.glGenFragmentShadersATI = &genRange<kEntry_glGenFragmentShadersATI, NameKind::FragmentShader, GLuint>;
    t.glDeleteFragmentShaderATI = &deleteFragmentShader<kEntry_glDeleteFragmentShaderATI>;
    t.gluErrorString = &gluErrorText<kEntry_gluErrorString>;
    t.gluNewQuadric = &newQuadric<kEntry_gluNewQuadric>;
    t.glSwapIntervalEXT = &swapInterval<kEntry_glSwapIntervalEXT>;
}

// --- How many numbers a pointer argument carries.

enum class CountRule { None, Fixed, FromArg, LightParam, MaterialParam, ModelParam, FogParam, EnvParam,
                       GenParam, TexParam, PointParam, CombinerParam, ProgramText };

// Tells finishCall how much data lies behind an entry's last pointer argument. Fixed gives the
// count itself, FromArg names the argument holding it, the Param rules derive it from a GL enum,
// and ProgramText treats the argument as a byte length.
struct Capture {
    CountRule rule = CountRule::None;
    int value = 0;  // the fixed count, or the argument holding the count or the parameter name
};

bool endsWith(std::string_view text, std::string_view end) {
    // The length test comes first: without it the subtraction would wrap for a short text and
    // substr would throw.
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// Derives the rule from the spelling of the entry name, the most specific test first: exact names,
// matrix prefixes, object names, queries, then vector suffixes. A name no test recognises gets no
// rule, and its pointer is logged as an address.
Capture captureFor(std::string_view name) {
    struct Named {
        std::string_view name;
        Capture capture;
    };
    // For the Param rules the number is the index of the parameter name: 1 in glLightfv(light,
    // pname, params), 0 in glFogfv(pname, params). In glProgramStringARB argument 2 is the length.
    static const Named named[] = {
        {"glLightfv", {CountRule::LightParam, 1}},        {"glLightiv", {CountRule::LightParam, 1}},
        {"glMaterialfv", {CountRule::MaterialParam, 1}},  {"glMaterialiv", {CountRule::MaterialParam, 1}},
        {"glLightModelfv", {CountRule::ModelParam, 0}},   {"glLightModeliv", {CountRule::ModelParam, 0}},
        {"glFogfv", {CountRule::FogParam, 0}},            {"glFogiv", {CountRule::FogParam, 0}},
        {"glTexEnvfv", {CountRule::EnvParam, 1}},         {"glTexEnviv", {CountRule::EnvParam, 1}},
        {"glTexGenfv", {CountRule::GenParam, 1}},         {"glTexGendv", {CountRule::GenParam, 1}},
        {"glTexGeniv", {CountRule::GenParam, 1}},         {"glTexParameterfv", {CountRule::TexParam, 1}},
        {"glTexParameteriv", {CountRule::TexParam, 1}},   {"glPointParameterfv", {CountRule::PointParam, 0}},
        {"glPointParameterfvARB", {CountRule::PointParam, 0}},
        {"glPointParameterfvEXT", {CountRule::PointParam, 0}},
        {"glCombinerParameterfvNV", {CountRule::CombinerParam, 0}},
        {"glCombinerParameterivNV", {CountRule::CombinerParam, 0}},
        {"glCombinerStageParameterfvNV", {CountRule::Fixed, 4}},
        {"glSetFragmentShaderConstantATI", {CountRule::Fixed, 4}},
        {"glClipPlane", {CountRule::Fixed, 4}},
        {"glProgramStringARB", {CountRule::ProgramText, 2}},
    };
    for (const Named& n : named) {
        if (n.name == name) {
            return n.capture;
        }
    }
    for (std::string_view matrix : {"glLoadMatrix", "glMultMatrix", "glLoadTransposeMatrix", "glMultTransposeMatrix"}) {
        // Comparing just the prefix covers float, double and suffixed forms alike; all carry 16
        // elements.
        if (name.substr(0, matrix.size()) == matrix) {
            return {CountRule::Fixed, 16};
        }
    }
    const bool namesObjects = name.substr(0, 5) == "glGen" || name.substr(0, 8) == "glDelete";
    // These calls have the count in argument 0 and an array of names behind it. The list and
    // fragment shader calls are left out because they pass a range or a single id and no array.
    if (namesObjects && name != "glGenLists" && name != "glDeleteLists" && name.find("Fragment") == std::string_view::npos) {
        return {CountRule::FromArg, 0};
    }
    // Query outputs are filled after the call is recorded, if at all, so reading them here would
    // read memory that may be uninitialised.
    if (name.substr(0, 5) == "glGet") {
        return {};
    }
    // Vector forms: glColor4fv, glMultiTexCoord2fvARB, glProgramEnvParameter4fvARB ...
    std::string_view base = name;
    for (std::string_view suffix : {"ARB", "EXT", "NV", "ATI"}) {
        if (endsWith(base, suffix)) {
            base.remove_suffix(suffix.size());
            break;
        }
    }
    // Without a trailing v the name is not a vector form and has no array of known length.
    if (!endsWith(base, "v")) {
        return {};
    }
    base.remove_suffix(1);
    // Strips the type letters to reach the digit: glColor4ubv becomes glColor4 and gives 4.
    // glRectfv shrinks to glR, which ends in no digit and so gets no rule.
    while (!base.empty() && base.back() >= 'a' && base.back() <= 'z') {
        base.remove_suffix(1);
    }
    if (!base.empty() && base.back() >= '1' && base.back() <= '4') {
        return {CountRule::Fixed, base.back() - '0'};
    }
    return {};
}

const std::vector<Capture>& captures() {
    // Built once, on first use, so the name matching is not repeated for each call. The index is
    // the entry number.
    static const std::vector<Capture> table = [] {
        std::vector<Capture> t(kEntryCount);
        for (size_t i = 0; i < kEntryCount; ++i) {
            t[i] = captureFor(entryName(i));
        }
        return t;
    }();
    return table;
}

// Gives the number of elements GL reads for a parameter name. Reading too many would run past the
// caller's array, so names not listed count as one value, except for materials, where the colours
// are the common case and shininess is the exception.
int countForParameter(CountRule rule, int64_t pname) {
    switch (rule) {
    case CountRule::LightParam:
        if (pname == GL_SPOT_DIRECTION) return 3;
        return pname == GL_AMBIENT || pname == GL_DIFFUSE || pname == GL_SPECULAR || pname == GL_POSITION ? 4 : 1;
    case CountRule::MaterialParam:
        if (pname == GL_COLOR_INDEXES) return 3;
        return pname == GL_SHININESS ? 1 : 4;
    case CountRule::ModelParam: return pname == GL_LIGHT_MODEL_AMBIENT ? 4 : 1;
    case CountRule::FogParam: return pname == GL_FOG_COLOR ? 4 : 1;
    case CountRule::EnvParam:
        return pname == GL_TEXTURE_ENV_COLOR || pname == GL_CULL_MODES_NV || pname == GL_OFFSET_TEXTURE_MATRIX_NV ? 4 : 1;
    case CountRule::GenParam: return pname == GL_OBJECT_PLANE || pname == GL_EYE_PLANE ? 4 : 1;
    case CountRule::TexParam: return pname == GL_TEXTURE_BORDER_COLOR ? 4 : 1;
    case CountRule::PointParam: return pname == GL_POINT_DISTANCE_ATTENUATION ? 3 : 1;
    case CountRule::CombinerParam: return pname == GL_CONSTANT_COLOR0_NV || pname == GL_CONSTANT_COLOR1_NV ? 4 : 1;
    // Rules that do not depend on a parameter name are settled in finishCall; 0 means nothing is
    // read.
    default: return 0;
    }
}

template <class T>
void readValues(const void* pointer, size_t count, std::vector<double>& out) {
    const T* values = static_cast<const T*>(pointer);
    // Copies the elements, so the log stays right when the caller reuses the array. A double holds
    // 32-bit integers and floats exactly.
    out.assign(values, values + count);
}

void readPointer(RecordedArg& arg, size_t count) {
    switch (arg.element) {
    case ElementKind::Float: readValues<GLfloat>(arg.pointer, count, arg.values); break;
    case ElementKind::Double: readValues<GLdouble>(arg.pointer, count, arg.values); break;
    case ElementKind::Int: readValues<GLint>(arg.pointer, count, arg.values); break;
    case ElementKind::UInt: readValues<GLuint>(arg.pointer, count, arg.values); break;
    case ElementKind::Short: readValues<GLshort>(arg.pointer, count, arg.values); break;
    case ElementKind::UShort: readValues<GLushort>(arg.pointer, count, arg.values); break;
    case ElementKind::Byte: readValues<GLbyte>(arg.pointer, count, arg.values); break;
    case ElementKind::UByte: readValues<GLubyte>(arg.pointer, count, arg.values); break;
    // An untyped pointer has no element size, so it stays a bare address.
    case ElementKind::None: break;
    }
}

void appendNumber(std::string& out, double value) {
    char text[32];
    // %g keeps six significant digits: 0.1f prints as 0.1, but 1234567 prints as 1.23457e+06.
    // Comparisons that need more should use the stored values.
    std::snprintf(text, sizeof text, "%g", value);
    out += text;
}

} // namespace

// --- RecordedCall

std::string RecordedCall::text() const {
    // Builds the call as it would be written in source, with enums as decimal numbers: enabling
    // GL_BLEND gives glEnable(3042).
    std::string out = name;
    out += '(';
    for (size_t i = 0; i < args.size(); ++i) {
        if (i > 0) {
            out += ", ";
        }
        const RecordedArg& arg = args[i];
        switch (arg.kind) {
        case RecordedArg::Kind::Integer: out += std::to_string(arg.integer); break;
        case RecordedArg::Kind::Real: appendNumber(out, arg.real); break;
        case RecordedArg::Kind::Pointer:
            // Captured text wins, then captured numbers, then the address. A null pointer has
            // neither and prints as @0.
            if (arg.text) {
                out += '"' + *arg.text + '"';
            } else if (!arg.values.empty()) {
                out += '{';
                for (size_t v = 0; v < arg.values.size(); ++v) {
                    if (v > 0) {
                        out += ", ";
                    }
                    appendNumber(out, arg.values[v]);
                }
                out += '}';
            } else {
                char text[32];
                std::snprintf(text, sizeof text, "@%llx",
                              static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(arg.pointer)));
                out += text;
            }
            break;
        }
    }
    out += ')';
    return out;
}

// An index past the end gives zero or null. The kinds are not converted into one another, so a
// float argument must be read with real and not with integer.
int64_t RecordedCall::integer(size_t arg) const { return arg < args.size() ? args[arg].integer : 0; }
double RecordedCall::real(size_t arg) const { return arg < args.size() ? args[arg].real : 0.0; }
const void* RecordedCall::pointer(size_t arg) const { return arg < args.size() ? args[arg].pointer : nullptr; }

const std::vector<double>& RecordedCall::values(size_t arg) const {
    // Static because the function returns a reference, which must outlive the call.
    static const std::vector<double> none;
    return arg < args.size() ? args[arg].values : none;
}

// --- RecordingBackend

RecordingBackend::RecordingBackend(Mode mode)
    : mode_(mode), previous_(activeBackend()), savedTable_(dispatch), savedLookup_(getProcLookup()) {
// Expands to one assignment per line of the entry list, so a newly listed entry is recorded
// without further work.
#define VX3D_GL_ENTRY(ret, name, params) table_.name = &Recorder<kEntry_##name, ret(GLAPIENTRY*) params>::call;
#include "engine/render/GLEntryPoints.inl"
#undef VX3D_GL_ENTRY
    installAnsweringEntries(table_);
    counts_.assign(kEntryCount, 0);
    // Defaults for code that reads the strings at start-up; the empty extension list announces no
    // extensions until a script sets some.
    strings_[GL_VENDOR] = "Recording";
    strings_[GL_RENDERER] = "Recording backend";
    strings_[GL_VERSION] = "1.5";
    strings_[GL_EXTENSIONS] = "";
    // dispatch receives a copy, so later changes to table_ alone do not reach callers.
    dispatch = table_;
    setProcLookup(&RecordingBackend::lookup);
    activeBackend() = this;
}

RecordingBackend::~RecordingBackend() {
    // Puts back what the constructor found. Nested backends must therefore be destroyed in reverse
    // order of creation, or an outer one's table would come back after its end.
    dispatch = savedTable_;
    setProcLookup(savedLookup_);
    activeBackend() = previous_;
}

RecordingBackend* RecordingBackend::active() { return activeBackend(); }

void* RecordingBackend::lookup(const char* name) {
    RecordingBackend* backend = activeBackend();
    // findEntry gives an index outside the table for an unknown name, and a removed entry is null
    // in table_, so both look to an extension loader like a function the driver lacks.
    const size_t entry = name != nullptr ? findEntry(name) : kEntryCount;
    return backend != nullptr && entry < kEntryCount ? getEntry(backend->table_, entry) : nullptr;
}

void RecordingBackend::setString(GLenum name, std::string text) { strings_[name] = std::move(text); }
// Makes glGetString return null, as it does without a current context, which differs from an empty
// string.
void RecordingBackend::setNullString(GLenum name) { strings_[name] = std::nullopt; }
void RecordingBackend::setIntegers(GLenum pname, std::vector<int> values) {
    // An empty list is ignored, which keeps the rule that a scripted answer has at least one
    // number.
    if (!values.empty()) {
        integers_[pname] = std::move(values);
    }
}
void RecordingBackend::setProgramInteger(GLenum target, GLenum pname, int value) {
    programIntegers_[{target, pname}] = value;
}
// Sets the state without logging a call, to prepare what glIsEnabled will answer.
void RecordingBackend::setEnabled(GLenum cap, bool on) { enabled_[cap] = on; }
void RecordingBackend::pushError(GLenum error) { errors_.push_back(error); }

void RecordingBackend::removeEntryPoint(std::string_view name) {
    const size_t entry = findEntry(name);
    if (entry < kEntryCount) {
        // Both tables must change: direct calls go through dispatch, while lookup reads table_.
        setEntry(table_, entry, nullptr);
        setEntry(dispatch, entry, nullptr);
    }
}

// Formats each stored call afresh; in Count mode no calls are stored and the result is empty.
std::vector<std::string> RecordingBackend::texts() const {
    std::vector<std::string> out;
    out.reserve(calls_.size());
    for (const RecordedCall& call : calls_) {
        out.push_back(call.text());
    }
    return out;
}

std::vector<std::string> RecordingBackend::names() const {
    std::vector<std::string> out;
    out.reserve(calls_.size());
    for (const RecordedCall& call : calls_) {
        out.emplace_back(call.name);
    }
    return out;
}

std::vector<RecordedCall> RecordingBackend::callsNamed(std::string_view name) const {
    std::vector<RecordedCall> out;
    for (const RecordedCall& call : calls_) {
        // Compares the characters, not the pointers. The matches are copied, so they stay valid
        // after clear.
        if (name == call.name) {
            out.push_back(call);
        }
    }
    return out;
}

size_t RecordingBackend::count(std::string_view name) const {
    const size_t entry = findEntry(name);
    // Reads the counters and not the log, so it also works in Count mode. An unknown name gives 0.
    return entry < kEntryCount ? counts_[entry] : 0;
}

void RecordingBackend::clear() {
    // Drops the log and the counters but keeps the state: scripted answers, live names, buffer
    // bytes, enabled capabilities and captured lists. A list captured before clear can still be
    // replayed after it.
    calls_.clear();
    compiled_.clear();
    counts_.assign(kEntryCount, 0);
    total_ = 0;
}

std::string RecordingBackend::dump() const {
    std::string out;
    for (const RecordedCall& call : calls_) {
        out += call.text();
        out += '\n';
    }
    return out;
}

bool RecordingBackend::isEnabled(GLenum cap) const {
    // Uses find so that asking about a capability does not add it; one never set counts as off.
    const auto found = enabled_.find(cap);
    return found != enabled_.end() && found->second;
}

const std::vector<uint8_t>* RecordingBackend::bufferData(GLuint buffer) const {
    const auto found = buffers_.find(buffer);
    // Null means no storage exists under this name, which differs from an empty buffer.
    return found != buffers_.end() ? &found->second : nullptr;
}

GLuint RecordingBackend::boundBuffer(GLenum target) const {
    const auto found = bound_.find(target);
    return found != bound_.end() ? found->second : 0;
}

// Decides where a call goes: into the list being captured, nowhere, into the counters, or into the
// counters and the log. The returned pointer lies inside a growing vector, so it must be used up
// before the next call begins.
RecordedCall* RecordingBackend::beginCall(size_t entry) {
    if (replayLists_ && mode_ == Mode::Record) {
        if (capturing_ != 0) {
            // A captured call is not counted here; append counts it on each replay, so a list
            // called twice counts twice.
            RecordedCall& call = lists_[capturing_].emplace_back();
            call.name = entryName(entry);
            return &call;
        }
        if (entry == kEntry_glGenLists || entry == kEntry_glDeleteLists) {
            return nullptr;  // bookkeeping, not drawing
        }
    }
    // Counting comes before the mode test, so both modes agree on the numbers.
    ++counts_[entry];
    ++total_;
    if (mode_ == Mode::Count) {
        return nullptr;
    }
    RecordedCall& call = calls_.emplace_back();
    call.name = entryName(entry);
    return &call;
}

void RecordingBackend::finishCall(RecordedCall& call, size_t entry) {
    const Capture capture = captures()[entry];
    if (capture.rule == CountRule::None) {
        return;
    }
    // The last pointer argument carries the data.
    auto pointerArg = std::find_if(call.args.rbegin(), call.args.rend(), [](const RecordedArg& a) {
        return a.kind == RecordedArg::Kind::Pointer;
    });
    // An entry without a pointer argument, or called with null, has nothing to copy.
    if (pointerArg == call.args.rend() || pointerArg->pointer == nullptr) {
        return;
    }
    const auto argInteger = [&](int index) {
        return static_cast<size_t>(index) < call.args.size() ? call.args[static_cast<size_t>(index)].integer : 0;
    };
    int64_t count = 0;
    switch (capture.rule) {
    case CountRule::Fixed: count = capture.value; break;
    case CountRule::FromArg: count = argInteger(capture.value); break;
    case CountRule::ProgramText: {
        const int64_t length = argInteger(capture.value);
        if (length > 0) {
            // Program text need not end in a zero byte, so the length argument sets where it
            // stops.
            pointerArg->text.emplace(static_cast<const char*>(pointerArg->pointer), static_cast<size_t>(length));
        }
        return;
    }
    default: count = countForParameter(capture.rule, argInteger(capture.value)); break;
    }
    // The count can come straight from the caller, so a negative one is dropped before the cast to
    // size_t.
    if (count > 0) {
        readPointer(*pointerArg, static_cast<size_t>(count));
    }
}

const char* RecordingBackend::string(GLenum name) const {
    const auto found = strings_.find(name);
    // A name never set and a name set to null give the same result. Otherwise the pointer belongs
    // to the stored string and lasts until that string is replaced.
    if (found == strings_.end() || !found->second) {
        return nullptr;
    }
    return found->second->c_str();
}

bool RecordingBackend::answerIntegers(GLenum pname, std::vector<int>& out) const {
    const auto found = integers_.find(pname);
    // False tells the entry to leave the caller's output untouched, which is not the same as
    // answering 0.
    if (found == integers_.end()) {
        return false;
    }
    out = found->second;
    return true;
}

bool RecordingBackend::answerProgramInteger(GLenum target, GLenum pname, int& out) const {
    const auto found = programIntegers_.find({target, pname});
    if (found == programIntegers_.end()) {
        return false;
    }
    out = found->second;
    return true;
}

GLenum RecordingBackend::popError() {
    if (errors_.empty()) {
        return GL_NO_ERROR;
    }
    // Errors come out in the order they were pushed, one per call, so a loop that drains
    // glGetError ends once the script is used up.
    const GLenum error = errors_.front();
    errors_.erase(errors_.begin());
    return error;
}

GLuint RecordingBackend::generate(NameKind kind, GLuint count) {
    GLuint& next = nextName_[kind];
    // A new kind starts at 0, which GL reserves, so the first name is 1. Each kind counts by
    // itself, and released names are not handed out again: after 1 and 2 the next is 3 even when 1
    // was deleted.
    if (next == 0) {
        next = 1;
    }
    const GLuint first = next;
    next += count;
    std::set<GLuint>& live = liveNames_[kind];
    for (GLuint i = 0; i < count; ++i) {
        live.insert(first + i);
    }
    return first;
}

void RecordingBackend::release(NameKind kind, GLuint first, GLuint count) {
    std::set<GLuint>& live = liveNames_[kind];
    for (GLuint i = 0; i < count; ++i) {
        live.erase(first + i);
        // What is stored under a name goes with it, so buffer bytes and list contents cannot be
        // found after deletion. Erasing an unknown name does nothing.
        if (kind == NameKind::Buffer) {
            buffers_.erase(first + i);
        }
        if (kind == NameKind::List) {
            lists_.erase(first + i);
        }
    }
}

bool RecordingBackend::isLive(NameKind kind, GLuint name) const {
    // Looks the kind up without creating it, since this method is const.
    const auto found = liveNames_.find(kind);
    return found != liveNames_.end() && found->second.count(name) != 0;
}

bool RecordingBackend::beginList(GLuint list) {
    if (!replayLists_ || mode_ != Mode::Record || capturing_ != 0) return false;
    // A non-zero capturing_ is the whole capture state: from here beginCall sends calls to this
    // list until endList resets it.
    capturing_ = list;
    // Compiling a list again replaces its contents, while compiled_ gains one more entry for each
    // compile.
    lists_[list].clear();
    compiled_.push_back(list);
    return true;
}

bool RecordingBackend::endList() {
    // False lets the entry log a glEndList that closes no capture.
    if (capturing_ == 0) return false;
    capturing_ = 0;
    return true;
}

bool RecordingBackend::replayList(GLuint list) {
    if (!replayLists_ || mode_ != Mode::Record || capturing_ != 0) return false;
    const auto found = lists_.find(list);
    // A list that was not captured is logged as a plain glCallList by the caller.
    if (found == lists_.end()) return false;
    // The glCallList itself leaves no trace; its contents appear in the log in its place. append
    // adds to calls_ and not to lists_, so the loop's iterators stay valid.
    for (const RecordedCall& call : found->second) {
        append(call, findEntry(call.name), 0);
    }
    return true;
}

void RecordingBackend::append(const RecordedCall& call, size_t entry, int depth) {
    // A nested call is replaced by the inner list's contents. The depth limit ends a list that
    // calls itself: at depth 64 the call is logged as it stands, as is a call to an unknown list.
    if (entry == kEntry_glCallList && depth < 64) {
        const auto found = lists_.find(static_cast<GLuint>(call.integer(0)));
        if (found != lists_.end()) {
            for (const RecordedCall& inner : found->second) append(inner, findEntry(inner.name), depth + 1);
            return;
        }
    }
    ++counts_[entry];
    ++total_;
    calls_.push_back(call);
    if (entry == kEntry_glEnable || entry == kEntry_glDisable) {
        // Replay does not pass through the glEnable entry, so the state change is repeated here to
        // keep isEnabled in step with the log.
        enable(static_cast<GLenum>(call.integer(0)), entry == kEntry_glEnable);
    }
}

std::vector<uint8_t>* RecordingBackend::boundBufferData(GLenum target) {
    const GLuint buffer = boundBuffer(target);
    // Creates empty storage on first use, so null means no buffer is bound to the target. A bound
    // buffer without data gives an empty vector, which mapBuffer turns into null.
    return buffer != 0 ? &buffers_[buffer] : nullptr;
}

} // namespace vx3d::gl
