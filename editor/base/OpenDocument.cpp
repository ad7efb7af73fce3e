/*
 * Forwards each call to whichever document the program context holds at that moment; the pointer
 * is looked up afresh every time and never kept here.
 */
#include "editor/base/OpenDocument.h"

#include "editor/base/EditorContext.h"

OpenDocument* getOpenDocument() { return programContext().getOpenDocument(); }

void markDocumentModified() {
    if (getOpenDocument() != nullptr) {
        getOpenDocument()->markModified();
    }
}

void clearDocumentModified() {
    if (getOpenDocument() != nullptr) {
        getOpenDocument()->SetModifiedFlag(false);
    }
}

// The null test must stay first: it stops the second lookup from being used when there is no
// document.
bool isDocumentModified() { return getOpenDocument() != nullptr && getOpenDocument()->IsModified(); }

void setDocumentPathName(const std::string& path) {
    if (getOpenDocument() != nullptr) {
        getOpenDocument()->SetPathName(path, false);
    }
}

std::string getDocumentPathName() {
    return getOpenDocument() != nullptr ? getOpenDocument()->GetPathName() : std::string();
}

bool saveDocument() { return getOpenDocument() != nullptr && getOpenDocument()->OnFileSave(); }
