#pragma once
#include <functional>
#include <utility>

#include <wx/testing.h>

// Expects a modal run of a Dialog: instead of showing it, act is called with it and answers
// the code ShowModal returns.
template <class Dialog>
class ExpectDialog : public wxExpectModalBase<Dialog, ExpectDialog<Dialog>> {
public:
    explicit ExpectDialog(std::function<int(Dialog*)> act) : act(std::move(act)) {}

protected:
    int OnInvoked(Dialog* dialog) const override { return act(dialog); }

private:
    std::function<int(Dialog*)> act;
};
