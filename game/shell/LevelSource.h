// Where a session's levels and their progress record come from: a pack, or any other supply.
#pragma once

#include <string>

#include "game/puzzle/LevelEntry.h"

// The levels a PackSession plays, in order, and the store of their progress record. The
// catalogue's packs are one source (PackLevels); a generated puzzle or a level shared as a code
// is another, and plays on the same board and level list once it answers these few questions.
//
// A record is a ProgressRecord text (one character per level). The source only keeps it: the
// session makes a stored record ready for play and decides how it changes. A source that keeps
// nothing between runs answers "" from storedRecord and keeps records in memory or not at all.
// Main thread only.
class LevelSource {
public:
    virtual ~LevelSource() = default;

    // The name the level list shows above the levels.
    virtual std::string name() const = 0;
    // The number of levels; level(i) is valid for 0 <= i < levelCount().
    virtual int levelCount() const = 0;
    // Level i. Its layout text outlives the source's sessions and boards (static or owned here).
    virtual const LevelEntry& level(int index) const = 0;

    // The record stored for these levels, as stored; "" when there is none.
    virtual std::string storedRecord() const = 0;
    // Stores `record`, joined level by level with what is stored now (another game may have
    // stored one since), and answers the record kept, which the session shows from then on.
    virtual std::string storeRecord(const std::string& record) = 0;
    // Stores `record` in place of the stored one: only a reset of the progress does this.
    virtual void replaceRecord(const std::string& record) = 0;

    // The settings key under which a level list remembers its page; "" when it does not.
    virtual std::string pageKey() const { return std::string(); }
    // A key an older game kept the page under, read while pageKey() holds nothing; "" for none.
    virtual std::string legacyPageKey() const { return std::string(); }
};
