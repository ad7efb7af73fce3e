#pragma once
#include <cstdint>
#include <vector>

class ObservedObject;

// Told when an observed object changed; changes holds the object's change bits.
class Observer {
public:
    virtual ~Observer() = default;
    virtual void onObservedChanged(ObservedObject& subject, uint32_t changes) = 0;
};

// Keeps a list of observers it does not own. An observer must remove itself before it is
// destroyed. The list is a property of the object's identity: it is never copied or moved
// along with the object's content.
class ObservedObject {
public:
    ObservedObject() = default;
    virtual ~ObservedObject() = default;
    ObservedObject(const ObservedObject&) = delete;
    ObservedObject& operator=(const ObservedObject&) = delete;

    // Registers once; a second registration of the same observer is ignored.
    void addObserver(Observer* observer);
    void removeObserver(Observer* observer);
    bool hasObserver(const Observer* observer) const;
    int getObserverCount() const { return static_cast<int>(observers.size()); }

    // Tells every observer in registration order. An observer may remove itself meanwhile.
    void notifyObservers(uint32_t changes);

private:
    std::vector<Observer*> observers;
};
