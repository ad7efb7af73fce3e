#pragma once
#include <gtest/gtest.h>

#include <wx/bookctrl.h>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/modalhook.h>
#include <wx/propdlg.h>
#include <wx/radiobut.h>

#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>

namespace woodsupports::testing {

// Answers the modal dialogs of its lifetime in turn, as a user would have: each answer gets
// the dialog (not shown) and returns the code its ShowModal gives back. A dialog nobody
// expected fails the test and is cancelled.
class ModalAnswers : public wxModalDialogHook {
public:
    using Answer = std::function<int(wxDialog&)>;

    ModalAnswers() { Register(); }
    ~ModalAnswers() override {
        Unregister();
        EXPECT_TRUE(answers.empty()) << answers.size() << " expected dialog(s) never came";
    }

    void expect(Answer answer) { answers.push_back(std::move(answer)); }
    int shown() const { return count; }

protected:
    int Enter(wxDialog* dialog) override {
        ++count;
        if (answers.empty()) {
            ADD_FAILURE() << "unexpected dialog \"" << dialog->GetTitle().utf8_str().data() << "\"";
            return wxID_CANCEL;
        }
        const Answer answer = std::move(answers.front());
        answers.pop_front();
        return answer(*dialog);
    }

private:
    std::deque<Answer> answers;
    int count = 0;
};

// A control of a page of the plug-in's sheet by its id (both pages use 1009-1017), found as
// a user finds it: through the sheet's book, page 0 "Global", page 1 "Segment".
template <class Control>
Control& controlOn(wxDialog& dialog, size_t page, int id) {
    auto* sheet = dynamic_cast<wxPropertySheetDialog*>(&dialog);
    wxWindow* found = sheet != nullptr && page < sheet->GetBookCtrl()->GetPageCount()
                          ? sheet->GetBookCtrl()->GetPage(page)->FindWindow(id)
                          : nullptr;
    auto* control = dynamic_cast<Control*>(found);
    if (control == nullptr) {
        ADD_FAILURE() << "no control " << id << " on page " << page << " of \"" << dialog.GetTitle().utf8_str().data()
                      << "\"";
        throw std::runtime_error("missing control");
    }
    return *control;
}

} // namespace woodsupports::testing
