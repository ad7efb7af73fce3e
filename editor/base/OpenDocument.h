#pragma once
#include <string>

// The program's open document as the scene, the shell and the plug-in host reach it without
// knowing its class: the document registers itself while it lives.
class OpenDocument {
public:
    virtual ~OpenDocument() = default;
    // The modified flag set and the views redrawn.
    virtual void markModified() = 0;
    virtual void SetModifiedFlag(bool modified) = 0;
    virtual bool IsModified() const = 0;
    virtual void SetPathName(const std::string& path, bool addToRecentFiles) = 0;
    virtual const std::string& GetPathName() const = 0;
    // The Save command: true when it saved.
    virtual bool OnFileSave() = 0;
};

// The document registered in the program's context (EditorContext::setOpenDocument); null:
// there is none.
OpenDocument* getOpenDocument();

// The open document's steps; without a document each does nothing and answers false or empty.
// Sets the modified flag and redraws the views.
void markDocumentModified();
void clearDocumentModified();
bool isDocumentModified();
// Gives the document a path without adding it to the recent files.
void setDocumentPathName(const std::string& path);
std::string getDocumentPathName();
// The document's Save command; true when it saved.
bool saveDocument();
