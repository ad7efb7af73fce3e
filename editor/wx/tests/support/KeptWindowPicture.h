#pragma once
class wxWindow;
struct _XDisplay;

// What a window shows, read from a picture the X server keeps of its top-level window alone
// (the Composite extension's automatic redirection: the screen shows the window as before).
// Read from the screen instead, the window of another test on the same display, mapped over
// this one, takes its place, and a GL swap to the window draws nothing where it is covered.
// Only what is drawn after the picture is made lies in it: make it before the frame to read.
class KeptWindowPicture {
public:
    explicit KeptWindowPicture(wxWindow& window);
    ~KeptWindowPicture();
    KeptWindowPicture(const KeptWindowPicture&) = delete;
    KeptWindowPicture& operator=(const KeptWindowPicture&) = delete;

    // The server keeps the picture (it has the extension and the window is on it).
    bool kept() const { return topLevel != 0; }
    // How many pixels of the window's client area are not black in the picture now; 0 when it
    // cannot be read (not kept, the window not viewable).
    int countLitPixels() const;

private:
    wxWindow& window;
    _XDisplay* display = nullptr;  // a connection of its own: the redirection ends with it
    unsigned long topLevel = 0;
};
