#pragma once
#include <cstdint>
#include <functional>

#include "editor/history/CommandReceiver.h"
#include "model/document/ObservedObject.h"

class TrackDocument;
class VXPlugIn;

// The undo history of one track document and the edit session around every change of it.
// Every edit, from the user interface or from a plug-in, runs inside a session:
//
//   beginSession(owner); if (isEditable()) { execute(command); } endSession(owner);
//
// The end of the session is where plug-ins hear of changes: a session of the user interface
// (owner null) tells the change listener (the current auto-support plug-in); a session that a
// plug-in opened tells nobody, so no plug-in ever hears of its own edits.
class EditSession : public CommandReceiver, public Observer {
public:
    // Observes the document until destroyed; the document must outlive the session's use.
    explicit EditSession(TrackDocument& document);
    ~EditSession() override;

    TrackDocument* getDocument() const { return trackDocument; }

    void beginSession(VXPlugIn* owner);
    void endSession(VXPlugIn* owner);
    bool isSessionOpen() const { return sessionOpen; }

    // Not editable while the in-editor simulation runs or a selection move is open.
    bool isEditable() const { return editable; }
    // Enabling is refused (false) when already editable; disabling when not editable or when
    // owner is not the one that enabled it.
    bool setEditable(bool enable, int32_t owner);

    // Who hears a session's changes (the code of the last one); empty for nobody.
    void setChangeListener(std::function<void(int32_t changeCode)> listener);
    // Sends the last change code to the listener (after a load).
    void notifyChangeListener();
    // The document changed: remembers the code for the session's end and marks the
    // framework's document modified.
    void onObservedChanged(ObservedObject& subject, uint32_t changes) override;
    bool hasChanged() const { return changed; }
    int32_t getChangeCode() const { return changeCode; }

    // Stops observing the document (before it goes).
    void detachDocument();

private:
    TrackDocument* trackDocument;  // not owned; null once detached
    std::function<void(int32_t)> changeListener;
    bool changed = false;
    int32_t changeCode = 0;
    bool editable = true;
    int32_t editableOwner = 0;
    bool sessionOpen = false;
};
