#include "editor/base/OpenDocument.h"

namespace {

OpenDocument* openDocument = nullptr;

} // namespace

void setOpenDocument(OpenDocument* document) { openDocument = document; }
OpenDocument* getOpenDocument() { return openDocument; }

void markDocumentModified() {
    if (openDocument != nullptr) {
        openDocument->markModified();
    }
}

void clearDocumentModified() {
    if (openDocument != nullptr) {
        openDocument->SetModifiedFlag(false);
    }
}

bool isDocumentModified() { return openDocument != nullptr && openDocument->IsModified(); }

void setDocumentPathName(const std::string& path) {
    if (openDocument != nullptr) {
        openDocument->SetPathName(path, false);
    }
}

std::string getDocumentPathName() { return openDocument != nullptr ? openDocument->GetPathName() : std::string(); }

bool saveDocument() { return openDocument != nullptr && openDocument->OnFileSave(); }
