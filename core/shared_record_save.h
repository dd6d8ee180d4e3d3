#pragma once
// The save of the shared player record (TheDataManager::THE_PLAYER_DATA), asked by the record's
// own setters and by the configuration records that change it: the live data manager writes
// it, a TheDataManager::SaveBatch gathering many into one write; without a manager (a record
// used on its own) nothing is written. In a header of its own so the record need not include
// its manager.
void SaveSharedRecord();
