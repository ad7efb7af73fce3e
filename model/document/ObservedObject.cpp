/*
 * Keeps a duplicate-free list of observers and passes change bits on to them.
 */
#include "model/document/ObservedObject.h"

#include <algorithm>

void ObservedObject::addObserver(Observer* observer) {
    if (observer != nullptr && !hasObserver(observer)) {
        observers.push_back(observer);
    }
}

void ObservedObject::removeObserver(Observer* observer) {
    const auto found = std::find(observers.begin(), observers.end(), observer);
    if (found != observers.end()) {
        observers.erase(found);
    }
}

bool ObservedObject::hasObserver(const Observer* observer) const {
    return std::find(observers.begin(), observers.end(), observer) != observers.end();
}

void ObservedObject::notifyObservers(uint32_t changes) {
    // Iterates over a copy, since a callback may change the list. The check below skips observers
    // removed meanwhile; those added during the round wait for the next one.
    const std::vector<Observer*> current = observers;
    for (Observer* observer : current) {
        if (hasObserver(observer)) {
            observer->onObservedChanged(*this, changes);
        }
    }
}
