/*
 * Collects a document's change notifications during an edit session and passes the last code on
 * when the session ends. The document calls onObservedChanged, which sets the shared changed flag;
 * endSession reads and clears it.
 */
#include "editor/scene/EditSession.h"

#include <utility>

#include "editor/base/OpenDocument.h"
#include "model/document/TrackDocument.h"

EditSession::EditSession(TrackDocument& document) : trackDocument(&document) { document.addObserver(this); }

// Harmless after an earlier detachDocument, which leaves the pointer null.
EditSession::~EditSession() { detachDocument(); }

void EditSession::detachDocument() {
    if (trackDocument != nullptr) {
        trackDocument->removeObserver(this);
        trackDocument = nullptr;
    }
}

void EditSession::beginSession(VXPlugIn*) { sessionOpen = true; }

void EditSession::endSession(VXPlugIn* owner) {
    // Changes still pending have not been notified yet; update runs before changed is tested
    // below, so a notification it sends counts for this session.
    if (!changed && trackDocument != nullptr && trackDocument->getPendingChanges() != 0) {
        trackDocument->update(0);
    }
    sessionOpen = false;
    if (!changed) {
        return;
    }
    // Cleared before the listener runs, so a change the listener causes stays marked for the next
    // session end.
    changed = false;
    if (owner == nullptr && changeListener) {
        changeListener(changeCode);
    }
}

bool EditSession::setEditable(bool enable, int32_t owner) {
    if (enable) {
        if (editable) {
            return false;
        }
        editableOwner = owner;
        editable = true;
        return true;
    }
    // After setEditable(true, 2), setEditable(false, 3) is refused and editing stays on.
    if (!editable || owner != editableOwner) {
        return false;
    }
    editableOwner = 0;
    editable = false;
    return true;
}

void EditSession::setChangeListener(std::function<void(int32_t)> listener) { changeListener = std::move(listener); }

void EditSession::notifyChangeListener() {
    if (changeListener) {
        changeListener(changeCode);
    }
}

void EditSession::onObservedChanged(ObservedObject&, uint32_t changes) {
    changed = true;
    // Codes are replaced, not combined: 4 followed by 1 leaves 1.
    changeCode = static_cast<int32_t>(changes);
    markDocumentModified();
}
