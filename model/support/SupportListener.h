#pragma once

class Support;

// Told by a SupportContainer when one of its pieces was moved or edited; flag 0 means the
// piece was dragged by the user.
class SupportListener {
public:
    virtual ~SupportListener() = default;
    virtual void supportChanged(Support* support, int flag) = 0;
};
