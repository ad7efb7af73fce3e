#pragma once
#include <cstdint>

class TrackDocument;

// Holds a document's updates back while many changes are made, so that the derived data is
// rebuilt and the observers are told once. Changes made meanwhile only collect their change
// bits. On destruction the former state returns and one update runs with every bit collected
// plus the batch's own; inside an outer batch that update only adds the bits to the outer one.
class UpdateBatch {
public:
    // How the batch ends.
    enum Ending {
        kUpdate,       // one update with the collected bits
        kLeavePending, // the bits stay pending: the caller issues the update
        kDiscard,      // the bits are dropped (a document filled from a file is rebuilt whole)
    };

    explicit UpdateBatch(TrackDocument& document, uint32_t flags = 0, Ending ending = kUpdate);
    ~UpdateBatch();
    UpdateBatch(const UpdateBatch&) = delete;
    UpdateBatch& operator=(const UpdateBatch&) = delete;

    void add(uint32_t moreFlags) { flags |= moreFlags; }

private:
    TrackDocument& document;
    uint32_t flags;
    Ending ending;
    bool wereUpdatesEnabled;
};
