/*
 * Loads ARB assembly programs from text files and shares them by path. Both public loaders run one
 * template, which asks the shared registry first and on a miss reads the file, compiles it and
 * registers the new object. The two kinds differ only in a record of target, key prefix and
 * messages. A failed read or compile comes back as name 0, which the template turns into null
 * before anything is registered.
 */
#include <memory>
#include <string>

#include "engine/core/SharedResourceRegistry.h"
#include "engine/files/DataFile.h"
#include "engine/platform/Log.h"
#include "engine/render/FragmentProgram.h"
#include "engine/render/GL.h"
#include "engine/render/OpenGLTools.h"
#include "engine/render/VertexProgram.h"

namespace vx3d::opengltools {
namespace {

// What differs between the two program kinds.
struct ProgramKind {
    GLenum target;
    // Completed with the path and a closing parenthesis, so one path used for both kinds still
    // gives two registry keys.
    const char* keyPrefix;
    const char* cannotRead;
    const char* cannotCompile;
    // Takes the position and then the driver's text, in that order.
    const char* errorAt;
};

const ProgramKind kVertexKind = {GL_VERTEX_PROGRAM_ARB, ">>vx3d::VertexProgram*>opengltools::getVertexProgramFromFile(",
                                 "Cannot read vertex program: %s\n", "Cannot compile vertex program: %s\n",
                                 "Vertex program error at position: %d\n%s\n"};
const ProgramKind kFragmentKind = {
    GL_FRAGMENT_PROGRAM_ARB, ">>vx3d::FragmentProgram*>opengltools::getFragmentProgramFromFile(",
    "Cannot read fragment program: %s\n", "Cannot compile fragment program: %s\n",
    "Fragment program error at position: %d\n%s\n"};

// The whole file as text; empty when it is missing or cannot be read.
std::string readText(const std::string& path) {
    std::string text;
    std::unique_ptr<File> file = openDataFile(path);
    if (file && file->openRead()) {
        char block[4096];
        size_t got = 0;
        // With an element size of 1 the result is a byte count, so a short last block is appended
        // at its true length and 0 ends the loop.
        while ((got = file->read(block, 1, sizeof block)) > 0) {
            text.append(block, got);
        }
        file->close();
    }
    return text;
}

bool reportProgramError(const ProgramKind& kind) {
    // GL reports -1 for no error; starting there makes a query that writes nothing count as
    // success.
    GLint position = -1;
    glGetIntegerv(GL_PROGRAM_ERROR_POSITION_ARB, &position);
    if (position == -1) {
        return true;
    }
    // Takes the error flag a rejected program string raises, so a later glGetError does not blame
    // another call.
    glGetError();
    const bool logging = isLogEnabled();
    const char* error = reinterpret_cast<const char*>(glGetString(GL_PROGRAM_ERROR_STRING_ARB));
    // A compile error reaches the log even while logging is off.
    if (!logging) {
        setLogEnabled(true);
    }
    logPrintf(kind.errorAt, position, error != nullptr ? error : "");
    if (!logging) {
        setLogEnabled(false);
    }
    return false;
}

bool hasProgramEntryPoints() {
    const auto& d = gl::dispatch;
    return d.glGenProgramsARB != nullptr && d.glBindProgramARB != nullptr && d.glProgramStringARB != nullptr &&
           d.glDeleteProgramsARB != nullptr && d.glGetIntegerv != nullptr;
}

// Compiles the file's text into a new program name; 0 when it cannot be read or compiled.
GLuint compileFile(const ProgramKind& kind, const std::string& path) {
    const std::string text = readText(path);
    // A missing file and an empty one look the same here and get the same message.
    if (text.empty()) {
        logPrintf(kind.cannotRead, path.c_str());
        return 0;
    }
    // A driver without the program entry points cannot compile anything.
    if (!hasProgramEntryPoints()) {
        logPrintf(kind.cannotCompile, path.c_str());
        return 0;
    }
    GLuint name = 0;
    glGenProgramsARB(1, &name);
    glBindProgramARB(kind.target, name);
    glProgramStringARB(kind.target, GL_PROGRAM_FORMAT_ASCII_ARB, static_cast<GLsizei>(text.size()), text.data());
    // Must follow glProgramStringARB directly, as the error position describes the last program
    // string loaded.
    const bool compiled = reportProgramError(kind);
    if (!compiled) {
        // The log switch is back to its old state by now, so this line appears only when logging
        // was on.
        logPrintf(kind.cannotCompile, path.c_str());
        glDeleteProgramsARB(1, &name);
        name = 0;
    }
    glBindProgramARB(kind.target, 0);
    return name;
}

template <class Program>
Program* getProgramFromFile(const ProgramKind& kind, const std::string& path) {
    const std::string key = kind.keyPrefix + path + ")";
    if (SharedResourceObject* found = findSharedResource(key)) {
        if (auto* program = dynamic_cast<Program*>(found)) {
            return program;
        }
        // An object of another type under this key is not handed out, so the reference the lookup
        // gave is returned.
        found->release();
    }
    const GLuint name = compileFile(kind, path);
    if (name == 0) {
        return nullptr;
    }
    auto* program = new Program(name);
    registerSharedResource(program, key);
    return program;
}

} // namespace

VertexProgram* getVertexProgramFromFile(const std::string& path) {
    return getProgramFromFile<VertexProgram>(kVertexKind, path);
}

FragmentProgram* getFragmentProgramFromFile(const std::string& path) {
    return getProgramFromFile<FragmentProgram>(kFragmentKind, path);
}

bool reportVertexProgramError() { return reportProgramError(kVertexKind); }
bool reportFragmentProgramError() { return reportProgramError(kFragmentKind); }

} // namespace vx3d::opengltools
